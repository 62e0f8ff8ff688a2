#pragma once

#include <string>

#include "content/ui_factory.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace hunt::content {

// Small builders shared by the three menu scenes.

// A button named after the operation of `screen` it calls; nothing once the screen is gone.
template <class Screen>
engine::Button* MakeScreenButton(const std::string& operation_name, void (Screen::*operation)(),
                                 engine::Transform* parent, const std::string& label, engine::Vector2 anchor,
                                 engine::Vector2 size, engine::Ref<Screen> screen) {
  auto* button = MakeButton(operation_name, parent, label, anchor, size, [screen, operation] {
    if (auto* target = screen.Get()) (target->*operation)();
  });
  if (auto* text = button->gameObject().template GetComponentInChildren<engine::Text>(true)) {
    text->alignment = engine::TextAnchor::MiddleCenter;
  }
  return button;
}

// A centred label filling a rect of its own.
engine::Text* MakeMenuLabel(const std::string& name, engine::Transform* parent, const std::string& text, int font_size,
                            engine::Vector2 anchor, engine::Vector2 size);

// The full-screen background and the title every menu screen shows, at height `title_y` (0..1);
// returns the canvas.
engine::GameObject* MakeMenuCanvas(const std::string& title, float title_y = 0.88f);

}  // namespace hunt::content
