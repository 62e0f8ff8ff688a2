/*
 * Holds the table that lets code written once serve seven house-ad types, and the stepping through
 * a project's creative links. Each row ties a type to its VarnelAds members through pointers to
 * members, so Report can reach the list, position, ready flag and file counter without a case per
 * type. PreparedLink reads the link a project's counter stands on and AdvanceCreativeCounter moves
 * that counter, so a counter still at -1 yields no link until it has been advanced.
 */
#include "houseads/varnel_ads.h"

#include <algorithm>

#include "engine/core/scene_manager.h"
#include "houseads/varnel_type_slot.h"

namespace hunt {

namespace {

struct CreativeMembers {
  int32_t AdData::*counter;
  std::vector<std::string> AdData::*links;
};

// The counter and link array of a creative kind; the icon has neither.
std::optional<CreativeMembers> MembersOf(Creative creative) {
  // There is no default case; the icon falls out to nullopt, which callers take to mean a single
  // link without a counter.
  switch (creative) {
    case Creative::InterstitialImage:
      return CreativeMembers{&AdData::interstitialFileCounter, &AdData::interstitialFileLink};
    case Creative::Video:
      return CreativeMembers{&AdData::videoFileCounter, &AdData::videoFileLink};
    case Creative::InterstitialVideo:
      return CreativeMembers{&AdData::interstitialVideoCounter, &AdData::interstitialVideoLink};
    case Creative::Icon:
      break;
  }
  return std::nullopt;
}

}  // namespace

// A row's place is also its index into templates_, which has seven elements, so an added row needs
// a longer array. The number after each braced creative list is that list's length and must change
// with it.
std::span<const VarnelAds::TypeSlot> VarnelAds::Slots() {
  using enum Creative;
  // clang-format off
  // The order is the initial shuffle's (seeds 0 to 6) and the first requests'.
  static const TypeSlot kSlots[] = {
  {AdTypes::ICON, "Icon", "/IconAd",
   &VarnelAds::IconAds, &VarnelAds::currentIcon, &VarnelAds::isIconAdReady,
   &VarnelAds::iconFilesCounter, {}, 0, {Icon}, 1},
  {AdTypes::BANNER, "Banner", "/BannerAd",
   &VarnelAds::BannerAds, &VarnelAds::currentBanner, &VarnelAds::isBannerAdReady,
   &VarnelAds::bannerFilesCounter, {}, 0, {Icon}, 1},
  {AdTypes::INTERSTITIAL, "Interstitial", "/InterstitialAd",
   &VarnelAds::InterstitialAds, &VarnelAds::currentInterstitial,
   &VarnelAds::isInterstitialAdReady, &VarnelAds::interstitialFilesCounter,
   {InterstitialImage}, 1, {InterstitialImage, Icon}, 2},
  {AdTypes::INTERSTITIALVIDEO, "Interstitial Video", "/InterstitialVideoAd",
   &VarnelAds::InterstitialVideoAds,
   &VarnelAds::currentInterstitialVideo, &VarnelAds::isInterstitialVideoAdReady,
   &VarnelAds::interstitialVideoFilesCounter,
   {InterstitialVideo, InterstitialImage}, 2, {InterstitialVideo, InterstitialImage, Icon}, 3},
  {AdTypes::VIDEO, "Video", "/VideoAd",
   &VarnelAds::VideoAds, &VarnelAds::currentVideo, &VarnelAds::isVideoAdReady,
   &VarnelAds::videoFilesCounter, {Video}, 1, {Video}, 1},
  {AdTypes::NATIVE, "Native", "/NativeAd",
   &VarnelAds::NativeAds, &VarnelAds::currentNative, &VarnelAds::isNativeAdReady,
   &VarnelAds::nativeFilesCounter, {InterstitialImage}, 1, {InterstitialImage, Icon}, 2},
  {AdTypes::NATIVEVIDEO, "Native Video", "/NativeVideoAd",
   &VarnelAds::NativeVideoAds, &VarnelAds::currentNativeVideo,
   &VarnelAds::isNativeVideoAdReady, &VarnelAds::nativeVideoFilesCounter,
   {InterstitialVideo}, 1, {InterstitialVideo, Icon}, 2},
};
  // clang-format on
  return kSlots;
}

// The returned pointer refers to the static table, so it stays valid for the whole process and can
// be compared with the table's start.
const VarnelAds::TypeSlot* VarnelAds::Slot(AdTypes adType) {
  const auto slots = Slots();
  auto found = std::find_if(slots.begin(), slots.end(), [&](const auto& row) { return row.type == adType; });
  return found == slots.end() ? nullptr : &*found;
}

const std::string& VarnelAds::TemplatePath(AdTypes adType) const {
  static const std::string kNone;
  const auto* slot = Slot(adType);
  // The distance from the first row gives the index: BANNER is the second row and reads
  // templates_[1]. A type without a row gets the static empty string, because a reference to a
  // local would dangle.
  return slot ? templates_[static_cast<size_t>(slot - Slots().data())] : kNone;
}

std::optional<std::string> PreparedLink(const AdData& data, Creative creative) {
  const std::string* link = nullptr;
  if (auto members = MembersOf(creative)) {
    const auto& links = data.*members->links;
    const int32_t counter = data.*members->counter;
    // Testing the sign first keeps -1 from becoming a huge unsigned index. With two links,
    // counters 0 and 1 select one, while -1 and 2 leave link null.
    if (counter >= 0 && static_cast<size_t>(counter) < links.size()) link = &links[static_cast<size_t>(counter)];
  } else if (data.iconFileLink) {
    link = &*data.iconFileLink;
  }
  if (!link || link->empty()) return std::nullopt;
  return *link;
}

void AdvanceCreativeCounter(AdData& data, Creative creative) {
  auto members = MembersOf(creative);
  if (!members) return;
  int32_t& counter = data.*members->counter;
  const size_t length = (data.*members->links).size();
  // With three links the counter goes -1, 0, 1, 2 and back to 0. With no links it becomes 0, which
  // PreparedLink still rejects because 0 is not below the length.
  counter = counter + 1 >= 0 && static_cast<size_t>(counter + 1) < length ? counter + 1 : 0;
}

void VarnelAds::Report(nlohmann::ordered_json& fields) const {
  fields["isInitialized"] = isInitialized;
  fields["projects"] = projects;
  fields["seedValue"] = seedValue;
  for (const auto& slot : Slots()) {
    // The reference points into fields, where adding another key may move the entries, so each row
    // is filled before the next one is created.
    auto& row = fields[std::string(EnumName(slot.type))];
    row["list"] = this->*slot.list;
    row["position"] = this->*slot.position;
    row["ready"] = this->*slot.ready;
    row["filesCounter"] = this->*slot.filesCounter;
  }
}

void VarnelAds::OnDestroy() {
  // Removes the same object and method pair that was registered, so that a later scene change does
  // not call into a destroyed component.
  if (listeningForScenes_) engine::SceneManager::activeSceneChanged().Remove(this, &VarnelAds::OnSceneChanged);
  listeningForScenes_ = false;
  // Runs whether or not the scene listener was registered, since a waiting show is separate from
  // it.
  DropPendingVideoShow();
}

}  // namespace hunt
