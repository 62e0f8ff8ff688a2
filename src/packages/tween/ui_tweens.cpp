/*
 * Builds widget tweens from getter and setter pairs, and types text by tweening a fraction. The
 * fades and moves read and write one widget property. TypeText instead works out beforehand where
 * each code point ends, then turns every fraction it is given into a prefix of the full string.
 * Its setter shares ownership of the string and the ends, so they last as long as the setter does.
 */
#include "packages/tween/ui_tweens.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "packages/tween/detail/make_tween.h"

namespace tween {
namespace {

using engine::CanvasGroup;
using engine::Graphic;
using engine::RectTransform;
using engine::Vector2;

// Byte offsets where each UTF-8 code point of `text` ends; a stray continuation byte stays
// with the code point before it.
std::vector<size_t> CodePointEnds(const std::string& text) {
  std::vector<size_t> ends;
  // Starts at 1 because an end is the index just after a code point's last byte; empty text skips
  // the loop and has no ends.
  for (size_t i = 1; i <= text.size(); ++i) {
    // Bytes of the form 10xxxxxx continue a code point. The bytes C3 A9 21, two characters, give
    // the ends 2 and 3.
    bool boundary = i == text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
    if (boundary) ends.push_back(i);
  }
  return ends;
}

}  // namespace

Tween Fade(CanvasGroup& group, float to, float duration) {
  return detail::MakeTween<CanvasGroup, float>(
      group, [](CanvasGroup& g) { return g.alpha; }, [](CanvasGroup& g, float a) { g.alpha = a; }, to, duration);
}

Tween Fade(Graphic& graphic, float to, float duration) {
  return detail::MakeTween<Graphic, float>(
      graphic, [](Graphic& g) { return g.color.a; }, [](Graphic& g, float a) { g.color.a = a; }, to, duration);
}

Tween MoveAnchored(RectTransform& rect, Vector2 to, float duration) {
  return detail::MakeTween<RectTransform, Vector2>(
      rect, [](RectTransform& r) { return r.anchoredPosition; },
      [](RectTransform& r, Vector2 p) { r.anchoredPosition = p; }, to, duration);
}

Tween MoveAnchoredX(RectTransform& rect, float to, float duration) {
  return detail::MakeTween<RectTransform, float>(
      rect, [](RectTransform& r) { return r.anchoredPosition.x; },
      [](RectTransform& r, float x) { r.anchoredPosition.x = x; }, to, duration);
}

Tween MoveAnchoredY(RectTransform& rect, float to, float duration) {
  return detail::MakeTween<RectTransform, float>(
      rect, [](RectTransform& r) { return r.anchoredPosition.y; },
      [](RectTransform& r, float y) { r.anchoredPosition.y = y; }, to, duration);
}

Tween TypeText(engine::Text& label, std::string text, float duration) {
  // The tweened value is the typed fraction, 0 to 1.
  auto ends = std::make_shared<const std::vector<size_t>>(CodePointEnds(text));
  // The ends must be taken from `text` before this move.
  auto full = std::make_shared<const std::string>(std::move(text));
  auto tween = detail::MakeTween<engine::Text, float>(
      label, [](engine::Text&) { return 0.0f; },
      [ends, full](engine::Text& t, float fraction) {
        // The Back eases leave 0 to 1; without the clamp the index below could fall outside
        // `ends`.
        float count = std::clamp(fraction, 0.0f, 1.0f) * static_cast<float>(ends->size());
        // Rounds to the nearest count: 5 code points at 0.5 give 2.5, so 3 are shown, up to
        // ends[2].
        auto shown = static_cast<size_t>(std::lround(count));
        t.text = full->substr(0, shown > 0 ? (*ends)[shown - 1] : 0);
      },
      1.0f, duration);
  return tween.SetEase(Ease::Linear);
}

}  // namespace tween
