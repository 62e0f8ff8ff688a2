/*
 * Builds the hint card and the round "i" button under the HUD root, and builds nothing when that
 * root is gone. The card stays in place, transparent and deaf to input through its CanvasGroup,
 * and that group is what the button's InfoButton component is given to work on.
 */
#include "content/scenes/game_play/info_panel.h"

#include <memory>

#include "content/ui_factory.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "hunting/scene/info_button.h"

namespace hunt::content {

void BuildInfoPanel(const GamePlayHud& hud, const std::string& text) {
  engine::GameObject* root = hud.hud.Get();
  if (!root) return;
  auto& at = root->transform();
  auto* card = MakeRect("InfoPanel", &at, {0.5f, 0.55f}, {1100, 420});
  AddPanel(card)->raycastTarget = false;
  auto* group = card->AddComponent<engine::CanvasGroup>();
  group->alpha = 0;
  group->interactable = false;
  group->blocksRaycasts = false;
  auto* label = AddText(MakeRect("InfoText", &card->transform(), {0.5f, 0.5f}, {1020, 360}), text, 34);
  label->alignment = engine::TextAnchor::MiddleCenter;
  label->raycastTarget = false;

  // Beside the countdown, clear of the coins and the controller's buttons on the right.
  auto info = std::make_shared<engine::Ref<Umbrel::InfoButton>>();
  // The click handler is made before the InfoButton it calls can exist on the new button, so it
  // captures a shared, still empty reference that the last line fills.
  auto* button = MakeButton("ToggleButtons", &at, "i", {0.64f, 0.94f}, {90, 90}, [info] {
    if (Umbrel::InfoButton* toggle = info->Get()) toggle->ToggleButtons();
  });
  auto* toggle = button->gameObject().AddComponent<Umbrel::InfoButton>();
  toggle->panel = group;
  *info = toggle;
}

}  // namespace hunt::content
