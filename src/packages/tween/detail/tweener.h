#pragma once

#include <algorithm>
#include <functional>
#include <utility>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "packages/tween/detail/playable.h"

namespace tween::detail {

// A playable with an ease: what a single tween is, whatever its value type.
class EasedPlayable : public Playable {
 public:
  Ease ease = kDefaultEase;
};

// Unclamped, so that overshooting eases overshoot.
inline float Interpolate(float from, float to, float k) { return from + (to - from) * k; }
inline engine::Vector2 Interpolate(engine::Vector2 from, engine::Vector2 to, float k) {
  return {Interpolate(from.x, to.x, k), Interpolate(from.y, to.y, k)};
}
inline engine::Vector3 Interpolate(engine::Vector3 from, engine::Vector3 to, float k) {
  return {Interpolate(from.x, to.x, k), Interpolate(from.y, to.y, k), Interpolate(from.z, to.z, k)};
}

// One value moving from wherever it is when the tween starts to `to`. The getter and setter
// reach the value; `target`, when not null, is the object that holds it.
template <class V>
class Tweener final : public EasedPlayable {
 public:
  Tweener(std::function<V()> get, std::function<void(V)> set, V to, float duration, const engine::Object* target)
      : get_(std::move(get)),
        set_(std::move(set)),
        to_(to),
        duration_(std::max(0.0f, duration)),
        target_(target),
        has_target_(target != nullptr) {}

  double Duration() const override { return duration_; }
  bool TargetsAlive() const override { return LinkAlive() && (!has_target_ || target_); }

 protected:
  void Begin() override { from_ = get_(); }
  void Apply(double local) override {
    double t = duration_ > 0 ? local / duration_ : 1.0;
    // The end is exact, whatever rounding the interpolation would add.
    set_(t >= 1 ? to_ : Interpolate(from_, to_, Evaluate(ease, static_cast<float>(t))));
  }

 private:
  std::function<V()> get_;
  std::function<void(V)> set_;
  V from_{};
  V to_;
  double duration_;
  engine::Ref<const engine::Object> target_;
  bool has_target_;
};

}  // namespace tween::detail
