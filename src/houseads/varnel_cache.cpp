// The creative cache: one folder per promoted project in the persistent data folder, each
// creative at its catalogue link inside it.

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <limits>
#include <string>
#include <system_error>

#include <fmt/format.h>

#include "engine/core/application.h"
#include "engine/core/files.h"
#include "engine/core/instance_registry.h"
#include "engine/render/image_decoder.h"
#include "engine/web/web_request.h"
#include "foundation/shared_utils.h"
#include "houseads/creative_cache.h"
#include "houseads/varnel_ads.h"
#include "houseads/varnel_type_slot.h"

namespace hunt {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kDownloadFailed = "Ads download Failed.";
// A link is named in a log line up to this many characters.
constexpr size_t kMaxLoggedLink = 200;

std::chrono::seconds clockAhead{0};
const engine::ResetHook kResetClock{"Creative cache clock", [] { clockAhead = std::chrono::seconds{0}; }};

std::string Quoted(std::string_view link) { return fmt::format("{:?}", link.substr(0, kMaxLoggedLink)); }

// A project folder's name: a 32-bit integer, optionally signed, nothing else.
std::optional<int32_t> ProjectNumber(std::string_view name) {
  if (!name.empty() && name.front() == '+') {
    name.remove_prefix(1);
    if (name.empty() || name.front() == '-') return std::nullopt;
  }
  int32_t number = 0;
  auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), number);
  if (error != std::errc() || end != name.data() + name.size()) return std::nullopt;
  return number;
}

// The folder a download goes into: created when missing; an existing one must be a real folder.
std::error_code PrepareFolder(const fs::path& folder) {
  std::error_code error;
  const auto status = fs::symlink_status(folder, error);
  if (status.type() == fs::file_type::directory) return {};
  if (status.type() != fs::file_type::not_found) return std::make_error_code(std::errc::not_a_directory);
  fs::create_directory(folder, error);
  return error;
}

// A creative picture is kept only when it decodes; a view decodes it again when it shows.
bool DecodesAsImage(const std::string& bytes, std::string& error) {
  const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
  return engine::DecodeImage(std::span<const uint8_t>(data, bytes.size()), "creative", error) != nullptr;
}

}  // namespace

bool VarnelAds::FileExists(const std::string& path) {
  std::error_code error;
  return fs::is_regular_file(fs::symlink_status(path, error));
}

std::optional<std::string> VarnelAds::CachePath(std::string_view link) {
  const std::string& root = engine::Application::persistentDataPath();
  // Exactly "<folder>/<file>": ResolveInside also lets a bare file name through.
  std::optional<std::string> path;
  if (!root.empty() && link.find('/') != std::string_view::npos) path = engine::files::ResolveInside(root, link);
  if (!path)
    SharedUtils::ShowWarning_BK(
        fmt::format("Creative link {} is not a path of one folder level; not used.", Quoted(link)));
  return path;
}

std::optional<std::string> CreativeCachePath(int32_t project, std::string_view link) {
  auto path = VarnelAds::CachePath(link);
  if (!path) return std::nullopt;
  const std::string folder = std::to_string(project);
  if (link.substr(0, link.find('/')) != folder) {
    SharedUtils::ShowWarning_BK(
        fmt::format("Creative link {} is not in the folder of project {}; not used.", Quoted(link), project));
    return std::nullopt;
  }
  std::error_code error;
  const auto status = fs::symlink_status(fs::path(*path).parent_path(), error);
  if (status.type() != fs::file_type::not_found && status.type() != fs::file_type::directory) {
    SharedUtils::ShowWarning_BK(
        fmt::format("Creative link {}: the project's cache folder is not a folder; not used.", Quoted(link)));
    return std::nullopt;
  }
  return path;
}

std::string CreativeUrl(std::string_view base, std::string_view link) {
  std::string url = fmt::format("{}{}", base, VarnelAds::kCreativePath);
  for (unsigned char c : link) {
    const bool unreserved = std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~' || c == '/';
    if (unreserved) {
      url.push_back(static_cast<char>(c));
    } else {
      url += fmt::format("%{:02X}", c);
    }
  }
  return url;
}

