#pragma once

#include <cstdint>
#include <limits>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "hunting/character_motor/platform_matrix.h"

namespace hunt {

// What a platform's velocity does to the hunter once it leaves the platform.
enum class MovementTransferOnJump : int32_t {
  None = 0,
  InitTransfer = 1,   // the leap takes the platform's velocity once
  PermaTransfer = 2,  // the leap keeps it until the next ground
  PermaLocked = 3,    // the hunter moves with the platform even in the air
};

struct CharacterMotorMovement {
  uint32_t collisionFlags = 0;
  engine::Vector3 velocity;
  // Velocity taken over from a platform.
  engine::Vector3 frameVelocity;
  engine::Vector3 hitPoint;
  engine::Vector3 lastHitPoint{std::numeric_limits<float>::infinity(), 0, 0};
};

struct CharacterMotorJumping {
  bool enabled = true;
  float baseHeight = 1.6f;
  // Added while the button stays held.
  float extraHeight = 1.6f;
  float perpAmount = 2;
  float steepPerpAmount = 1.5f;
  bool jumping = false;
  bool holdingJumpButton = false;
  float lastStartTime = 0;
  // -100 while the button is up.
  float lastButtonDownTime = -100;
  engine::Vector3 jumpDir{0, 1, 0};
};

struct CharacterMotorMovingPlatform {
  bool enabled = true;
  MovementTransferOnJump movementTransfer = MovementTransferOnJump::PermaTransfer;
  // Ground collider touched in the last move.
  engine::Ref<engine::Transform> hitPlatform;
  // The platform being ridden.
  engine::Ref<engine::Transform> activePlatform;
  engine::Vector3 activeLocalPoint;
  engine::Vector3 activeGlobalPoint;
  engine::Quaternion activeLocalRotation{0, 0, 0, 0};
  engine::Quaternion activeGlobalRotation{0, 0, 0, 0};
  PlatformMatrix lastMatrix;
  engine::Vector3 platformVelocity;
  bool newPlatform = false;
};

struct CharacterMotorSliding {
  bool enabled = true;
  float slidingSpeed = 15;
  // Share of the input across the slope.
  float sidewaysControl = 1;
  // Share of the input along the slope.
  float speedControl = 0.4f;
};

}  // namespace hunt
