#pragma once

#include <nlohmann/json.hpp>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/physics/character_controller.h"
#include "hunting/character_motor/character_motor_records.h"
#include "hunting/character_motor/speed_curve.h"

namespace hunt {

// Moves the hunter: turns a wish direction and a held jump button into velocity with acceleration
// limits, gravity, jumping (higher while held), sliding down ground too steep to stand on and
// riding moving platforms, and moves the CharacterController on the same object once per step.
// Sends "OnFall", "OnJump", "OnLand" and "OnExternalVelocity" to its own object.
class ASKCharacterMotor : public engine::Component {
 public:
  using MovementTransferOnJump = hunt::MovementTransferOnJump;

  bool canControl = true;
  float boostMults = 1;
  float maxForwardSpeed = 5;
  float maxSidewaysSpeed = 5;
  float maxBackwardsSpeed = 5;
  // Speed factor by the slope angle of the movement in degrees, uphill positive.
  SpeedCurve slopeSpeedMultiplier{{{-90, 1, 0, 0}, {0, 1, 0, 0}, {90, 0, 0, 0}}};
  float maxGroundAcceleration = 30;
  float maxAirAcceleration = 20;
  float gravity = 10;
  float maxFallSpeed = 20;
  // Wish direction in world space, length up to 1.
  engine::Vector3 inputMoveDirection;
  bool inputJump = false;

  CharacterMotorMovement movement;
  CharacterMotorJumping jumping;
  CharacterMotorMovingPlatform movingPlatform;
  CharacterMotorSliding sliding;

  bool grounded = true;
  // Normal of the ground touched in the last move; zero when none.
  engine::Vector3 groundNormal;

  engine::CharacterController* controller = nullptr;

  // Whether the motor steps in the physics step (the default) or every frame.
  bool usesFixedUpdate() const { return useFixedUpdate; }
  void SetUseFixedUpdate(bool fixed) { useFixedUpdate = fixed; }

  // Probe entry points for what the private operations answer.
  bool IsJumping() const { return jumping.jumping; }
  bool IsGrounded() const { return grounded; }
  bool IsSliding() const { return grounded && sliding.enabled && TooSteep(); }
  bool IsTouchingCeiling() const { return (movement.collisionFlags & engine::CollisionAbove) != 0; }
  engine::Vector3 GetDirection() const { return inputMoveDirection; }
  bool TooSteep() const;
  float CalculateJumpVerticalSpeed(float targetJumpHeight) const;
  float MaxSpeedInDirection(engine::Vector3 desiredMovementDirection) const;

  // Velocity set from outside: leaves the ground and drops the platform's share.
  void SetVelocity(engine::Vector3 velocity);
  void SetControllable(bool controllable) { canControl = controllable; }

  // grounded, velocity, jumping, sliding, the ridden platform, and the rest of the motor's state.
  void Report(nlohmann::ordered_json& fields) const override;

  void OnControllerColliderHit(const engine::ControllerColliderHit& hit) override;

 protected:
  void Awake() override;
  void FixedUpdate() override;
  void Update() override;

 private:
  void TrackPlatform(float dt);
  void UpdateFunction(float dt);
  void FollowPlatform();
  void UpdateGroundState(float push_down);
  void RememberPlatformPose();
  engine::Vector3 ApplyInputVelocityChange(engine::Vector3 velocity, float dt);
  engine::Vector3 ApplyGravityAndJumping(engine::Vector3 velocity, float dt);
  engine::Vector3 GetDesiredHorizontalVelocity() const;
  engine::Vector3 AdjustGroundVelocityToNormal(engine::Vector3 h, engine::Vector3 normal) const;
  bool IsGroundedTest() const { return groundNormal.y > 0.01f; }
  bool MoveWithPlatform() const;
  bool TransfersPlatformVelocity() const;
  float GetMaxAcceleration(bool on_ground) const { return on_ground ? maxGroundAcceleration : maxAirAcceleration; }
  engine::Routine SubtractNewPlatformVelocity();
  void Send(std::string_view message);

  bool useFixedUpdate = true;
  engine::Vector3 lastGroundNormal;
  engine::Transform* tr = nullptr;
  // The last step was skipped for a non-finite velocity (logged once per run of such steps).
  bool warned_not_finite_ = false;
};

}  // namespace hunt
