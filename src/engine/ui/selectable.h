#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

// How a widget looks for the pointer's state: the tint multiplies its graphic's colour.
enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

struct ColorBlock {
  Color normalColor{1, 1, 1, 1};
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  float colorMultiplier = 1;
};

// Base of every widget the pointer can operate.
class Selectable : public Component {
 public:
  // Whether the widget itself accepts input; the groups above it may still refuse it.
  bool interactable = true;
  // The colour-tint transition applied to the graphic on the widget's own object.
  ColorBlock colors;

  // `interactable`, and every CanvasGroup that governs the widget lets it interact.
  bool IsInteractable() const;
  // Disabled when not interactable, else Pressed while the pointer holds it and is over it,
  // Highlighted while the pointer is over it, Normal otherwise.
  SelectionState currentSelectionState() const;
  // The tint of the current state times the multiplier.
  Color CurrentTint() const;

  // interactable.
  void Report(nlohmann::ordered_json& fields) const override;

 protected:
  Selectable() = default;
};

}  // namespace engine
