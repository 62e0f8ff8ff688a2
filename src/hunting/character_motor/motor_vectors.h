#pragma once

#include <algorithm>
#include <cmath>

#include "engine/core/math.h"

// The few vector operations the motor needs beyond the engine's.
namespace hunt::motor_vectors {

using engine::Vector3;

inline float SqrMagnitude(Vector3 v) { return Vector3::Dot(v, v); }
// Zero for a vector too short to have a direction; the motor's threshold is coarser than
// Vector3::Normalized's, so a near-still input has no direction.
inline Vector3 Normalized(Vector3 v) {
  float length = v.Magnitude();
  return length > 1e-5f ? v * (1 / length) : Vector3{};
}
inline Vector3 Project(Vector3 v, Vector3 onto) {
  float sqr = SqrMagnitude(onto);
  return sqr < 1e-12f ? Vector3{} : onto * (Vector3::Dot(v, onto) / sqr);
}
inline bool IsFinite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Spherical interpolation of direction and length, `t` clamped to [0, 1].
inline Vector3 Slerp(Vector3 a, Vector3 b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  float la = a.Magnitude(), lb = b.Magnitude();
  if (la < 1e-6f || lb < 1e-6f) return a + (b - a) * t;
  Vector3 ua = a * (1 / la), ub = b * (1 / lb);
  float angle = std::acos(std::clamp(Vector3::Dot(ua, ub), -1.0f, 1.0f));
  float length = la + (lb - la) * t;
  if (angle < 1e-4f) return Normalized(ua + (ub - ua) * t) * length;
  float s = std::sin(angle);
  Vector3 direction = ua * (std::sin((1 - t) * angle) / s) + ub * (std::sin(t * angle) / s);
  return direction * length;
}

}  // namespace hunt::motor_vectors
