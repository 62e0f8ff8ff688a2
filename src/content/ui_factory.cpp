#include "content/ui_factory.h"

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace hunt::content {

engine::GameObject* MakeCanvas(const std::string& name, int sorting_order) {
  auto* object = engine::GameObject::Create(name);
  auto* canvas = object->AddComponent<engine::Canvas>();
  canvas->sortingOrder = sorting_order;
  auto* rect = object->AddComponent<engine::RectTransform>();
  rect->anchorMin = {0, 0};
  rect->anchorMax = {1, 1};
  return object;
}

engine::GameObject* MakeRect(const std::string& name, engine::Transform* parent, engine::Vector2 anchor,
                             engine::Vector2 size, engine::Vector2 offset) {
  auto* object = engine::GameObject::Create(name, parent);
  auto* rect = object->AddComponent<engine::RectTransform>();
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
  rect->sizeDelta = {0, 0};
  return object;
}

engine::Text* AddText(engine::GameObject* object, const std::string& text, int font_size, engine::Color color) {
  auto* label = object->AddComponent<engine::Text>();
  label->text = text;
  label->fontSize = font_size;
  label->color = color;
  label->raycastTarget = false;
  return label;
}

engine::Image* AddImage(engine::GameObject* object, engine::Color color) {
  auto* image = object->AddComponent<engine::Image>();
  image->color = color;
  return image;
}

engine::RawImage* AddRawImage(engine::GameObject* object) { return object->AddComponent<engine::RawImage>(); }

engine::Button* MakeButton(const std::string& name, engine::Transform* parent, const std::string& label,
                           engine::Vector2 anchor, engine::Vector2 size, std::function<void()> on_click) {
  auto* object = MakeRect(name, parent, anchor, size);
  AddImage(object, {0.15f, 0.2f, 0.15f, 0.9f});
  auto* button = object->AddComponent<engine::Button>();
  button->onClick.Add(std::move(on_click));
  auto* text = MakeStretched("Text", &object->transform());
  AddText(text, label, 28);
  return button;
}

}  // namespace hunt::content
