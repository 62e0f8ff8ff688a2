#pragma once

#include <string>

#include "engine/core/math.h"
#include "packages/tween/tween.h"

namespace engine {
class CanvasGroup;
class Graphic;
class RectTransform;
class Text;
}  // namespace engine

namespace tween {

// Widget tweens. Each starts from the widget's value when the tween starts, holds its widget by
// Ref, and ends quietly if the widget is destroyed.

// The group's alpha (the opacity of its whole subtree).
Tween Fade(engine::CanvasGroup& group, float to, float duration);
// The alpha of a text's or image's colour; red, green and blue stay as they are.
Tween Fade(engine::Graphic& graphic, float to, float duration);

// The anchored position, or one of its coordinates.
Tween MoveAnchored(engine::RectTransform& rect, engine::Vector2 to, float duration);
Tween MoveAnchoredX(engine::RectTransform& rect, float to, float duration);
Tween MoveAnchoredY(engine::RectTransform& rect, float to, float duration);

// Types `text` in: the label shows its first n characters, n growing from none to all over
// the duration, at a steady pace unless another ease is set. Characters are UTF-8 code points,
// never split.
Tween TypeText(engine::Text& label, std::string text, float duration);

}  // namespace tween
