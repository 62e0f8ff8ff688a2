#include "hunting/gun/hunter_motor_link.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "hunting/character_motor/ask_character_motor.h"

namespace hunt {

void HunterMotorLink::SetMoveDirection(engine::Vector3 direction) {
  if (auto* motor = GetComponent<ASKCharacterMotor>()) motor->inputMoveDirection = direction;
}

void HunterMotorLink::LateUpdate() {
  // After the frame's input and the motor's step, so a held sprint moves at its full multiplier.
  auto* motor = GetComponent<ASKCharacterMotor>();
  if (!motor) return;
  float share = std::clamp(engine::Time::deltaTime() * kBoostRecovery, 0.0f, 1.0f);
  motor->boostMults += (1 - motor->boostMults) * share;
}

}  // namespace hunt
