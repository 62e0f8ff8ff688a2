/*
 * Value types for vectors, rotations, colours and rectangles, held in floats with no shared state.
 * The quaternion code builds on the vectors: turning a vector uses Cross, and Euler multiplies
 * three single-axis rotations that EulerAngles takes apart into degrees again. Equality compares
 * member by member with no tolerance, so two results that differ only by rounding are unequal.
 */
#pragma once

#include <cmath>

namespace engine {

struct Vector2 {
  float x = 0, y = 0;
  Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
  Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
  Vector2 operator*(float s) const { return {x * s, y * s}; }
  bool operator==(const Vector2&) const = default;
};

struct Vector3 {
  float x = 0, y = 0, z = 0;
  Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
  Vector3 operator-() const { return {-x, -y, -z}; }
  Vector3& operator+=(Vector3 o) { return *this = *this + o; }
  bool operator==(const Vector3&) const = default;
  float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
  static Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
  static float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  // Order matters: x cross y, (1, 0, 0) and (0, 1, 0), gives (0, 0, 1); swapping the arguments
  // negates it.
  static Vector3 Cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  // Zero for a vector too short to have a direction.
  static Vector3 Normalized(Vector3 v) {
    float length = v.Magnitude();
    // A NaN length fails this comparison too, so it also gives zero.
    return length > 1e-9f ? v * (1 / length) : Vector3{};
  }
  static constexpr Vector3 zero() { return {0, 0, 0}; }
  static constexpr Vector3 one() { return {1, 1, 1}; }
};

struct Quaternion {
  float x = 0, y = 0, z = 0, w = 1;
  static constexpr Quaternion identity() { return {0, 0, 0, 1}; }
  // In a * b the right factor turns a vector first, then the left one.
  Quaternion operator*(Quaternion q) const {
    return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y - x * q.z + y * q.w + z * q.x,
            w * q.z + x * q.y - y * q.x + z * q.w, w * q.w - x * q.x - y * q.y - z * q.z};
  }
  Vector3 operator*(Vector3 v) const {
    // v' = q v q^-1, expanded.
    Vector3 u{x, y, z};
    // A quarter turn about y is (0, 0.707, 0, 0.707). For v = (0, 0, 1), t is (1.414, 0, 0), t * w
    // is (1, 0, 0) and the last cross is (0, 0, -1), so the sum is (1, 0, 0).
    Vector3 t = Vector3::Cross(u, v) * 2.0f;
    return v + t * w + Vector3::Cross(u, t);
  }
  // The conjugate, which equals the inverse only for a quaternion of unit length.
  Quaternion Inverse() const { return {-x, -y, -z, w}; }
  bool operator==(const Quaternion&) const = default;
  // Degrees, applied z then x then y, as the engine's editor shows them.
  static Quaternion Euler(float x_deg, float y_deg, float z_deg);
  Vector3 EulerAngles() const;
};

inline Quaternion Quaternion::Euler(float x_deg, float y_deg, float z_deg) {
  // Degrees to radians, halved, because a quaternion holds the sine and cosine of half the angle.
  constexpr float kHalfRad = 3.14159265358979f / 360.0f;
  auto axis = [](float angle, float ax, float ay, float az) {
    float s = std::sin(angle), c = std::cos(angle);
    return Quaternion{ax * s, ay * s, az * s, c};
  };
  return axis(y_deg * kHalfRad, 0, 1, 0) * axis(x_deg * kHalfRad, 1, 0, 0) * axis(z_deg * kHalfRad, 0, 0, 1);
}

inline Vector3 Quaternion::EulerAngles() const {
  constexpr float kDeg = 180.0f / 3.14159265358979f;
  float sinx = 2 * (w * x - y * z);
  // Rounding can push the sine just past 1, where asin would return NaN, so it is held at 90
  // degrees with its sign.
  float ex = std::abs(sinx) >= 1 ? std::copysign(90.0f, sinx) : std::asin(sinx) * kDeg;
  float ey = std::atan2(2 * (w * y + x * z), 1 - 2 * (x * x + y * y)) * kDeg;
  float ez = std::atan2(2 * (w * z + x * y), 1 - 2 * (x * x + z * z)) * kDeg;
  // asin and atan2 give signed angles; -90 is reported as 270.
  auto wrap = [](float a) { return a < 0 ? a + 360.0f : a; };
  return {wrap(ex), wrap(ey), wrap(ez)};
}

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  bool operator==(const Color&) const = default;
  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color red() { return {1, 0, 0, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }
};

// Contains counts the edges in, Overlaps does not: a 10 by 10 rect at the origin contains (10, 10)
// but does not overlap a rect starting at x = 10.
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  bool Contains(Vector2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
  bool Overlaps(const Rect& o) const {
    return x < o.x + o.width && o.x < x + width && y < o.y + o.height && o.y < y + height;
  }
};

// No NaN or infinite part.
inline bool Finite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
inline bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Never extrapolates: Lerp(2, 6, 1.5) clamps t to 1 and gives 6.
inline float Lerp(float a, float b, float t) {
  t = t < 0 ? 0 : (t > 1 ? 1 : t);
  return a + (b - a) * t;
}

}  // namespace engine
