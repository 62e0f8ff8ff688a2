/*
 * Builds clips and reads their channels at a given time. Both Sample overloads use Bracket to find
 * the key at or before the time and the fraction toward the next, then interpolate linearly, with
 * rotations normalized afterwards.
 */
#include "engine/animation/animation_clip.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// The pair of keys around `time` and the fraction between them.
template <class T>
const Keyframe<T>* Bracket(const std::vector<Keyframe<T>>& keys, float time, float& fraction) {
  // A fraction of 0 tells callers to use the returned key alone. That covers times outside the
  // keys, where there may be no following key to read.
  fraction = 0;
  if (time <= keys.front().time) return &keys.front();
  if (time >= keys.back().time) return &keys.back();
  // The time is now strictly between the first and last keys, so `next` has a key before it and is
  // never the end.
  auto next =
      std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Keyframe<T>& key) { return t < key.time; });
  auto before = next - 1;
  float span = next->time - before->time;
  fraction = span > 0 ? (time - before->time) / span : 0;
  return &*before;
}

}  // namespace

TransformCurves& AnimationClip::Curves(std::string_view path) {
  for (auto& curve : curves) {
    if (curve.path == path) return curve;
  }
  // Adding a path can move the vector's elements, so references returned earlier may no longer
  // hold.
  curves.push_back({std::string(path), {}, {}, {}});
  return curves.back();
}

void AnimationClip::AddEvent(float time, std::string functionName, MessageArg argument) {
  events.push_back({time, std::move(functionName), std::move(argument)});
}

Vector3 Sample(const std::vector<Keyframe<Vector3>>& keys, float time) {
  float t = 0;
  const auto* key = Bracket(keys, time, t);
  if (t == 0) return key->value;
  Vector3 a = key->value, b = (key + 1)->value;
  return a + (b - a) * t;
}

Quaternion Sample(const std::vector<Keyframe<Quaternion>>& keys, float time) {
  float t = 0;
  const auto* key = Bracket(keys, time, t);
  if (t == 0) return key->value;
  Quaternion a = key->value, b = (key + 1)->value;
  float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  // q and -q are the same rotation; flipping b avoids turning the long way round.
  float sign = dot < 0 ? -1.0f : 1.0f;  // the shorter arc
  Quaternion q{a.x + (sign * b.x - a.x) * t, a.y + (sign * b.y - a.y) * t, a.z + (sign * b.z - a.z) * t,
               a.w + (sign * b.w - a.w) * t};
  float length = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
  return length > 0 ? Quaternion{q.x / length, q.y / length, q.z / length, q.w / length} : a;
}

}  // namespace engine
