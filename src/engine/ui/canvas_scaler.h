#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class Canvas;

// Scales a root canvas with the screen: the canvas keeps its proportions for the reference
// resolution and spreads its anchors over a screen of another aspect ratio. The scale factor is
// 2^lerp(log2(screenWidth / referenceWidth), log2(screenHeight / referenceHeight), match), so
// match 0 follows the width, 1 the height, 0.5 both equally.
class CanvasScaler : public Component {
 public:
  Vector2 referenceResolution{1920, 1080};
  float matchWidthOrHeight = 0.5f;

  // Window pixels per canvas unit on a screen of `screen` pixels (1 for a bad reference).
  float ScaleFactor(Vector2 screen) const;

  void Report(nlohmann::ordered_json& fields) const override;
};

// Where a root canvas lays its widgets out for the current Screen size: `size` in canvas units
// (origin bottom-left, y up) and the window pixels one unit covers. With an enabled CanvasScaler
// the units are square and the size is the screen over the scale factor; without one the canvas's
// referenceResolution is stretched over the screen. A null canvas is the default 1920x1080 area.
struct CanvasSpace {
  Vector2 size;
  Vector2 pixelsPerUnit{1, 1};
};
CanvasSpace CanvasSpaceOf(const Canvas* root);

}  // namespace engine
