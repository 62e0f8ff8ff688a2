/*
 * Works out how a widget looks and whether it accepts input. The state is not stored: it is
 * derived on request from the widget's own flag, the groups above it and the pointer's hovered and
 * pressed widgets, and CurrentTint picks its colour from that. Disabled is tested first, so it
 * wins over hover and press.
 */
#include "engine/ui/selectable.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/pointer_state.h"

namespace engine {

bool Selectable::IsInteractable() const { return interactable && EffectiveGroupState(gameObject()).interactable; }

SelectionState Selectable::currentSelectionState() const {
  if (!IsInteractable()) return SelectionState::Disabled;
  if (PointerHoveredSelectable() != this) return SelectionState::Normal;
  // Held and slid off, it looks normal until the pointer comes back over it.
  return PointerPressedSelectable() == this ? SelectionState::Pressed : SelectionState::Highlighted;
}

Color Selectable::CurrentTint() const {
  Color tint = colors.normalColor;
  switch (currentSelectionState()) {
    case SelectionState::Normal:
      break;
    case SelectionState::Highlighted:
      tint = colors.highlightedColor;
      break;
    case SelectionState::Pressed:
      tint = colors.pressedColor;
      break;
    case SelectionState::Disabled:
      tint = colors.disabledColor;
      break;
  }
  // A multiplier below 1 counts as 1, so it cannot darken. Alpha is multiplied too: 0.5 at
  // multiplier 2 becomes 1.
  float m = std::clamp(colors.colorMultiplier, 1.0f, 5.0f);
  return {tint.r * m, tint.g * m, tint.b * m, tint.a * m};
}

void Selectable::Report(nlohmann::ordered_json& fields) const { fields["interactable"] = interactable; }

}  // namespace engine
