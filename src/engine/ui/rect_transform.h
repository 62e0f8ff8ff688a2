#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

// The rectangle a widget occupies, relative to its parent's rectangle, as Unity lays it out:
// the anchors are fractions of the parent's rect; `anchoredPosition` places the pivot relative to
// the anchors' reference point; `sizeDelta` is the size beyond the distance between the anchors.
// Added beside the object's Transform, whose localScale scales the rect about its pivot.
class RectTransform : public Component {
 public:
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 anchoredPosition;
  Vector2 sizeDelta{100, 100};

  // The lower-left corner relative to the lower-left anchor, and the upper-right corner relative
  // to the upper-right anchor (a stretched rect inset by 10 on every side has offsetMin {10, 10}
  // and offsetMax {-10, -10}).
  Vector2 offsetMin() const;
  Vector2 offsetMax() const;
  // Move one corner and keep the other where it is (changes sizeDelta and anchoredPosition).
  void SetOffsetMin(Vector2 value);
  void SetOffsetMax(Vector2 value);

  // Sets both anchors; anchoredPosition and sizeDelta keep their values, so the rect follows.
  void SetAnchors(Vector2 min, Vector2 max);
  // Anchors at the parent's corners and zero offsets: the rect fills its parent exactly.
  void StretchFull();

  // The rect in its own space: origin at the pivot, before any scale. Walks up to the canvas for
  // the parent's size, so it is correct whenever it is called.
  Rect rect() const;
  // The rect as drawn, in the root canvas's space, with this object's and its parents' scales.
  // A root canvas's own rect is always its whole area.
  Rect GetScreenRect() const;

  void Report(nlohmann::ordered_json& fields) const override;
};

// The rect `object` occupies in its root canvas's space. An object without a RectTransform fills
// its parent's rect; an object under no canvas is laid out in a default 1920x1080 area.
Rect ScreenRectOf(const GameObject& object);

}  // namespace engine
