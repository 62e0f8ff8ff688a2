#pragma once

#include <vector>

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

  ~NavIndicator() override;

  // The indicators enabled on active objects, so the markers are placed each frame without a walk
  // over the whole object tree. The order changes only as indicators come and go.
  static const std::vector<NavIndicator*>& Enabled();

 protected:
  void LateUpdate() override;
  // Final: the enabled list depends on them.
  void OnEnable() final;
  void OnDisable() final;

 private:
  bool on_ = false;
  bool on_screen_ = false;
  engine::Vector2 screen_position_;
};

}  // namespace nav_indicator
