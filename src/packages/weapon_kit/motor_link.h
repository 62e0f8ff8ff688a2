#pragma once

#include "engine/core/math.h"

namespace weapon_kit {

// What the first-person controller hands its movement to: the game's character motor (or an
// adapter beside it) implements this on a component of the hunter's rig.
class MotorLink {
 public:
  virtual ~MotorLink() = default;
  // World-space direction, length 0..1, yaw of the hunter already applied.
  virtual void SetMoveDirection(engine::Vector3 direction) = 0;
};

}  // namespace weapon_kit
