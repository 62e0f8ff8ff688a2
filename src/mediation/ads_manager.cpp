/*
 * Routes the game's ad requests and analytics events to the mediation controller, Brokett.
 * Requests are traced before the gates that apply to them (ads removed, house ads enabled,
 * controller ready), so one that leads to no ad still leaves its event. ShowAds picks a route from
 * the placement's type, and the house route falls back to the network one. The class keeps no
 * state of its own: the ad removal and the alternation counter live in the save record. A request
 * that finds the controller uninitialised asks it to start and is not repeated afterwards.
 */
#include "mediation/ads_manager.h"

#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/trace.h"
#include "foundation/qnt_settings.h"
#include "foundation/shared_utils.h"
#include "mediation/brokett.h"
#include "services/save/qnt_save_system.h"
#include "services/save/save_data.h"

namespace hunt {
namespace {

// The inner braces pair a key with its value and the outer ones make the object, so Record
// receives one named member to put after the call's name.
nlohmann::ordered_json Placement(PlacementNames placement) { return {{"placement", EnumName(placement)}}; }
nlohmann::ordered_json Level(int level) { return {{"level", level}}; }

std::string Named(std::string_view text, PlacementNames placement) {
  std::string line(text);
  line += EnumName(placement);
  return line;
}

// Every sixth request of a Both placement goes to house ads; the counter then cycles 1 to 6.
constexpr int32_t kHouseEvery = 5;
// Wrapping to 1 rather than 0 matters: 0 is also a multiple of five, so 5, 6, 0 would give two
// house ads with a single network ad between them.
constexpr int32_t kCounterWrapsAfter = 6;

}  // namespace

bool AdsManager::IsBKAvailable() {
  if (Brokett::Instance()) return true;
  SharedUtils::ShowWarning_QNT("Brokett Instance Not Available !");
  return false;
}

// Uses the instance untested, so IsBKAvailable must have returned true first. The answer is false
// even if Initialize finishes at once; a later call sees the flag.
bool AdsManager::IsBKInitialized() {
  auto* controller = Brokett::Instance();
  if (controller->IsInitialized) return true;
  SharedUtils::ShowWarning_QNT("Brokett Instance Not Initialized !");
  controller->Initialize();
  return false;
}

void AdsManager::Record(std::string_view call, nlohmann::ordered_json fields) {
  if (!engine::Trace::Enabled()) return;
  nlohmann::ordered_json event = {{"call", call}};
  // ordered_json keeps insertion order, so "call" stays first and the fields follow as given.
  for (auto& [key, value] : fields.items()) event[key] = std::move(value);
  engine::Trace::Emit("ad", std::move(event));
}

bool AdsManager::Ready() { return IsBKAvailable() && IsBKInitialized(); }

// Without a live save record nothing was bought, so nothing is removed.
bool AdsManager::AdsRemoved() {
  auto* save = SaveData::Instance();
  return save && save->RemoveAds;
}

bool AdsManager::ShowAds(PlacementNames placementName) {
  Record("ShowAds", Placement(placementName));
  const AdPlacements* placement = QNTSettings::GetPlacementByName(placementName);
  if (!placement) {
    SharedUtils::ShowWarning_QNT(std::string("Placement not defined for ") + std::string(EnumName(placementName)) +
                                 " in QNTSettings !");
    return false;
  }
  // A switched-off project or placement still returns true; false is kept for a placement the
  // settings do not define.
  if (!QNTSettings::IsAdvertisementsEnabled()) {
    SharedUtils::ShowWarning_QNT("Ads are turned off for this Project !");
    return true;
  }
  if (!placement->Use) {
    SharedUtils::ShowMessage_QNT("Ads are turned off for this Placement !");
    return true;
  }
  const PlacementNames name = placement->PlacementName;
  switch (placement->PlacementType) {
    case PlacementTypes::Network:
      ShowAdvertisement(name);
      break;
    case PlacementTypes::CrossPromo:
      ShowHouseAdvertisement(name);
      break;
    case PlacementTypes::Both:
      ShowHouseAdvertisementConditional(name);
      break;
  }
  return true;
}

void AdsManager::ShowAdvertisement(PlacementNames placementName) {
  Record("ShowAdvertisement", Placement(placementName));
  // The removal is tested first, so a player without ads causes no warning and no start request
  // here.
  if (AdsRemoved() || !Ready()) return;
  SharedUtils::ShowMessage_QNT(Named("Show Advertisement Called ----------> Placement Name : ", placementName));
  Brokett::Instance()->ShowInterstitial();
}

void AdsManager::ShowHouseAdvertisement(PlacementNames placementName) {
  Record("ShowHouseAdvertisement", Placement(placementName));
  if (AdsRemoved() || !QNTSettings::IsCrossPromoEnabled() || !Ready()) return;
  auto* controller = Brokett::Instance();
  // The banner is hidden only when a house call returns true. If both return false it stays, and
  // the network route adds its own event after this one.
  if (controller->ShowCrosspromoInterstitialVideo()) {
    HideBanner();
    SharedUtils::ShowMessage_QNT(
        Named("Show CrossPromo Interstitial Video Called ----------> Placement Name : ", placementName));
  } else if (controller->ShowCrosspromoInterstitial()) {
    HideBanner();
    SharedUtils::ShowMessage_QNT(
        Named("Show CrossPromo Interstitial Called ----------> Placement Name : ", placementName));
  } else {
    ShowAdvertisement(placementName);
  }
}

// Leaves no event of its own; the trace shows the route taken. Removed ads, disabled house ads or
// an unready controller return before the counter moves, so such requests use up no turn.
void AdsManager::ShowHouseAdvertisementConditional(PlacementNames placementName) {
  if (AdsRemoved()) return;
  if (!QNTSettings::IsCrossPromoEnabled()) {
    ShowAdvertisement(placementName);
    return;
  }
  if (!Ready()) return;
  auto* save = SaveData::Instance();
  const int32_t counter = save ? save->VarnelAdsConditionalCounter : 0;
  // From a fresh save the counter reads 0 (house), 1 to 4 (network), 5 (house), 6 (network), then
  // 1 again. House ads therefore fall on calls 1, 6, 12, 18 and so on.
  if (counter % kHouseEvery == 0) {
    ShowHouseAdvertisement(placementName);
  } else {
    ShowAdvertisement(placementName);
  }
  // Without a save record the counter reads 0 each time, so such requests all take the house route
  // and nothing is stored.
  if (!save) return;
  save->VarnelAdsConditionalCounter = counter >= kCounterWrapsAfter ? 1 : counter + 1;
  QNT_SaveSystem::SaveProgress();
}

void AdsManager::PermenantRemoveAds() {
  Record("PermenantRemoveAds");
  // Comes before the save test, so the banner goes down even when the removal cannot be kept.
  HideBanner();
  auto* save = SaveData::Instance();
  if (!save) {
    SharedUtils::ShowWarning_QNT("No save record to keep the ad removal in.");
    return;
  }
  save->RemoveAds = true;
  QNT_SaveSystem::SaveProgress();
}

void AdsManager::ShowBanner(PlacementNames placementName) {
  Record("ShowBanner", Placement(placementName));
  if (AdsRemoved() || !Ready()) return;
  SharedUtils::ShowMessage_QNT(Named("Show Banner Called ----------> Placement Name : ", placementName));
  Brokett::Instance()->ShowBanner();
}

void AdsManager::HideBanner() {
  Record("HideBanner");
  // RemoveAds is not tested, so a banner already showing can still be hidden after the removal is
  // stored.
  if (!Ready()) return;
  SharedUtils::ShowMessage_QNT("Hide Banner Called ---------->");
  Brokett::Instance()->HideBanner();
}

// Bypasses Ready, so asking neither warns nor starts the controller. Recorded last because the
// event carries the answer.
bool AdsManager::IsRewardVideoAvailable() {
  auto* controller = Brokett::Instance();
  bool available = controller && controller->IsRewardedVideoAvailable();
  Record("IsRewardVideoAvailable", {{"result", available}});
  return available;
}

void AdsManager::ShowRewardedVideo() {
  Record("ShowRewardedVideo");
  // There is no RemoveAds test here: rewarded videos stay available after ads are removed.
  if (!Ready()) return;
  SharedUtils::ShowMessage_QNT("Rewarded Video Called ----------> Generic");
  Brokett::Instance()->ShowRewardedVideo();
}

// Icon and video: ready first, then the house-ad switch.
#define HUNT_HOUSE_AD_REQUEST(Operation, Text)                   \
  void AdsManager::Operation() {                                 \
    Record(#Operation);                                          \
    if (!Ready() || !QNTSettings::IsCrossPromoEnabled()) return; \
    SharedUtils::ShowMessage_QNT(Text);                          \
    Brokett::Instance()->Operation();                            \
  }
// The one name serves as the member, the traced call and the controller's method, so all three
// must match. RemoveAds does not block these four.
HUNT_HOUSE_AD_REQUEST(ShowCrosspromoIcon, "Show Crosspromo Icon Called ---------->")
HUNT_HOUSE_AD_REQUEST(HideCrosspromoIcon, "Hide Crosspromo Icon Called ---------->")
HUNT_HOUSE_AD_REQUEST(ShowCrosspromoVideo, "Show Crosspromo Video Called ---------->")
HUNT_HOUSE_AD_REQUEST(HideCrosspromoVideo, "Hide Crosspromo Video Called ---------->")
#undef HUNT_HOUSE_AD_REQUEST

bool AdsManager::ShowCrosspromoNativeAd() {
  Record("ShowCrosspromoNativeAd");
  if (AdsRemoved() || !QNTSettings::IsCrossPromoEnabled() || !Ready()) return false;
  SharedUtils::ShowMessage_QNT("Show Crosspromo NativeAd Called ---------->");
  auto* controller = Brokett::Instance();
  // The second call is made only when the native video returns false.
  return controller->ShowCrosspromoNativeVideoAd() || controller->ShowCrosspromoNativeAd();
}

// The house native view goes with its scene; the loading screen's call only leaves its mark.
void AdsManager::HideCrosspromoNativeAd() { Record("HideCrosspromoNativeAd"); }

void AdsManager::LevelStartEvent(int level) {
  Record("LevelStartEvent", Level(level));
  // An event that finds the controller unready is traced but not kept for later forwarding.
  if (Ready()) Brokett::Instance()->LevelStartEvent(level);
}

void AdsManager::LevelCompletedEvent(int level) {
  Record("LevelCompletedEvent", Level(level));
  if (Ready()) Brokett::Instance()->LevelWinEvent(level);
}

void AdsManager::LevelFailedEvent(int level) {
  Record("LevelFailedEvent", Level(level));
  if (Ready()) Brokett::Instance()->LevelFailedEvent(level);
}

void AdsManager::SceneLoadEvent(std::string_view sceneName) {
  Record("SceneLoadEvent", {{"scene", sceneName}});
  if (Ready()) Brokett::Instance()->SceneLoadEvent(sceneName);
}

}  // namespace hunt
