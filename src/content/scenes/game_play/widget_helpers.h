#pragma once

#include <functional>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {
class Button;
}

namespace hunt {
class QNT_GameController;
}

namespace hunt::content {

// Small builders shared by the gameplay interface's files.

using ControllerOperation = void (QNT_GameController::*)();

// A click listener calling `operation` on the controller; nothing once the controller is gone.
std::function<void()> CallController(engine::Ref<QNT_GameController> controller, ControllerOperation operation);

// A button named after the operation it calls (design rule: scenarios find buttons by operation).
engine::Button* MakeControllerButton(const std::string& operation_name, ControllerOperation operation,
                                     engine::Transform* parent, const std::string& label, engine::Vector2 anchor,
                                     engine::Vector2 size, engine::Ref<QNT_GameController> controller);

// A label centred in its rect.
engine::GameObject* MakeLabel(const std::string& name, engine::Transform* parent, const std::string& text,
                              int font_size, engine::Vector2 anchor, engine::Vector2 size);

}  // namespace hunt::content
