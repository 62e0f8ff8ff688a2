/*
 * Moves a platform between two points in the physics step, with waited_ counting the rest and
 * towards_b_ choosing the end. Start places it at PointA, where it rests before its first trip.
 */
#include "hunting/moving_platform.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"

namespace hunt {

void MovingPlatform::Start() { transform().SetPosition(PointA); }

void MovingPlatform::FixedUpdate() {
  if (!std::isfinite(Speed) || Speed <= 0) return;
  float step = engine::Time::fixedDeltaTime();
  if (waited_ < WaitTime) {
    waited_ += step;
    return;
  }
  engine::Vector3 target = towards_b_ ? PointB : PointA;
  engine::Vector3 here = transform().position();
  engine::Vector3 left = target - here;
  float distance = left.Magnitude();
  float travel = Speed * step;
  // Landing exactly on the target prevents overshoot, and a distance of 0 never reaches the
  // division below. At Speed 2 and a 0.02 s step, the last 0.04 is covered here.
  if (distance <= travel) {
    transform().SetPosition(target);
    towards_b_ = !towards_b_;
    waited_ = 0;
    return;
  }
  transform().SetPosition(here + left * (travel / distance));
}

void MovingPlatform::Report(nlohmann::ordered_json& fields) const {
  fields["PointA"] = {PointA.x, PointA.y, PointA.z};
  fields["PointB"] = {PointB.x, PointB.y, PointB.z};
  fields["Speed"] = Speed;
  fields["WaitTime"] = WaitTime;
  fields["towardsB"] = towards_b_;
  fields["waiting"] = waited_ < WaitTime;
}

}  // namespace hunt
