// The catalogue: the two form posts to the house-ad server and the seven rotation lists built
// from their answers.

#include <algorithm>
#include <string>
#include <unordered_map>
#include <vector>

#include <fmt/format.h>

#include "engine/core/resources.h"
#include "engine/core/scene_manager.h"
#include "engine/web/server_addresses.h"
#include "engine/web/web_request.h"
#include "foundation/shared_utils.h"
#include "houseads/answer_records.h"
#include "houseads/catalogue_answers.h"
#include "houseads/varnel_ads.h"
#include "houseads/varnel_type_slot.h"

namespace hunt {

namespace {

constexpr std::string_view kCatalogueScript = "/varnelads/scripts/fetchcpproject.php";
constexpr std::string_view kLinksScript = "/varnelads/scripts/fetchcpadurl.php";
// Initialize joins this, the orientation's enum name and a slot's templateName without adding a
// separator, so any slash or underscore between the last two has to come from templateName.
constexpr std::string_view kTemplateFolder = "Varnel/Brokett/VarnelAds/Prefabs/";
constexpr std::string_view kNoCatalogue = "No Promo Message Synced";
// A failure answer is logged as it came, up to this many bytes.
constexpr size_t kMaxLoggedAnswer = 1000;

bool Contains(std::string_view text, std::string_view word) { return text.find(word) != std::string_view::npos; }

// The search resumes after the inserted text, so a replacement that itself contains `from` is not
// matched again. `from` must not be empty: an empty text is found at every position and the loop
// would not end.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
}

// The records of one project, in answer order, so each project walks only its own.
template <class Record>
std::unordered_map<int32_t, std::vector<const Record*>> ByProject(const std::vector<Record>& records) {
  std::unordered_map<int32_t, std::vector<const Record*>> grouped;
  // The groups point into `records` rather than copying, so that vector must outlive the map and
  // must not grow or be reassigned while the map is in use.
  for (const auto& record : records) grouped[record.Project].push_back(&record);
  return grouped;
}

std::vector<std::string> LinksOf(int32_t kind, const std::vector<const CrossPromoURL*>& records) {
  std::vector<std::string> found;
  for (const auto* record : records) {
    // Answer order is kept, and so are repeated and empty links; callers that need a usable link
    // have to check for an empty one.
    if (record->AdType == kind) found.push_back(record->FileLink);
  }
  return found;
}

std::optional<std::vector<std::string>> MessagesOf(const std::vector<const PromoText*>& records) {
  // No records gives nullopt, while a project whose records hold empty messages still gets a list,
  // so the two cases stay distinguishable.
  if (records.empty()) return std::nullopt;
  std::vector<std::string> found;
  found.reserve(records.size());
  for (const auto* record : records) found.push_back(record->PromoMessage);
  return found;
}

template <class Record>
std::vector<const Record*> OfProject(int32_t project, const std::vector<Record>& records) {
  // Scans the whole answer on each call, which suits the single lookups of GetLinks and
  // GetPromoMessages; BuildCatalogue goes through ByProject to avoid one scan per project.
  std::vector<const Record*> found;
  for (const auto& record : records) {
    if (record.Project == project) found.push_back(&record);
  }
  return found;
}

// The address of `script` on the house-ad server; empty (logged) when the server has none.
std::string HouseAdUrl(std::string_view script) {
  std::string url = engine::ServerAddresses::Url("HouseAds", script);
  if (url.empty()) SharedUtils::ShowError_BK("House-ad server address is not set.");
  return url;
}

// Whether the finished request brought an answer; its error text is logged when not.
bool Answered(const engine::WebRequest& request) {
  if (request.result() == engine::WebRequest::Result::Success) return true;
  SharedUtils::ShowError_BK(request.error());
  return false;
}

// The creative of a link record's kind; nullopt for kinds the catalogue does not use.
std::optional<Creative> CreativeOfKind(int32_t adType) {
  // The raw number from the server is compared, so a value that matches no AdTypes entry ends in
  // the default case, as do types such as BANNER and NATIVE, which borrow the creatives of the
  // four kinds below.
  switch (adType) {
    case static_cast<int32_t>(AdTypes::ICON):
      return Creative::Icon;
    case static_cast<int32_t>(AdTypes::INTERSTITIAL):
      return Creative::InterstitialImage;
    case static_cast<int32_t>(AdTypes::VIDEO):
      return Creative::Video;
    case static_cast<int32_t>(AdTypes::INTERSTITIALVIDEO):
      return Creative::InterstitialVideo;
    default:
      return std::nullopt;
  }
}

void AddOnce(std::vector<int32_t>& list, int32_t index) {
  // Entries are built in index order, so a repeat can only be the last element.
  if (list.empty() || list.back() != index) list.push_back(index);
}

}  // namespace

