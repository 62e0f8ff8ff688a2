#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine {
class GameObject;
}

namespace hunt::app::autoplay {

// What the bot sees of the user interface, read as a person reads a screen: which buttons are
// drawn where a tap would reach them, and the texts shown. Reads only; changes nothing.

struct SeenButton {
  engine::GameObject* object = nullptr;  // valid for this frame only
  std::string path;
  engine::Vector2 pixel;  // the button's centre, window pixels from the top left
};

// The buttons a tap at their centre would press now, in hierarchy order.
std::vector<SeenButton> TappableButtons();

// The first tappable button whose path ends with `suffix` ("LoadNextLevel",
// "LevelComplete/LoadNextLevel"), matched at a "/" boundary.
std::optional<SeenButton> FindTappable(const std::vector<SeenButton>& buttons, std::string_view suffix);

// The centre of a widget in window pixels, from the top left.
engine::Vector2 PixelOf(const engine::GameObject& widget);

// The text of the active Text widget at `path`, empty when none is shown.
std::string ShownText(std::string_view path);

}  // namespace hunt::app::autoplay
