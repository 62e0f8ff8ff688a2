#pragma once

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

enum class RenderMode { ScreenSpaceOverlay };

std::string_view ToString(RenderMode mode);

// The root of a widget tree drawn over the screen. Widgets below a root canvas are laid out in its
// canvas space, origin at the bottom-left corner, y up: with a CanvasScaler (ui/canvas_scaler.h)
// an area of the screen's proportions; without one `referenceResolution` units stretched over the
// window.
class Canvas : public Component {
 public:
  static constexpr Vector2 kDefaultReferenceResolution{1920, 1080};

  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  // Root canvases with a higher order draw above, and catch the pointer before, lower ones; equal
  // orders draw in hierarchy order (a later root or sibling above an earlier one).
  int sortingOrder = 0;
  Vector2 referenceResolution = kDefaultReferenceResolution;

  // The canvas's whole area in its own space for the current screen: {0, 0, width, height}.
  Rect rootRect() const;

  void Report(nlohmann::ordered_json& fields) const override;
};

// The outermost canvas on `object` or above it, which lays it out and draws it (a nested canvas
// draws as part of its root). Null when there is none.
Canvas* RootCanvasOf(const GameObject& object);

}  // namespace engine
