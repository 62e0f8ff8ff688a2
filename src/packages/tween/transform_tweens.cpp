/*
 * Builds each transform tween from a getter and a setter for one property, handed to MakeTween
 * with the end value and duration. The whole-vector and single-axis forms differ in what that pair
 * touches.
 */
#include "packages/tween/transform_tweens.h"

#include "engine/core/game_object.h"
#include "packages/tween/detail/make_tween.h"

namespace tween {
namespace {

using engine::Transform;
using engine::Vector3;

}  // namespace

Tween MoveLocal(Transform& transform, Vector3 to, float duration) {
  return detail::MakeTween<Transform, Vector3>(
      transform, [](Transform& t) { return t.localPosition; }, [](Transform& t, Vector3 p) { t.localPosition = p; }, to,
      duration);
}

// Sets x alone, so it can run beside a MoveLocalY on the same transform; MoveLocal would overwrite
// both.
Tween MoveLocalX(Transform& transform, float to, float duration) {
  return detail::MakeTween<Transform, float>(
      transform, [](Transform& t) { return t.localPosition.x; }, [](Transform& t, float x) { t.localPosition.x = x; },
      to, duration);
}

Tween MoveLocalY(Transform& transform, float to, float duration) {
  return detail::MakeTween<Transform, float>(
      transform, [](Transform& t) { return t.localPosition.y; }, [](Transform& t, float y) { t.localPosition.y = y; },
      to, duration);
}

Tween Scale(Transform& transform, Vector3 to, float duration) {
  return detail::MakeTween<Transform, Vector3>(
      transform, [](Transform& t) { return t.localScale; }, [](Transform& t, Vector3 s) { t.localScale = s; }, to,
      duration);
}

// The Vector3 argument picks the overload above. Axes are interpolated apart: from {1, 2, 4} to 2,
// an eased fraction of 0.5 shows {1.5, 2, 3}.
Tween Scale(Transform& transform, float to, float duration) { return Scale(transform, Vector3{to, to, to}, duration); }

}  // namespace tween
