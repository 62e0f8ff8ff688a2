#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace hunt {

// A platform that shuttles between two world points at a steady speed, resting at each end. It
// moves in the physics step (game time), so a kinematic body on it carries what stands on it.
class MovingPlatform : public engine::Component {
 public:
  engine::Vector3 PointA;
  engine::Vector3 PointB;
  float Speed = 2;     // metres per second
  float WaitTime = 1;  // seconds at each end

  // PointA, PointB, Speed, WaitTime, towardsB, waiting
  void Report(nlohmann::ordered_json& fields) const override;

 protected:
  void Start() override;
  void FixedUpdate() override;

 private:
  bool towards_b_ = true;
  float waited_ = 0;
};

}  // namespace hunt