// Only the first two lines are read: from "A\nB\nC", A gives the project ids, B the promo texts,
// and C is ignored. Without a line break the whole answer is the first line and `promos` comes
// back empty.
bool ReadCatalogueAnswer(std::string_view answer, std::vector<int32_t>& projects, std::vector<PromoText>& promos,
                         std::string& error) {
  const size_t lineEnd = answer.find('\n');
  std::string first(answer.substr(0, lineEnd));
  // The server names the project number "Id"; the record calls it "Project".
  if (Contains(first, "Id")) ReplaceAll(first, "Id", "Project");
  try {
    auto ids = ReadAnswerRecords<CrossPromoId>(first, "first line");
    std::vector<PromoText> texts;
    if (lineEnd != std::string_view::npos) {
      std::string_view second = answer.substr(lineEnd + 1);
      texts = ReadAnswerRecords<PromoText>(second.substr(0, second.find('\n')), "second line");
    }
    // The outputs change only after both lines have been read, so a failure in either leaves the
    // caller's lists as they were.
    projects.clear();
    projects.reserve(ids.size());
    for (const auto& id : ids) projects.push_back(id.Project);
    promos = std::move(texts);
  } catch (const std::exception& failure) {
    error = failure.what();
    return false;
  }
  return true;
}

bool ReadLinkAnswer(std::string_view answer, std::vector<CrossPromoURL>& links, std::string& error) {
  try {
    links = ReadAnswerRecords<CrossPromoURL>(answer, "link answer");
  } catch (const std::exception& failure) {
    error = failure.what();
    return false;
  }
  return true;
}

// Does nothing once a catalogue is built or while a request is under way. A failed fetch leaves
// both flags false, so a later call tries again and also looks the templates up anew.
void VarnelAds::Initialize() {
  if (isInitialized || fetching_) return;
  const std::string folder = fmt::format("{}{}", kTemplateFolder, EnumName(SharedUtils::GameOrientation));
  for (const auto& slot : Slots()) {
    std::string path = fmt::format("{}{}", folder, slot.templateName);
    const bool registered = engine::Resources::HasTemplate(path);
    if (!registered) SharedUtils::ShowError_BK(fmt::format("House-ad view template \"{}\" is missing.", path));
    // The slot's offset in Slots() is its index in templates_, so the third slot fills element 2;
    // Slots() must return the same contiguous storage on each call. An empty path marks a missing
    // template, and CreateView then makes no view.
    templates_[static_cast<size_t>(&slot - Slots().data())] = registered ? std::move(path) : std::string();
  }
  // Set before the routine starts, because its early exits clear the flag; setting it afterwards
  // could overwrite that and block later calls.
  fetching_ = true;
  StartCoroutine(FetchCatalogue());
  // Kept apart from the fetch flags so that a retry does not add the scene handler a second time.
  if (!listeningForScenes_) {
    engine::SceneManager::activeSceneChanged().Add(this, &VarnelAds::OnSceneChanged);
    listeningForScenes_ = true;
  }
}

std::vector<std::string> VarnelAds::GetLinks(int32_t project, int32_t kind, const std::vector<CrossPromoURL>& links) {
  return LinksOf(kind, OfProject(project, links));
}

std::optional<std::vector<std::string>> VarnelAds::GetPromoMessages(int32_t project,
                                                                    const std::vector<PromoText>& texts) {
  return MessagesOf(OfProject(project, texts));
}

// adData and `projects` run parallel to projectList, and the rotation lists hold positions in it,
// not project numbers. With projects 12, 45 and 78 and no links for 45, adData still has three
// entries, but the lists can hold only 0 and 2.
void VarnelAds::BuildCatalogue(const std::vector<int32_t>& projectList, const std::vector<PromoText>& promos,
                               const std::vector<CrossPromoURL>& links) {
  projects = projectList;
  adData.clear();
  adData.reserve(projectList.size());
  for (const auto& slot : Slots()) (this->*slot.list).clear();
  const auto linksByProject = ByProject(links);
  const auto promosByProject = ByProject(promos);
  static const std::vector<const PromoText*> kNoPromos;

  for (size_t k = 0; k < projectList.size(); ++k) {
    const auto index = static_cast<int32_t>(k);
    AdData& entry = adData.emplace_back();
    entry.project = projectList[k];
    auto records = linksByProject.find(entry.project);
    // The entry stays in place with just its number, since dropping it would shift the positions
    // of the projects after it.
    if (records == linksByProject.end()) continue;
    const auto& own = records->second;
    // The first record of the project names it and carries its link arrays.
    entry.name = own.front()->Name;
    entry.downloadLink = own.front()->DownloadLink;
    auto promo = promosByProject.find(entry.project);
    entry.promoMessage = MessagesOf(promo == promosByProject.end() ? kNoPromos : promo->second);
    entry.interstitialFileLink = LinksOf(static_cast<int32_t>(AdTypes::INTERSTITIAL), own);
    entry.videoFileLink = LinksOf(static_cast<int32_t>(AdTypes::VIDEO), own);
    entry.interstitialVideoLink = LinksOf(static_cast<int32_t>(AdTypes::INTERSTITIALVIDEO), own);

    for (const auto* record : own) {
      const auto creative = CreativeOfKind(record->AdType);
      if (!creative) continue;
      // With several icon records the last one is kept, unlike the other kinds, which keep all
      // their links in lists.
      if (*creative == Creative::Icon) entry.iconFileLink = record->FileLink;
      if (record->FileLink.empty()) continue;
      // A type rotates over the projects that have the first creative it prepares.
      for (const auto& slot : Slots()) {
        if (slot.Files().front() == *creative) AddOnce(this->*slot.list, index);
      }
    }
  }
  // Set even when the project list is empty, so Initialize does not ask the server again after a
  // readable but empty answer.
  isInitialized = true;
}

