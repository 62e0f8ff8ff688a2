/*
 * Wraps the general label and canvas helpers for the menu screens, handing back the Text component
 * itself or a canvas that already has its backdrop and title.
 */
#include "content/scenes/menus/menu_widgets.h"

#include "content/scenes/game_play/widget_helpers.h"

namespace hunt::content {

engine::Text* MakeMenuLabel(const std::string& name, engine::Transform* parent, const std::string& text, int font_size,
                            engine::Vector2 anchor, engine::Vector2 size) {
  return MakeLabel(name, parent, text, font_size, anchor, size)->GetComponent<engine::Text>();
}

engine::GameObject* MakeMenuCanvas(const std::string& title, float title_y) {
  auto* canvas = MakeCanvas("Canvas");
  // The backdrop goes in before the title and the callers' widgets, so it stays behind them.
  AddBackdrop(MakeStretched("Background", &canvas->transform()));
  MakeMenuLabel("Title", &canvas->transform(), title, 72, {0.5f, title_y}, {1200, 120});
  return canvas;
}

}  // namespace hunt::content
