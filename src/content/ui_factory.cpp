/*
 * Builds the screens' widgets in layers. MakeCanvas, MakeRect and MakeStretched create an object
 * and set its rectangle, the Add functions put components on an object the caller already has, and
 * MakeButton joins the two. Widgets drawn with generated sprites go through AddSprite, which also
 * decides on slicing. The builders keep no state between calls and return plain pointers, so a
 * caller can adjust the result further.
 */
#include "content/ui_factory.h"

#include <algorithm>

#include "content/procedural/button_looks.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/image.h"
#include "engine/ui/ratio_fitter.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

namespace hunt::content {
namespace {

constexpr int kBoldFrom = 44;
constexpr int kButtonFontSize = 30;
constexpr float kIconPadding = 18;

// The label and icon of a button that shows an icon: side by side on a wide button, the icon above
// the label on a squarish one, the icon alone when the look says so.
void PlaceIcon(engine::GameObject& button, engine::Text& label, const ButtonLook& look, engine::Vector2 size) {
  // The zero size is a placeholder; each of the three layouts below sets its own before returning.
  auto* icon_object = MakeRect("ButtonIcon", &button.transform(), {0.5f, 0.5f}, {0, 0});
  auto* icon = AddImage(icon_object, engine::palette::kText);
  icon->sprite = IconOf(*look.icon);
  icon->preserveAspect = true;
  // Keeps the icon out of pointer hits, so that the button's own image under it is what a tap
  // meets.
  icon->raycastTarget = false;
  auto* icon_rect = icon_object->GetComponent<engine::RectTransform>();
  auto* label_rect = label.GetComponent<engine::RectTransform>();
  if (look.iconOnly) {
    float side = std::min(size.x, size.y) * 0.5f;
    icon_rect->sizeDelta = {side, side};
    // The label stays in place with its text and is just made fully transparent.
    label.color.a = 0;
    return;
  }
  // Wide means at least 1.6 times as wide as high. On a 300x100 button the icon is 46 across and
  // centred 41 from the left edge, so it spans 18 to 64; the label then runs from 64 to 18 short
  // of the right edge.
  if (size.x >= size.y * 1.6f) {
    float side = size.y * 0.46f;
    icon_rect->SetAnchors({0, 0.5f}, {0, 0.5f});
    icon_rect->sizeDelta = {side, side};
    icon_rect->anchoredPosition = {kIconPadding + side / 2, 0};
    label_rect->SetOffsetMin({kIconPadding + side, 0});
    label_rect->SetOffsetMax({-kIconPadding, 0});
    return;
  }
  // The stacked layout measures from the top edge by shares of the height. On a 100x100 button the
  // icon is 42 across and centred 31 down, so it spans 10 to 52, and the label's area starts at
  // 56, which leaves a gap of 4.
  float side = size.y * 0.42f;
  icon_rect->SetAnchors({0.5f, 1}, {0.5f, 1});
  icon_rect->sizeDelta = {side, side};
  icon_rect->anchoredPosition = {0, -size.y * 0.1f - side / 2};
  label_rect->SetOffsetMax({0, -size.y * 0.56f});
  label.fontSize = std::min(label.fontSize, static_cast<int>(size.y * 0.22f));
}

}  // namespace

engine::GameObject* MakeCanvas(const std::string& name, int sorting_order) {
  auto* object = engine::GameObject::Create(name);
  auto* canvas = object->AddComponent<engine::Canvas>();
  canvas->sortingOrder = sorting_order;
  auto* scaler = object->AddComponent<engine::CanvasScaler>();
  scaler->referenceResolution = engine::Canvas::kDefaultReferenceResolution;
  auto* rect = object->AddComponent<engine::RectTransform>();
  rect->anchorMin = {0, 0};
  rect->anchorMax = {1, 1};
  return object;
}

engine::GameObject* MakeRect(const std::string& name, engine::Transform* parent, engine::Vector2 anchor,
                             engine::Vector2 size, engine::Vector2 offset) {
  auto* object = engine::GameObject::Create(name, parent);
  auto* rect = object->AddComponent<engine::RectTransform>();
  // With both anchors on one point the parent's size adds nothing, so sizeDelta is the rectangle's
  // actual size and the offset is measured from that point.
  rect->anchorMin = anchor;
  rect->anchorMax = anchor;
  rect->sizeDelta = size;
  rect->anchoredPosition = offset;
  return object;
}

engine::GameObject* MakeStretched(const std::string& name, engine::Transform* parent) {
  auto* object = engine::GameObject::Create(name, parent);
  auto* rect = object->AddComponent<engine::RectTransform>();
  rect->anchorMin = {0, 0};
  rect->anchorMax = {1, 1};
  // With the anchors on the parent's corners, sizeDelta is the difference from the parent's size,
  // so zero makes the child match it exactly, also when the parent is resized.
  rect->sizeDelta = {0, 0};
  return object;
}

engine::Text* AddText(engine::GameObject* object, const std::string& text, int font_size, engine::Color color) {
  auto* label = object->AddComponent<engine::Text>();
  label->text = text;
  label->fontSize = font_size;
  label->color = color;
  // Text often lies over something that can be tapped, such as a button's image, and must not take
  // the pointer from it.
  label->raycastTarget = false;
  if (font_size >= kBoldFrom) label->fontStyle = engine::FontStyle::Bold;
  return label;
}

engine::Image* AddImage(engine::GameObject* object, engine::Color color) {
  auto* image = object->AddComponent<engine::Image>();
  image->color = color;
  return image;
}

engine::Image* AddSprite(engine::GameObject* object, UiSprite sprite, engine::Color color) {
  auto* image = AddImage(object, color);
  image->sprite = SpriteOf(sprite);
  // Slicing stretches the middle and keeps the border's corners in shape at any size; a sprite
  // without a border keeps the image's default type. SpriteOf has to return a sprite here, since
  // it is read at once.
  if (image->sprite->border.any()) image->type = engine::Image::Type::Sliced;
  return image;
}

engine::Image* AddPanel(engine::GameObject* object, engine::Color color) {
  return AddSprite(object, UiSprite::Panel, color);
}

engine::RawImage* AddRawImage(engine::GameObject* object) { return object->AddComponent<engine::RawImage>(); }

engine::Slider* AddSlider(engine::GameObject* object) {
  // The track is the image on the object itself, while the fill and the handle are handed to the
  // slider as sprites and colours.
  AddSprite(object, UiSprite::Pill, engine::palette::kSurfaceRaised);
  auto* slider = object->AddComponent<engine::Slider>();
  slider->fillSprite = SpriteOf(UiSprite::Pill);
  slider->fillColor = engine::palette::kAccent;
  slider->handleSprite = SpriteOf(UiSprite::Disc);
  slider->handleColor = engine::palette::kText;
  return slider;
}

engine::Dropdown* AddDropdown(engine::GameObject* object) {
  AddSprite(object, UiSprite::Button, engine::palette::kSurfaceRaised);
  auto* dropdown = object->AddComponent<engine::Dropdown>();
  dropdown->captionColor = engine::palette::kText;
  dropdown->listColor = engine::palette::kSurface;
  dropdown->itemHighlightColor = engine::palette::kMoss;
  return dropdown;
}

engine::Image* AddBackdrop(engine::GameObject* object) {
  auto* image = AddSprite(object, UiSprite::Backdrop, engine::Color::white());
  const auto& sprite = *image->sprite;
  auto* fitter = object->AddComponent<engine::AspectRatioFitter>();
  // Enveloping keeps the sprite's proportions and lets it overflow the parent on one axis instead
  // of leaving bars. A 2:1 sprite over a 1920x1080 parent would become 2160x1080.
  fitter->aspectMode = engine::AspectRatioFitter::AspectMode::EnvelopeParent;
  fitter->aspectRatio = static_cast<float>(sprite.width) / static_cast<float>(sprite.height);
  return image;
}

engine::Button* MakeButton(const std::string& name, engine::Transform* parent, const std::string& label,
                           engine::Vector2 anchor, engine::Vector2 size, std::function<void()> on_click) {
  ButtonLook look = ButtonLookFor(name);
  auto* object = MakeRect(name, parent, anchor, size);
  AddSprite(object, UiSprite::Button, look.fill);
  auto* button = object->AddComponent<engine::Button>();
  button->colors.highlightedColor = {1.12f, 1.12f, 1.12f, 1};
  button->colors.pressedColor = {0.8f, 0.8f, 0.8f, 1};
  button->colors.disabledColor = {0.55f, 0.55f, 0.55f, 0.6f};
  button->onClick.Add(std::move(on_click));
  auto* text = MakeStretched("Text", &object->transform());
  auto* caption = AddText(text, label, look.largeLabel ? 64 : kButtonFontSize);
  // Set here because the usual caption size of 30 is below kBoldFrom, so AddText alone would leave
  // it plain.
  caption->fontStyle = engine::FontStyle::Bold;
  caption->alignment = engine::TextAnchor::MiddleCenter;
  caption->bestFit = true;
  // A long caption may shrink as far as 14, and a short one never grows past the size it was
  // given, 30 or 64.
  caption->resizeTextMinSize = 14;
  caption->resizeTextMaxSize = caption->fontSize;
  // Comes last because PlaceIcon moves the edges of the caption's rectangle, which must already be
  // stretched over the button. The test matters too, as PlaceIcon reads look.icon without checking
  // it.
  if (look.icon) PlaceIcon(*object, *caption, look, size);
  return button;
}

}  // namespace hunt::content
