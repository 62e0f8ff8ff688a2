/*
 * Reads the live widgets for the bot: which buttons a tap would reach, where they are in the
 * window, and what a text says. TappableButtons takes a snapshot with paths and pixels, which
 * FindTappable then searches without touching the scene again. The snapshot holds raw object
 * pointers, so it must be taken anew each frame.
 */
#include "app/autoplay/screen_eyes.h"

#include "engine/core/game_object.h"
#include "engine/core/screen.h"
#include "engine/core/world.h"
#include "engine/input/pointer_taps.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/pointer.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace hunt::app::autoplay {

engine::Vector2 PixelOf(const engine::GameObject& widget) {
  engine::Rect rect = engine::ScreenRectOf(widget);
  engine::Vector2 size = engine::CanvasSpaceOf(engine::RootCanvasOf(widget)).size;
  // The centre becomes a fraction of the canvas, then of the window, with y turned over. On a 1000
  // by 500 canvas, a centre at (250, 400) in a 2000 by 1000 window gives (500, 200).
  float x = (rect.x + rect.width / 2) / size.x;
  float y = (rect.y + rect.height / 2) / size.y;
  return {x * static_cast<float>(engine::Screen::width()), (1 - y) * static_cast<float>(engine::Screen::height())};
}

std::vector<SeenButton> TappableButtons() {
  std::vector<SeenButton> seen;
  for (engine::Button* button : engine::FindObjectsOfType<engine::Button>()) {
    engine::GameObject& object = button->gameObject();
    if (engine::CheckClick(&object) != engine::ClickResult::Ok) continue;
    engine::Vector2 pixel = PixelOf(object);
    // What the pointer would meet there: the button itself, not a panel over it.
    if (engine::input::SelectableAtScreen(pixel) != &object) continue;
    seen.push_back({&object, object.Path(), pixel});
  }
  return seen;
}

std::optional<SeenButton> FindTappable(const std::vector<SeenButton>& buttons, std::string_view suffix) {
  for (const SeenButton& button : buttons) {
    std::string_view path = button.path;
    // The length is compared first, because the unsigned subtraction would wrap round for a path
    // shorter than the suffix.
    if (path.size() < suffix.size() || path.substr(path.size() - suffix.size()) != suffix) continue;
    if (path.size() == suffix.size() || path[path.size() - suffix.size() - 1] == '/') return button;
  }
  return std::nullopt;
}

std::string ShownText(std::string_view path) {
  engine::GameObject* object = engine::GameObject::Find(path);
  auto* text = object ? object->GetComponent<engine::Text>() : nullptr;
  // A missing object, one without a Text and a disabled Text all read as empty.
  return text && text->isActiveAndEnabled() ? text->text : std::string();
}

}  // namespace hunt::app::autoplay
