#pragma once

#include <string_view>

#include <nlohmann/json.hpp>

#include "foundation/enums.h"

namespace hunt {

// The static facade through which screens ask for ads. Every request first checks that the
// mediation controller is there and initialised.
//
// Every request and analytics event is written to the trace as an "ad" event, in the order the
// game makes them: {"call": the operation's name, then its argument ("placement", "level" or
// "scene") and, for the rewarded-video question, its "result"}. The readiness checks are not recorded.
class AdsManager {
 public:
  // True if the mediation controller exists; otherwise a kit warning and false.
  static bool IsBKAvailable();
  // True if it is initialised; otherwise a kit warning, a start request, and false.
  static bool IsBKInitialized();

  static bool ShowAds(PlacementNames placementName);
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
  // Records the call in the trace, then checks that the mediation controller can serve it.
  static bool Request(std::string_view call, nlohmann::ordered_json fields = nlohmann::ordered_json::object());
};

}  // namespace hunt
