#pragma once

#include <string_view>

#include <nlohmann/json.hpp>

#include "foundation/enums.h"

namespace hunt {

// The static facade through which screens ask for ads. For each ad moment it looks up the
// placement row of the kit settings, applies the project switches and the save record's RemoveAds,
// and routes the request to the network interstitial, a house interstitial, or both in
// alternation (the counter is kept in the save record). Main thread only.
//
// Every request and analytics event is written to the trace as an "ad" event, in the order the
// game makes them: {"call": the operation's name, then its argument ("placement", "level" or
// "scene") and, for the rewarded-video question, its "result"}. The routed shows are recorded too
// ("ShowAdvertisement", "ShowHouseAdvertisement"). The readiness checks are not recorded.
class AdsManager {
 public:
  // True if the mediation controller exists; otherwise a kit warning and false.
  static bool IsBKAvailable();
  // True if it is initialised; otherwise a kit warning, a start request, and false.
  static bool IsBKInitialized();

  // Routes the placement's request. True when the placement is defined (whether or not an ad
  // appears); false, with a kit warning, when the settings lack it.
  static bool ShowAds(PlacementNames placementName);
  // The network interstitial, unless ads are removed or the controller is not ready.
  static void ShowAdvertisement(PlacementNames placementName);
  // A house interstitial video, else a house interstitial, else the network interstitial.
  static void ShowHouseAdvertisement(PlacementNames placementName);
  // House ads on every fifth call (the first of a fresh save included), the network otherwise.
  static void ShowHouseAdvertisementConditional(PlacementNames placementName);
  // Hides the banner and removes interstitials, banners and house native ads for good (saved).
  static void PermenantRemoveAds();

  static void ShowBanner(PlacementNames placementName);
  static void HideBanner();
  static bool ShowCrosspromoNativeAd();
  static void HideCrosspromoNativeAd();
  static void ShowCrosspromoIcon();
  static void HideCrosspromoIcon();
  static void ShowCrosspromoVideo();
  static void HideCrosspromoVideo();
  static bool IsRewardVideoAvailable();
  static void ShowRewardedVideo();

  // Analytics events forwarded to the mediation controller.
  static void LevelStartEvent(int level);
  static void LevelCompletedEvent(int level);
  static void LevelFailedEvent(int level);
  static void SceneLoadEvent(std::string_view sceneName);

 private:
  // Records the call in the trace.
  static void Record(std::string_view call, nlohmann::ordered_json fields = nlohmann::ordered_json::object());
  // The controller exists and is initialised (tested in that order, stopping at the first false).
  static bool Ready();
  static bool AdsRemoved();
};

}  // namespace hunt
