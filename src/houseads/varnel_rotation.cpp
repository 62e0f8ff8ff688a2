// Rotation and requests: which project of a type comes next, which of its creatives, and when the
// type is ready.

#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "engine/core/random.h"
#include "engine/web/server_addresses.h"
#include "foundation/shared_utils.h"
#include "houseads/creative_cache.h"
#include "houseads/varnel_ads.h"
#include "houseads/varnel_type_slot.h"
#include "houseads/varnel_utils.h"

namespace hunt {

namespace {

std::string_view CreativeName(Creative creative) {
  switch (creative) {
    case Creative::Icon:
      return "icon";
    case Creative::InterstitialImage:
      return "interstitial image";
    case Creative::Video:
      return "video";
    case Creative::InterstitialVideo:
      return "interstitial video";
  }
  return "creative";
}

}  // namespace

void VarnelAds::RequestIconAd() { RequestAd(AdTypes::ICON); }
void VarnelAds::RequestBanneAd() { RequestAd(AdTypes::BANNER); }
void VarnelAds::RequestInterstitialAd() { RequestAd(AdTypes::INTERSTITIAL); }
void VarnelAds::RequestInterstitialVideoAd() { RequestAd(AdTypes::INTERSTITIALVIDEO); }
void VarnelAds::RequestVideoAd() { RequestAd(AdTypes::VIDEO); }
void VarnelAds::RequestNativeAd() { RequestAd(AdTypes::NATIVE); }
void VarnelAds::RequestNativeVideoAd() { RequestAd(AdTypes::NATIVEVIDEO); }

// An uninitialised controller or an empty list turns the request into an Initialize() call and
// prepares nothing here. A type without a slot is ignored.
void VarnelAds::RequestAd(AdTypes adType) {
  const auto* slot = Slot(adType);
  if (!slot) return;
  if (!isInitialized || (this->*slot->list).empty()) {
    Initialize();
    return;
  }
  // Lowered before the handler runs, because the handler returns early on a missing link or cache
  // path and the type must not go on looking ready.
  this->*slot->ready = false;
  AdRequestHandler(adType);
}

void VarnelAds::RequestEnabledTypes() {
  for (const auto& slot : Slots()) {
    // Without a host, no type counts as enabled and nothing is requested.
    if (host_ && host_->HouseAdEnabled(slot.type)) RequestAd(slot.type);
  }
}

void VarnelAds::ShuffleAdCounters() {
  // The seed moves on for every list, since lists of equal length shuffled with one seed would get
  // the same permutation.
  for (const auto& slot : Slots()) VarnelUtils::Shuffle(this->*slot.list, ++seedValue);
}

void VarnelAds::SetNextAdCounter(AdTypes adType) {
  const auto* slot = Slot(adType);
  if (!slot) return;
  auto& list = this->*slot->list;
  int32_t& position = this->*slot->position;
  ++position;
  // Past the end, the list is reshuffled and restarts: with three entries, position 2 becomes 3
  // and then 0. The negative test comes first so the cast never sees a negative value.
  if (position < 0 || static_cast<size_t>(position) >= list.size()) {
    VarnelUtils::Shuffle(list, ++seedValue);
    position = 0;
  }
}

// Resolves the project's whole file set before acting on any file, so one missing link or path
// leaves nothing counted and no download started.
void VarnelAds::AdRequestHandler(AdTypes adType) {
  const auto* slot = Slot(adType);
  if (!slot || (this->*slot->list).empty()) return;
  SetNextAdCounter(adType);
  const int32_t index = (this->*slot->list)[static_cast<size_t>(this->*slot->position)];
  // List entries are indexes into adData; one outside it ends the request.
  if (index < 0 || static_cast<size_t>(index) >= adData.size()) return;
  AdData& project = adData[static_cast<size_t>(index)];
  // Advanced before the links are read, so PreparedLink below picks the creative the counters now
  // point to.
  for (Creative creative : slot->Advances()) AdvanceCreativeCounter(project, creative);

  struct File {
    std::string link;
    std::string path;
    Creative creative;
  };
  std::vector<File> files;
  for (Creative creative : slot->Files()) {
    auto link = PreparedLink(project, creative);
    if (!link) {
      SharedUtils::ShowWarning_BK(fmt::format("{} Ad of project {} has no {} link; it is not prepared.", slot->name,
                                              project.project, CreativeName(creative)));
      return;
    }
    auto path = CreativeCachePath(project.project, *link);
    if (!path) return;  // CreativeCachePath said why
    files.push_back({std::move(*link), std::move(*path), creative});
  }

  const int totalFiles = static_cast<int>(files.size());
  std::string base;
  for (auto& file : files) {
    // A fresh cached file counts as completed at once; with the whole set cached,
    // AdRequestCompleted runs for each file before this method returns.
    if (FileExists(file.path) && IsFileFresh(CreativeAgeHours(file.path))) {
      AdRequestCompleted(adType, totalFiles);
      continue;
    }
    // Looked up when the first file needs downloading, so a fully cached set never asks for the
    // address.
    if (base.empty()) base = engine::ServerAddresses::Base("HouseAds");
    if (base.empty()) {
      SharedUtils::ShowWarning_BK("Ads download Failed.House-ad server address is not set.");
      continue;
    }
    StartCoroutine(
        DownloadCreative(CreativeUrl(base, file.link), std::move(file.path), adType, totalFiles, file.creative));
  }
}

void VarnelAds::AdRequestCompleted(AdTypes adType, int totalFiles) {
  const auto* slot = Slot(adType);
  if (!slot) return;
  int32_t& counter = this->*slot->filesCounter;
  ++counter;
  // Counts up to the request's total: with three files, calls one and two stop here, and the third
  // resets the counter and raises the ready flag.
  if (counter != totalFiles) return;
  counter = 0;
  this->*slot->ready = true;
  if (adType == AdTypes::VIDEO) OnVideoAdReady.Invoke();
}

std::string VarnelAds::GetPromoText(int32_t adIndex) const {
  if (adIndex < 0 || static_cast<size_t>(adIndex) >= adData.size()) return {};
  const auto& messages = adData[static_cast<size_t>(adIndex)].promoMessage;
  if (!messages || messages->empty()) return {};
  // The upper bound is exclusive, so four messages give a pick from 0 to 3.
  const int pick = engine::Random::Range(0, static_cast<int>(messages->size()));
  return (*messages)[static_cast<size_t>(pick)];
}

}  // namespace hunt
