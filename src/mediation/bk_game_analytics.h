#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "foundation/enums.h"
#include "packages/analytics_sdk/analytics_events.h"

namespace packages::analytics {
class AnalyticsSettings;
}

namespace hunt {

// Turns level progress and house-ad displays and taps into events of the analytics SDK. Sits on
// the mediation controller's object, which forwards its level events and house-ad reports here.
// Every operation writes one line to the mediation library's log.
class BK_GameAnalytics : public engine::Component {
 public:
  // The analytics SDK's settings object, once InitializeAnalytics loaded it.
  packages::analytics::AnalyticsSettings* gameAnalytics = nullptr;

  void InitializeAnalytics();
  void SceneLoadEvent(std::string_view LevelName);
  void SceneLoadEvent(std::string_view LevelName, int LevelIndex);
  void LevelStartEvent(std::string_view LevelIndex);
  void LevelWinEvent(std::string_view LevelIndex);
  void LevelFailedEvent(std::string_view LevelIndex);
  void CrossPromoAdDisplayed(AdTypes adType, std::string_view ApplicationName);
  void CrossPromoAdClicked(AdTypes adType, std::string_view ApplicationName);

  // The analytics ad type a house-ad report of `adType` is sent as; nullopt sends nothing.
  static std::optional<packages::analytics::AdType> AnalyticsAdType(AdTypes adType);
  // "varnelad" and the type's member name in lower case ("varneladnative").
  static std::string AdSdkName(AdTypes adType);

  void Report(nlohmann::ordered_json& fields) const override;

 private:
  void CrossPromoReport(packages::analytics::AdAction action, std::string_view what, AdTypes adType,
                        std::string_view ApplicationName);
};

}  // namespace hunt
