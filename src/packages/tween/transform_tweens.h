#pragma once

#include "engine/core/math.h"
#include "packages/tween/tween.h"

namespace engine {
class Transform;
}

namespace tween {

// Transform tweens, in the parent's space. Each starts from the value when the tween starts and
// ends quietly if the transform's object is destroyed.

Tween MoveLocal(engine::Transform& transform, engine::Vector3 to, float duration);
Tween MoveLocalX(engine::Transform& transform, float to, float duration);
Tween MoveLocalY(engine::Transform& transform, float to, float duration);

Tween Scale(engine::Transform& transform, engine::Vector3 to, float duration);
// The same factor on every axis.
Tween Scale(engine::Transform& transform, float to, float duration);

}  // namespace tween
