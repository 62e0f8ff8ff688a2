/*
 * Loads the server's content from JSON files and refuses the whole set at the first fault.
 * LoadContent reads the projects, then the region answer, then the optional house ads; ReadJson
 * bounds size and nesting, and the Read functions build the structs from checked members. The
 * helpers report faults by throwing, with a text that names the file and often the entry, and
 * LoadContent turns that into its error string. Duplicates are found by searching the content
 * filled so far.
 */
#include "content.h"

#include "creatives.h"

#include <fmt/format.h>

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace huntserver {
namespace {

// 1,048,576 bytes; a file of exactly this size is still accepted.
constexpr std::uintmax_t kMaxFileBytes = 1 << 20;
constexpr int kMaxDepth = 16;

// Counts nested containers: a plain number gives 0, [] gives 1 and [[1]] gives 2. It recurses, so
// ReadJson calls it after the parser has already limited the nesting.
int Depth(const nlohmann::json& value) {
  int deepest = 0;
  if (value.is_structured()) {
    for (const auto& child : value) deepest = std::max(deepest, Depth(child));
    return deepest + 1;
  }
  return 0;
}

nlohmann::json ReadJson(const std::filesystem::path& file) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(file, ec);
  if (ec) throw std::runtime_error(fmt::format("{}: cannot read ({})", file.string(), ec.message()));
  // Checked before reading, so an oversized file is not pulled into memory.
  if (size > kMaxFileBytes)
    throw std::runtime_error(fmt::format("{}: {} bytes, more than {}", file.string(), size, kMaxFileBytes));
  std::ifstream in(file, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Depth is counted by the parser so a deep file cannot exhaust the stack first.
  int depth = 0;
  bool tooDeep = false;
  auto callback = [&](int d, nlohmann::json::parse_event_t event, nlohmann::json&) {
    depth = d;
    if (event == nlohmann::json::parse_event_t::object_start || event == nlohmann::json::parse_event_t::array_start) {
      // The parser reports the outermost container at depth 0, so the sixteenth level arrives as
      // 15 and passes, while the seventeenth arrives as 16 and is refused. This agrees with the
      // Depth check below.
      if (depth >= kMaxDepth) tooDeep = true;
    }
    // Returning false makes the parser drop the value, so the tree it builds does not grow past
    // the limit.
    return !tooDeep;
  };
  // The last argument turns parse exceptions off; a syntax error yields a discarded value instead.
  nlohmann::json value = nlohmann::json::parse(text, callback, false);
  // Tested before is_discarded, because the callback's refusal also discards the outer value and
  // would otherwise be reported as invalid JSON.
  if (tooDeep) throw std::runtime_error(fmt::format("{}: nested deeper than {}", file.string(), kMaxDepth));
  if (value.is_discarded()) throw std::runtime_error(fmt::format("{}: not valid JSON", file.string()));
  if (Depth(value) > kMaxDepth)
    throw std::runtime_error(fmt::format("{}: nested deeper than {}", file.string(), kMaxDepth));
  return value;
}

// Returns a reference into `object`, which must outlive it. The type must match exactly, and the
// parser stores non-negative integers as unsigned, so a request for number_integer would refuse 5;
// integers are therefore checked separately.
const nlohmann::json& Member(const nlohmann::json& object, const char* name, nlohmann::json::value_t type,
                             const std::string& where) {
  if (!object.is_object() || !object.contains(name) || object.at(name).type() != type)
    throw std::runtime_error(fmt::format("{}: member \"{}\" missing or of the wrong type", where, name));
  return object.at(name);
}

// Unsigned values too large for long long convert to negative ones and fail the first comparison,
// so they cannot pass as small ids.
bool IsProjectNumber(const nlohmann::json& value) {
  return value.is_number_integer() && value.get<long long>() >= 0 && value.get<long long>() <= INT32_MAX;
}

int ProjectNumber(const nlohmann::json& entry, const char* name, const std::string& where) {
  // An absent member is replaced by null, which fails the check like a wrong type does. The
  // reference keeps the temporary alive until the function returns.
  const auto& id = entry.is_object() && entry.contains(name) ? entry.at(name) : nlohmann::json();
  if (!IsProjectNumber(id))
    throw std::runtime_error(fmt::format("{}: \"{}\" must be a non-negative 32-bit integer", where, name));
  return id.get<int>();
}

Project ReadProject(const nlohmann::json& entry, const std::string& where) {
  using T = nlohmann::json::value_t;
  Project project;
  project.id = ProjectNumber(entry, "ProjectId", where);
  project.signature = Member(entry, "Signature", T::string, where).get<std::string>();
  if (project.signature.empty()) throw std::runtime_error(fmt::format("{}: empty \"Signature\"", where));
  for (const auto& [name, platform] : Member(entry, "Platforms", T::object, where).items()) {
    const std::string at = fmt::format("{} platform {}", where, name);
    // An unknown name, or a known one in other letter case such as "google", fails the load
    // instead of being skipped.
    if (!IsPlatformName(name)) throw std::runtime_error(fmt::format("{}: not a platform name", at));
    project.platforms[name] = {Member(platform, "Record", T::object, at), Member(platform, "Placements", T::array, at)};
  }
  project.banners = Member(entry, "Banners", T::array, where);
  project.adIds = Member(entry, "AdIds", T::array, where);
  return project;
}

PromotedGame ReadGame(const nlohmann::json& entry, const std::string& where) {
  using T = nlohmann::json::value_t;
  PromotedGame game;
  game.project = ProjectNumber(entry, "Project", where);
  game.name = Member(entry, "Name", T::string, where).get<std::string>();
  game.downloadLink = Member(entry, "DownloadLink", T::string, where).get<std::string>();
  for (const auto& message : Member(entry, "PromoMessages", T::array, where)) {
    if (!message.is_string()) throw std::runtime_error(fmt::format("{}: a promo message is not a string", where));
    game.promoMessages.push_back(message.get<std::string>());
  }
  for (const auto& creative : Member(entry, "Creatives", T::array, where)) {
    const auto& type = creative.is_object() && creative.contains("AdType") ? creative.at("AdType") : nlohmann::json();
    if (!type.is_number_integer() || type.get<long long>() < INT32_MIN || type.get<long long>() > INT32_MAX)
      throw std::runtime_error(fmt::format("{}: \"AdType\" must be a 32-bit integer", where));
    const auto file = Member(creative, "File", T::string, where).get<std::string>();
    // Only names the creative route would serve, so every link the server hands out can be fetched.
    if (!IsCreativeFileName(file))
      throw std::runtime_error(fmt::format("{}: \"{}\" is not a creative file name", where, file));
    game.creatives.push_back({type.get<int>(), file});
  }
  return game;
}

// Games are read before catalogues because each promoted id must name a game already in `content`.
void ReadHouseAds(const std::filesystem::path& file, Content& content) {
  using T = nlohmann::json::value_t;
  const auto houseAds = ReadJson(file);
  const auto& games = Member(houseAds, "Games", T::array, file.string());
  for (std::size_t i = 0; i < games.size(); ++i) {
    PromotedGame game = ReadGame(games[i], fmt::format("{} game {}", file.string(), i));
    if (content.FindGame(game.project))
      throw std::runtime_error(fmt::format("{}: game {} listed twice", file.string(), game.project));
    content.games.push_back(std::move(game));
  }
  const auto& catalogues = Member(houseAds, "Catalogues", T::array, file.string());
  for (std::size_t i = 0; i < catalogues.size(); ++i) {
    const std::string where = fmt::format("{} catalogue {}", file.string(), i);
    const int asking = ProjectNumber(catalogues[i], "ProjectId", where);
    if (content.catalogues.contains(asking))
      throw std::runtime_error(fmt::format("{}: project {} has a catalogue twice", where, asking));
    // The entry is created even when Promoted is empty, so a second catalogue for the same project
    // is still noticed.
    auto& promoted = content.catalogues[asking];
    for (const auto& entry : Member(catalogues[i], "Promoted", T::array, where)) {
      if (!IsProjectNumber(entry) || !content.FindGame(entry.get<int>()))
        throw std::runtime_error(fmt::format("{}: {} is not a listed game", where, entry.dump()));
      // File order is kept: Promoted [7, 3] is stored as 7, then 3.
      promoted.push_back(entry.get<int>());
    }
  }
}

}  // namespace

// The pointer refers into `games`, so adding a game may invalidate it. Find has the same limit for
// `projects`.
const PromotedGame* Content::FindGame(int project) const {
  for (const auto& game : games)
    if (game.project == project) return &game;
  return nullptr;
}

const Project* Content::Find(int id) const {
  for (const auto& project : projects)
    if (project.id == id) return &project;
  return nullptr;
}

bool IsPlatformName(const std::string& name) {
  return name == "Google" || name == "Apple" || name == "Amazon" || name == "UDP";
}

std::optional<Content> LoadContent(const std::filesystem::path& dir, std::string& error) {
  try {
    Content content;
    const auto projectsFile = dir / "projects.json";
    const auto projects = ReadJson(projectsFile);
    const auto& list = Member(projects, "Projects", nlohmann::json::value_t::array, projectsFile.string());
    for (std::size_t i = 0; i < list.size(); ++i) {
      Project project = ReadProject(list[i], fmt::format("{} project {}", projectsFile.string(), i));
      // Runs before the project is added, so it compares with earlier entries and not with itself.
      if (content.Find(project.id))
        throw std::runtime_error(fmt::format("{}: project {} listed twice", projectsFile.string(), project.id));
      content.projects.push_back(std::move(project));
    }
    const auto regionFile = dir / "region.json";
    content.region = ReadJson(regionFile);
    // Called for its check alone: the flag must be a boolean, while the region document is kept
    // whole.
    Member(content.region, "is_request_in_eea_or_unknown", nlohmann::json::value_t::boolean, regionFile.string());
    if (const auto houseAdsFile = dir / "houseads.json"; std::filesystem::exists(houseAdsFile))
      ReadHouseAds(houseAdsFile, content);
    return content;
  } catch (const std::exception& e) {
    // The partly filled content is local to the try block and is lost here, so a caller gets
    // either all of it or nothing.
    error = e.what();
    return std::nullopt;
  }
}

}  // namespace huntserver
