#pragma once

#include "engine/core/component.h"
#include "packages/weapon_kit/motor_link.h"

namespace hunt {

// Beside the hunter's ASKCharacterMotor: hands the first-person controller's movement to it as
// the motor's input move direction, and eases the motor's sprint multiplier back toward 1 (the
// input sets it again every frame the sprint is held).
class HunterMotorLink : public engine::Component, public weapon_kit::MotorLink {
 public:
  // Share of the sprint boost above 1 given back per second.
  static constexpr float kBoostRecovery = 2;

  void SetMoveDirection(engine::Vector3 direction) override;

 protected:
  void FixedUpdate() override;
};

}  // namespace hunt
