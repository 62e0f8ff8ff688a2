/*
 * Evaluates a keyed curve by holding the end values and blending inside the pair of keys around
 * the requested time.
 */
#include "hunting/character_motor/speed_curve.h"

#include <cmath>

namespace hunt {

float SpeedCurve::Evaluate(float time) const {
  if (keys.empty() || std::isnan(time)) return keys.empty() ? 0 : keys.front().value;
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  size_t i = 1;
  while (keys[i].time < time) ++i;
  const CurveKey& a = keys[i - 1];
  const CurveKey& b = keys[i];
  float span = b.time - a.time;
  if (span <= 0) return b.value;
  float t = (time - a.time) / span;
  float t2 = t * t, t3 = t2 * t;
  // Tangents are slopes per unit of time, hence the span factor. Flat keys (0, 1) and (90, 0) give
  // 0.5 at 45.
  float h00 = 2 * t3 - 3 * t2 + 1, h10 = t3 - 2 * t2 + t, h01 = -2 * t3 + 3 * t2, h11 = t3 - t2;
  return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

}  // namespace hunt