double CreativeAgeHours(const std::string& path) {
  // The creation (birth) time where the file system reports it; otherwise the status-change time,
  // which a write also sets and which no tool can set back, so a file never looks younger.
  struct statx info {};
  if (statx(AT_FDCWD, path.c_str(), AT_SYMLINK_NOFOLLOW, STATX_BTIME | STATX_CTIME, &info) != 0) {
    return std::numeric_limits<double>::infinity();
  }
  const auto& stamp = (info.stx_mask & STATX_BTIME) ? info.stx_btime : info.stx_ctime;
  const auto created =
      std::chrono::system_clock::time_point(std::chrono::duration_cast<std::chrono::system_clock::duration>(
          std::chrono::seconds(stamp.tv_sec) + std::chrono::nanoseconds(stamp.tv_nsec)));
  const auto now = std::chrono::system_clock::now() + clockAhead;
  return std::chrono::duration<double, std::ratio<3600>>(now - created).count();
}

void SetCreativeClockAheadForTests(std::chrono::seconds ahead) { clockAhead = ahead; }

// Without the creative's kind the file is kept as it came (a view's player or decoder still
// refuses a broken one); the requests use DownloadCreative, which checks pictures before keeping them.
engine::Routine VarnelAds::AdDownloadHandler(std::string downloadURL, std::string saveURL, AdTypes adType,
                                             int totalFiles) {
  return DownloadCreative(std::move(downloadURL), std::move(saveURL), adType, totalFiles, Creative::Video);
}

engine::Routine VarnelAds::DownloadCreative(std::string downloadURL, std::string saveURL, AdTypes adType,
                                            int totalFiles, Creative creative) {
  if (auto error = PrepareFolder(fs::path(saveURL).parent_path())) {
    SharedUtils::ShowWarning_BK(fmt::format("{}{}", kDownloadFailed, error.message()));
    co_return;
  }
  engine::WebLimits limits;
  limits.max_bytes = kMaxCreativeBytes;
  limits.timeout = 120;
  auto request = engine::WebRequest::Get(std::move(downloadURL), limits);
  co_await request;
  if (request->result() != engine::WebRequest::Result::Success) {
    SharedUtils::ShowWarning_BK(fmt::format("{}{}", kDownloadFailed, request->error()));
    co_return;
  }
  std::string error;
  const bool image = creative == Creative::Icon || creative == Creative::InterstitialImage;
  if (image && !DecodesAsImage(request->text(), error)) {
    SharedUtils::ShowWarning_BK(fmt::format("{}The file is not a picture: {}", kDownloadFailed, error));
    co_return;
  }
  if (auto written = engine::files::WriteAtomic(saveURL, request->text())) {
    SharedUtils::ShowWarning_BK(fmt::format("{}{}", kDownloadFailed, written.message()));
    co_return;
  }
  request.reset();
  co_await engine::WaitForSecondsRealtime{1};
  AdRequestCompleted(adType, totalFiles);
  SharedUtils::ShowWarning_BK("Ads download Complete.");
}

void VarnelAds::CleanExtraAds() {
  const std::string& root = engine::Application::persistentDataPath();
  if (root.empty()) return;
  std::error_code error;
  for (fs::directory_iterator it(root, error), end; !error && it != end; it.increment(error)) {
    const auto& entry = *it;
    auto number = ProjectNumber(entry.path().filename().string());
    if (!number) continue;
    // A link named like a project is not ours to follow: only real folders are removed.
    std::error_code statusError;
    if (entry.symlink_status(statusError).type() != fs::file_type::directory) continue;
    if (std::find(projects.begin(), projects.end(), *number) != projects.end()) continue;
    std::error_code removeError;
    fs::remove_all(entry.path(), removeError);
    if (removeError) {
      SharedUtils::ShowWarning_BK(
          fmt::format("Creatives of project {} could not be removed: {}", *number, removeError.message()));
    }
  }
  if (error) SharedUtils::ShowWarning_BK(fmt::format("The creative cache could not be listed: {}", error.message()));
}

}  // namespace hunt
