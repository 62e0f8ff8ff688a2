#pragma once

#include <string_view>

#include "engine/core/component.h"
#include "foundation/enums.h"

namespace hunt {

// Turns level progress and house-ad displays and taps into events of the analytics SDK. Sits on
// the mediation controller's object, which forwards its level events and house-ad reports here.
class BK_GameAnalytics : public engine::Component {
 public:
  void InitializeAnalytics();
  void SceneLoadEvent(std::string_view LevelName);
  void SceneLoadEvent(std::string_view LevelName, int LevelIndex);
  void LevelStartEvent(std::string_view LevelIndex);
  void LevelWinEvent(std::string_view LevelIndex);
  void LevelFailedEvent(std::string_view LevelIndex);
  void CrossPromoAdDisplayed(AdTypes adType, std::string_view ApplicationName);
  void CrossPromoAdClicked(AdTypes adType, std::string_view ApplicationName);
};

}  // namespace hunt
