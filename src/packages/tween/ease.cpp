/*
 * Maps a tween's time fraction to an eased fraction with plain polynomials, keeping no state
 * between calls.
 */
#include "packages/tween/ease.h"

#include <algorithm>

namespace tween {
namespace {

// How far the Back eases swing past their ends (about 10 %).
constexpr float kBackSwing = 1.70158f;

float Cube(float x) { return x * x * x; }

}  // namespace

float Evaluate(Ease ease, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return t * (2 - t);
    case Ease::InOutQuad:
      return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    case Ease::InCubic:
      return Cube(t);
    case Ease::OutCubic:
      return 1 - Cube(1 - t);
    case Ease::InOutCubic:
      return t < 0.5f ? 4 * Cube(t) : 1 - 4 * Cube(1 - t);
    case Ease::InBack:
      return (kBackSwing + 1) * Cube(t) - kBackSwing * t * t;
    case Ease::OutBack: {
      float u = t - 1;
      // u runs from -1 to 0, so both terms vanish at t = 1 and leave exactly 1; t = 0 gives 1 -
      // 2.70158 + 1.70158, which is 0 up to rounding.
      return 1 + (kBackSwing + 1) * Cube(u) + kBackSwing * u * u;
    }
  }
  return t;
}

}  // namespace tween
