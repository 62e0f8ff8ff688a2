#pragma once

#include "engine/core/component.h"

namespace hunt {

// Starts the social SDK, reports app activation, and slows the game while the SDK covers it.
class BK_Facebook : public engine::Component {
 public:
  // The time scale while the social SDK covers the game.
  static constexpr float kCoveredTimeScale = 0.0001f;

 protected:
  void Awake() override;

 private:
  void InitCallback();
  void OnHideUnity(bool isGameShown);
};

}  // namespace hunt
