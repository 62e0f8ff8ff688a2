/*
 * Switches a panel between hidden and shown: Start forces the hidden state without a fade, and
 * ToggleButtons fades from there, flipping toggle even when there is no panel.
 */
#include "hunting/scene/info_button.h"

#include "engine/ui/canvas_group.h"
#include "packages/tween/ui_tweens.h"

namespace hunt::Umbrel {

void InfoButton::ToggleButtons() {
  bool was_shown = toggle;
  toggle = !was_shown;
  if (!panel) return;
  tween::Fade(*panel, was_shown ? 0.0f : 1.0f, kFadeSeconds);
  panel->interactable = !was_shown;
  panel->blocksRaycasts = !was_shown;
}

void InfoButton::Report(nlohmann::ordered_json& fields) const { fields["toggle"] = toggle; }

void InfoButton::Start() {
  toggle = false;
  if (!panel) return;
  panel->alpha = 0;
  panel->interactable = false;
  panel->blocksRaycasts = false;
}

}  // namespace hunt::Umbrel
