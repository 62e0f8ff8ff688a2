#include "content/panels/panel_backdrop.h"

#include "content/scenes/game_play/widget_helpers.h"
#include "content/ui_factory.h"

namespace hunt::content {

engine::GameObject* MakePanelBackdrop(engine::GameObject& root, const std::string& name, const std::string& title,
                                      float title_y) {
  auto* panel = MakeStretched(name, &root.transform());
  AddImage(panel, {0.03f, 0.05f, 0.03f, 0.95f});
  MakeLabel("Title", &panel->transform(), title, 56, {0.5f, title_y}, {800, 100});
  return panel;
}

}  // namespace hunt::content
