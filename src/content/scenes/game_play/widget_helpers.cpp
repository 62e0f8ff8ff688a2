/*
 * Small builders that give gameplay widgets the same centred text and tie buttons to controller
 * operations. A button's click goes through a listener that holds a reference to the controller
 * and a pointer to one of its methods.
 */
#include "content/scenes/game_play/widget_helpers.h"

#include "content/ui_factory.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "flow/qnt_game_controller.h"

namespace hunt::content {

std::function<void()> CallController(engine::Ref<QNT_GameController> controller, ControllerOperation operation) {
  return [controller, operation] {
    // The reference is resolved at each click, not when the listener is made, so the button may
    // outlive the controller.
    if (auto* target = controller.Get()) (target->*operation)();
  };
}

engine::Button* MakeControllerButton(const std::string& operation_name, ControllerOperation operation,
                                     engine::Transform* parent, const std::string& label, engine::Vector2 anchor,
                                     engine::Vector2 size, engine::Ref<QNT_GameController> controller) {
  auto* button = MakeButton(operation_name, parent, label, anchor, size, CallController(controller, operation));
  // The text is looked up below the button, and a button without one is returned unchanged.
  if (auto* text = button->gameObject().GetComponentInChildren<engine::Text>(true)) {
    text->alignment = engine::TextAnchor::MiddleCenter;
  }
  return button;
}

engine::GameObject* MakeLabel(const std::string& name, engine::Transform* parent, const std::string& text,
                              int font_size, engine::Vector2 anchor, engine::Vector2 size) {
  auto* object = MakeRect(name, parent, anchor, size);
  AddText(object, text, font_size)->alignment = engine::TextAnchor::MiddleCenter;
  return object;
}

}  // namespace hunt::content