engine::Routine VarnelAds::FetchCatalogue() {
  if (SharedUtils::ProjectID == -1) {
    SharedUtils::ShowError_BK("Project Id Not Created. Sync Project First");
    fetching_ = false;
    co_return;
  }
  const std::string url = HouseAdUrl(kCatalogueScript);
  if (url.empty()) {
    fetching_ = false;
    co_return;
  }
  auto request = engine::WebRequest::Post(url, {{"ProjectId", std::to_string(SharedUtils::ProjectID)},
                                                {"Signature", SharedUtils::Signature},
                                                {"Platform", std::string(EnumName(SharedUtils::Platform))},
                                                {"Brand", std::string(EnumName(SharedUtils::Brand))},
                                                {"Category", std::string(EnumName(SharedUtils::Category))}});
  co_await request;
  // Cleared once here so that every early return below permits a retry; it is raised again before
  // FetchLinks starts, with no suspension in between.
  fetching_ = false;
  if (!Answered(*request)) co_return;
  // This refers to text held by the request, so it must not be used after request.reset() below.
  const std::string& answer = request->text();
  if (SharedUtils::HasError_BK(answer)) co_return;
  if (Contains(answer, kNoCatalogue)) co_return;
  std::vector<int32_t> projectList;
  std::vector<PromoText> promos;
  if (std::string error; !ReadCatalogueAnswer(answer, projectList, promos, error)) {
    SharedUtils::ShowError_BK(fmt::format("House-ad catalogue from server could not be read: {}", error));
    co_return;
  }
  request.reset();
  fetching_ = true;
  StartCoroutine(FetchLinks(std::move(projectList), std::move(promos)));
}

// Both lists are taken by value so that they live in the coroutine's frame across the wait;
// references could dangle once FetchCatalogue has ended.
engine::Routine VarnelAds::FetchLinks(std::vector<int32_t> projectList, std::vector<PromoText> promos) {
  const std::string url = HouseAdUrl(kLinksScript);
  if (url.empty()) {
    fetching_ = false;
    co_return;
  }
  engine::WebRequest::Form form;
  form.reserve(projectList.size() + 3);
  for (size_t k = 0; k < projectList.size(); ++k) {
    // Fields are numbered from 1: projects 12 and 45 are sent as ProjectId1=12 and ProjectId2=45,
    // with Count=2.
    form.emplace_back(fmt::format("ProjectId{}", k + 1), std::to_string(projectList[k]));
  }
  form.emplace_back("Signature", SharedUtils::Signature);
  form.emplace_back("Platform", std::string(EnumName(SharedUtils::Platform)));
  form.emplace_back("Count", std::to_string(projectList.size()));
  auto request = engine::WebRequest::Post(url, form);
  co_await request;
  fetching_ = false;
  if (!Answered(*request)) co_return;
  const std::string& answer = request->text();
  if (SharedUtils::HasError_BK(answer)) {
    SharedUtils::ShowError_BK(std::string_view(answer).substr(0, kMaxLoggedAnswer));
    co_return;
  }
  std::vector<CrossPromoURL> links;
  if (std::string error; !ReadLinkAnswer(answer, links, error)) {
    SharedUtils::ShowError_BK(fmt::format("House-ad links from server could not be read: {}", error));
    co_return;
  }
  request.reset();

  // The order matters: CleanExtraAds keeps only the folders of the numbers in `projects`, which
  // BuildCatalogue has just replaced. With an empty list it removes every project folder.
  BuildCatalogue(projectList, promos, links);
  ShuffleAdCounters();
  CleanExtraAds();
  if (adData.empty()) {
    SharedUtils::ShowWarning_BK("No Ids Fetched. Please check the server");
    co_return;
  }
  // Listeners run with the catalogue already built, but before this routine requests creatives for
  // the enabled types.
  OnAdsInitialized.Invoke();
  RequestEnabledTypes();
}

}  // namespace hunt
