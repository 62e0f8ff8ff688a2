#pragma once

#include <functional>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/math.h"

namespace engine {
class Button;
class Image;
class RawImage;
class Text;
}  // namespace engine

namespace hunt::content {

// Small builders for the screens' widgets, so scene files read like the layout they make.

// A root object with a Canvas drawn at `sorting_order`, stretched over the screen.
engine::GameObject* MakeCanvas(const std::string& name, int sorting_order = 0);

// A child rectangle anchored at `anchor` (0..1 in both axes) with a size in canvas pixels.
engine::GameObject* MakeRect(const std::string& name, engine::Transform* parent, engine::Vector2 anchor,
                             engine::Vector2 size, engine::Vector2 offset = {});
// A child rectangle that covers its parent.
engine::GameObject* MakeStretched(const std::string& name, engine::Transform* parent);

engine::Text* AddText(engine::GameObject* object, const std::string& text, int font_size,
                      engine::Color color = engine::Color::white());
engine::Image* AddImage(engine::GameObject* object, engine::Color color);
engine::RawImage* AddRawImage(engine::GameObject* object);

// A button with a label child; `on_click` runs on every accepted tap.
engine::Button* MakeButton(const std::string& name, engine::Transform* parent, const std::string& label,
                           engine::Vector2 anchor, engine::Vector2 size, std::function<void()> on_click);

}  // namespace hunt::content
