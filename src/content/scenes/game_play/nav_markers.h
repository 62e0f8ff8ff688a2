#pragma once

#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace nav_indicator {
class NavIndicator;
}  // namespace nav_indicator

namespace hunt::content {

// Draws the navigation indicators: for every active indicator that is on, a marker image on this
// canvas where the indicator says its object is on screen, or, while the object is off screen, an
// arrow at the screen's edge pointing toward it. Marker images are pooled children ("Marker0",
// "Marker1", ...) switched off when unused, so indicators coming and going make no garbage.
// Placed in the UI pass, after every indicator has followed its object this frame.
class NavMarkers : public engine::Component {
 public:
  static constexpr float kMarkerSize = 56;  // canvas units
  // How far an edge arrow's centre stays inside the screen's edge.
  static constexpr float kEdgeInset = kMarkerSize * 0.75f;

  // The marker shown for `indicator` by the last UI pass, null when none.
  engine::GameObject* MarkerOf(const nav_indicator::NavIndicator& indicator) const;
  // Where the edge arrow of `indicator` points, degrees counter-clockwise from screen right, by the
  // last UI pass; empty while it shows a ring on screen or nothing.
  std::optional<float> ArrowAngleOf(const nav_indicator::NavIndicator& indicator) const;
  // Marker images made so far (shown or not).
  int pooled() const { return static_cast<int>(pool_.size()); }

  // shown (markers on screen), pooled.
  void Report(nlohmann::ordered_json& fields) const override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Shown {
    engine::Ref<nav_indicator::NavIndicator> indicator;
    engine::Ref<engine::GameObject> marker;
    float angle = 0;
    bool arrow = false;
  };

  void Place();
  engine::GameObject* Marker(size_t index);

  int hook_ = 0;
  std::vector<engine::Ref<engine::GameObject>> pool_;
  std::vector<Shown> shown_;
};

// The markers' own canvas "NavMarkers", under every other canvas of the scene: the HUD, its
// buttons, the scope and the panels all draw over the markers.
engine::GameObject* BuildNavMarkers();

}  // namespace hunt::content
