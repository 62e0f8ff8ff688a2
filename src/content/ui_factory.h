#pragma once

#include <functional>
#include <string>

#include "content/procedural/ui_sprites.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/render/palette.h"

namespace engine {
class Button;
class Dropdown;
class Image;
class Slider;
class RawImage;
class Text;
}  // namespace engine

namespace hunt::content {

// Small builders for the screens' widgets, so scene files read like the layout they make. Their
// looks come from the one palette (engine/render/palette.h) and the generated sprites.

// A root object with a Canvas drawn at `sorting_order`, stretched over the screen and scaled with
// it from 1920x1080 (so anchors spread on other aspect ratios).
engine::GameObject* MakeCanvas(const std::string& name, int sorting_order = 0);

// A child rectangle anchored at `anchor` (0..1 in both axes) with a size in canvas pixels.
engine::GameObject* MakeRect(const std::string& name, engine::Transform* parent, engine::Vector2 anchor,
                             engine::Vector2 size, engine::Vector2 offset = {});
// A child rectangle that covers its parent.
engine::GameObject* MakeStretched(const std::string& name, engine::Transform* parent);

// A label in the game's font; sizes from 44 up are set bold, as titles.
engine::Text* AddText(engine::GameObject* object, const std::string& text, int font_size,
                      engine::Color color = engine::palette::kText);
engine::Image* AddImage(engine::GameObject* object, engine::Color color);
// An image of a generated sprite in `color`, sliced when the sprite has a border.
engine::Image* AddSprite(engine::GameObject* object, UiSprite sprite, engine::Color color);
// A rounded panel (engine/render/palette.h's surface unless told otherwise).
engine::Image* AddPanel(engine::GameObject* object, engine::Color color = engine::palette::kSurface);
engine::RawImage* AddRawImage(engine::GameObject* object);
// A slider on `object`: a pill track, an orange fill and a round handle.
engine::Slider* AddSlider(engine::GameObject* object);
// A dropdown on `object`: a raised rounded field; its open list in the panel colours.
engine::Dropdown* AddDropdown(engine::GameObject* object);
// The menus' forest backdrop, covering its parent whatever the screen's shape.
engine::Image* AddBackdrop(engine::GameObject* object);

// A button with a label child; `on_click` runs on every accepted tap. Its colour and icon follow
// its name (content/procedural/button_looks.h); an icon is a "ButtonIcon" child after the label.
engine::Button* MakeButton(const std::string& name, engine::Transform* parent, const std::string& label,
                           engine::Vector2 anchor, engine::Vector2 size, std::function<void()> on_click);

}  // namespace hunt::content
