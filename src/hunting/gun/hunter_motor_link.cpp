#include "hunting/gun/hunter_motor_link.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "hunting/character_motor/ask_character_motor.h"

namespace hunt {

void HunterMotorLink::SetMoveDirection(engine::Vector3 direction) {
  if (auto* motor = GetComponent<ASKCharacterMotor>()) motor->inputMoveDirection = direction;
}

void HunterMotorLink::FixedUpdate() {
  // Before the frame's input sets it again, so a held sprint ends every frame at its full value.
  auto* motor = GetComponent<ASKCharacterMotor>();
  if (!motor) return;
  float share = std::clamp(engine::Time::fixedDeltaTime() * kBoostRecovery, 0.0f, 1.0f);
  motor->boostMults += (1 - motor->boostMults) * share;
}

}  // namespace hunt
