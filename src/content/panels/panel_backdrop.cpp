#include "content/panels/panel_backdrop.h"

#include "content/scenes/game_play/widget_helpers.h"
#include "content/ui_factory.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace hunt::content {

engine::GameObject* MakePanelBackdrop(engine::GameObject& root, const std::string& name, const std::string& title,
                                      float title_y) {
  auto* panel = MakeStretched(name, &root.transform());
  AddImage(panel, engine::palette::kScrim);
  // The card the panel's widgets sit on; the dimmed backdrop around it takes the taps.
  // Its height follows the screen's, as the widgets' anchors do.
  auto* card = MakeRect("Card", &panel->transform(), {0.5f, 0.5f}, {1320, 0});
  card->GetComponent<engine::RectTransform>()->SetAnchors({0.5f, 0.03f}, {0.5f, 0.97f});
  AddPanel(card)->raycastTarget = false;
  MakeLabel("Title", &panel->transform(), title, 56, {0.5f, title_y}, {800, 100});
  return panel;
}

}  // namespace hunt::content
