#include "hunting/gun/hunter_motor_link.h"

#include "engine/core/game_object.h"
#include "hunting/character_motor/ask_character_motor.h"

namespace hunt {

void HunterMotorLink::SetMoveDirection(engine::Vector3 direction) {
  if (auto* motor = GetComponent<ASKCharacterMotor>()) motor->inputMoveDirection = direction;
}

}  // namespace hunt
