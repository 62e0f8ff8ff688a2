#pragma once

#include "engine/core/component.h"
#include "packages/weapon_kit/motor_link.h"

namespace hunt {

// Beside the hunter's ASKCharacterMotor: hands the first-person controller's movement to it as
// the motor's input move direction.
class HunterMotorLink : public engine::Component, public weapon_kit::MotorLink {
 public:
  void SetMoveDirection(engine::Vector3 direction) override;
};

}  // namespace hunt
