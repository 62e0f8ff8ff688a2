/*
 * Builds the text of the two house-ad answers from the loaded content. CatalogueAnswer trusts its
 * caller to have checked the project, while LinksAnswer checks its own form, finds the signing
 * project by signature, and then filters the listed projects through that project's catalogue.
 * Both look up each promoted project with FindGame and use the result directly, so the content
 * must hold a game for every catalogued id.
 */
#include "houseads.h"

#include "form.h"

#include <fmt/format.h>

#include <algorithm>
#include <set>
#include <vector>

namespace huntserver {
namespace {

constexpr int kMaxListed = 4096;
const std::string kListField = "ProjectId";

// The numbered project fields, checked against Count: exactly ProjectId1..ProjectIdCount, once each.
std::optional<std::vector<int>> ListedProjects(const httplib::Request& req, int count) {
  // `count` comes from the form, so it is bounded before it drives the loop below.
  if (count < 0 || count > kMaxListed) return std::nullopt;
  for (const auto& [name, value] : req.params) {
    if (name.rfind(kListField, 0) != 0) continue;
    const auto index = DecimalInt(name.substr(kListField.size()));
    // Writing the index back must give the same text, so "ProjectId01" is refused although it
    // reads as 1. A bare "ProjectId" has no index and is refused too.
    if (!index || *index < 1 || *index > count || std::to_string(*index) != name.substr(kListField.size()))
      return std::nullopt;
  }
  std::vector<int> listed;
  for (int i = 1; i <= count; ++i) {
    // The first loop refused stray names; this one finds gaps and repeats, as Field wants exactly
    // one value. With Count 2 and only ProjectId1 sent, i = 2 fails. Count 0 gives an empty list,
    // which is valid.
    const auto field = Field(req, (kListField + std::to_string(i)).c_str());
    const auto project = field ? DecimalInt(*field) : std::nullopt;
    if (!project) return std::nullopt;
    listed.push_back(*project);
  }
  return listed;
}

// The catalogue of the project that signed the request: the project is not named in this form.
const std::vector<int>* SignersCatalogue(const Content& content, const std::string& signature,
                                         const std::string& platform, std::string& failure) {
  for (const auto& project : content.projects) {
    if (project.signature != signature) continue;
    if (!project.platforms.contains(platform)) {
      failure = "failed: platform not registered";
      return nullptr;
    }
    const auto it = content.catalogues.find(project.id);
    // A null result means failure, so a project without a catalogue gets this empty list instead.
    // It is static because the caller keeps the pointer.
    static const std::vector<int> none;
    return it == content.catalogues.end() ? &none : &it->second;
  }
  failure = "signature mismatch";
  return nullptr;
}

}  // namespace

std::string CatalogueAnswer(const Content& content, int project) {
  const auto it = content.catalogues.find(project);
  if (it == content.catalogues.end() || it->second.empty()) return "No Promo Message Synced";
  nlohmann::json ids = nlohmann::json::array();
  nlohmann::json messages = nlohmann::json::array();
  // A game with two messages adds one id but two message records; a game with none still adds its
  // id.
  for (const int promoted : it->second) {
    ids.push_back({{"Id", promoted}});
    for (const auto& message : content.FindGame(promoted)->promoMessages)
      messages.push_back({{"Project", promoted}, {"PromoMessage", message}});
  }
  // dump() escapes line breaks inside messages, so the answer stays two lines.
  return nlohmann::json{{"Data", ids}}.dump() + "\n" + nlohmann::json{{"Data", messages}}.dump();
}

std::string LinksAnswer(const Content& content, const httplib::Request& req) {
  const auto signature = Field(req, "Signature");
  const auto platform = Field(req, "Platform");
  const auto countText = Field(req, "Count");
  const auto count = countText ? DecimalInt(*countText) : std::nullopt;
  if (!signature || !platform || !count) return "invalid request";
  if (!IsPlatformName(*platform)) return "invalid platform";
  const auto listed = ListedProjects(req, *count);
  if (!listed) return "invalid request: the ProjectId fields do not match Count";
  std::string failure;
  const auto* catalogue = SignersCatalogue(content, *signature, *platform, failure);
  if (!catalogue) return failure;

  // The ordered type keeps the keys as written below; plain json would sort them by name.
  nlohmann::ordered_json records = nlohmann::ordered_json::array();
  std::set<int> answered;
  // Records follow the order of the form, not of the catalogue, with one record per creative.
  for (const int project : *listed) {
    // Only what this project promotes, and each project once however often it is listed.
    if (std::find(catalogue->begin(), catalogue->end(), project) == catalogue->end()) continue;
    if (!answered.insert(project).second) continue;
    const auto* game = content.FindGame(project);
    for (const auto& creative : game->creatives)
      records.push_back({{"Name", game->name},
                         {"Project", project},
                         {"AdType", creative.adType},
                         {"FileLink", fmt::format("{}/{}", project, creative.file)},
                         {"DownloadLink", game->downloadLink}});
  }
  return nlohmann::ordered_json{{"Data", records}}.dump();
}

}  // namespace huntserver
