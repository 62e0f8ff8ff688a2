/*
 * Holds the behaviour behind the process-wide project identity: locating and checking the project
 * meta file, testing server answers for error words, and writing the two log channels. The error
 * tests lower-case the answer and then search it for fixed words. The six Show functions all end
 * in WriteKitLog, which reads the shared EnableLogs switch on each call, so messages sent before
 * that switch is turned on are dropped, not queued. ResetIdentity puts the shared fields back to
 * their starting values.
 */
#include "foundation/shared_utils.h"

#include <algorithm>
#include <filesystem>
#include <initializer_list>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/debug.h"
#include "engine/core/files.h"
#include "engine/core/instance_registry.h"
#include "engine/core/resources.h"

namespace hunt {
namespace {

// Changes only the bytes A to Z, whatever the locale, so the bytes of multi-byte UTF-8 characters
// pass through unaltered.
std::string ToLowerAscii(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); });
  return lower;
}

bool ContainsAny(std::string_view text, std::initializer_list<std::string_view> words) {
  return std::any_of(words.begin(), words.end(),
                     [text](std::string_view word) { return text.find(word) != std::string_view::npos; });
}

void WriteKitLog(std::string_view prefix, std::string_view message) {
  // Tested before the line is built, so a silent channel costs no allocation.
  if (!SharedUtils::EnableLogs) return;
  std::string line;
  line.reserve(prefix.size() + message.size());
  line.append(prefix).append(message);
  engine::Debug::Log(line);
}

constexpr std::string_view kQuennetPrefix = "Quennet: ";
constexpr std::string_view kCoinwrightPrefix = "Coinwright: ";

}  // namespace

void from_json(const nlohmann::ordered_json& json, MediationData& data) {
  // An absent member leaves the value already in data, which is empty only if the caller passed a
  // fresh MediationData.
  if (auto it = json.find("MediationKey"); it != json.end()) it->get_to(data.MediationKey);
  if (auto it = json.find("Platform"); it != json.end()) it->get_to(data.Platform);
}

std::string SharedUtils::GetSavePath() {
  // The assets folder (the one holding the Resources tree) plays the part of the application's
  // data folder; the project root is its parent.
  std::string resources = engine::Resources::Root();
  while (resources.size() > 1 && resources.back() == '/') resources.pop_back();
  // With a root of /game/Assets/Resources/ the loop has removed the final slash, so the two parent
  // steps give /game/Assets and then /game. With the slash left on, the first step would only
  // strip it and the result would be one folder too deep.
  std::string project = std::filesystem::path(resources).parent_path().parent_path().string();
  return engine::files::Join(project + "/ProjectSettings", "ProjectMeta.asset");
}

std::optional<ProjectMeta> SharedUtils::GetMeta() {
  std::string path = GetSavePath();
  // A missing file is an ordinary case and returns without a warning, unlike the unreadable and
  // malformed ones below.
  if (!engine::files::Exists(path)) return std::nullopt;
  auto text = engine::files::ReadAll(path);
  if (!text) {
    engine::Debug::LogWarning(fmt::format("Project meta file could not be read: {}", path));
    return std::nullopt;
  }
  // With exceptions off, bad syntax comes back as a discarded value, which the next test turns
  // into nullopt; valid JSON such as [] is refused there too.
  auto meta = nlohmann::json::parse(*text, nullptr, /*allow_exceptions=*/false);
  if (meta.is_discarded() || !meta.is_object()) {
    engine::Debug::LogWarning(fmt::format("Project meta file is not a JSON object, ignoring it: {}", path));
    return std::nullopt;
  }
  return ProjectMeta{};
}

bool SharedUtils::HasError_BK(std::string_view query) {
  return ContainsAny(ToLowerAscii(query), {"failed", "sorry", "invalid", "mismatch"});
}

bool SharedUtils::HasError_QNT(std::string_view query, bool ignore) {
  std::string lower = ToLowerAscii(query);
  // Only this word depends on ignore: "LevelFailed" passes when it is true, but "LevelFailed,
  // invalid id" is still an error through the second test.
  if (!ignore && ContainsAny(lower, {"failed"})) return true;
  return ContainsAny(lower, {"sorry", "invalid", "mismatch"});
}

void SharedUtils::ShowMessage_QNT(std::string_view message) { WriteKitLog(kQuennetPrefix, message); }
void SharedUtils::ShowWarning_QNT(std::string_view message) { WriteKitLog(kQuennetPrefix, message); }
void SharedUtils::ShowError_QNT(std::string_view message) { WriteKitLog(kQuennetPrefix, message); }
void SharedUtils::ShowMessage_BK(std::string_view message) { WriteKitLog(kCoinwrightPrefix, message); }
void SharedUtils::ShowWarning_BK(std::string_view message) { WriteKitLog(kCoinwrightPrefix, message); }
void SharedUtils::ShowError_BK(std::string_view message) { WriteKitLog(kCoinwrightPrefix, message); }

void SharedUtils::ResetIdentity() {
  // These values repeat the initialisers in the class, so a change to one must be made in both.
  ProjectID = -1;
  Signature.clear();
  EnableLogs = false;
  TestAds = false;
  Brand = Brands::HollowpineGames;
  Platform = Platforms::Google;
  Category = ProjectCategory::Action;
  GameOrientation = Orientation::Landscape;
}
const engine::ResetHook kResetIdentityOnReset{"SharedUtils identity", &SharedUtils::ResetIdentity};

}  // namespace hunt
