#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace nav_indicator {

// A navigation marker for its object. While switched on it follows where the object is on screen
// (seen through the first active camera); off screen, the marker is an arrow at the screen's edge
// pointing towards it. The window build draws it; this keeps the state and the position.
class NavIndicator : public engine::Component {
 public:
  bool indicatorOn() const { return on_; }
  void SetIndicator(bool on) { on_ = on; }

  // Where the marker is, in screen pixels (origin bottom left), and whether the object is on
  // screen; off screen the position is on the edge. Updated every frame while on.
  engine::Vector2 screenPosition() const { return screen_position_; }
  bool onScreen() const { return on_screen_; }

  // indicatorOn, onScreen, screenPosition.
  void Report(nlohmann::ordered_json& fields) const override;

 protected:
  void LateUpdate() override;

 private:
  bool on_ = false;
  bool on_screen_ = false;
  engine::Vector2 screen_position_;
};

}  // namespace nav_indicator
