/*
 * Moves a character with a CharacterController, handling walking, sliding, jumping and moving
 * platforms. A step turns input into a wanted velocity, adds gravity and jumps, applies the
 * platform's motion, moves the capsule and keeps the velocity really achieved.
 * OnControllerColliderHit supplies the ground normal and touched platform, so those are cleared
 * just before the move and read just after it. TrackPlatform measures platform speed in
 * FixedUpdate, even when the motor itself steps in Update.
 */
#include "hunting/character_motor/ask_character_motor.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include <fmt/format.h>

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/report_fields.h"
#include "engine/core/time.h"
#include "engine/physics/physics_types.h"
#include "hunting/character_motor/motor_vectors.h"

namespace hunt {
namespace {

using engine::Quaternion;
using engine::Vector3;
using namespace motor_vectors;

constexpr Vector3 kUp{0, 1, 0};
constexpr float kDegreesToRadians = 0.017453292f;
constexpr float kRadiansToDegrees = 57.29578f;
// A button pressed this long before the ground is reached still jumps on landing.
constexpr float kJumpBuffer = 0.2f;

}  // namespace

void ASKCharacterMotor::Awake() {
  tr = &transform();
  controller = GetComponent<engine::CharacterController>();
  if (!controller)
    engine::Debug::LogWarning(fmt::format("{}: no CharacterController, the motor stays still", gameObject().name));
}

void ASKCharacterMotor::FixedUpdate() {
  float dt = engine::Time::deltaTime();
  TrackPlatform(dt);
  if (useFixedUpdate) UpdateFunction(dt);
}

void ASKCharacterMotor::Update() {
  // A stopped frame has no time to measure the achieved velocity over.
  float dt = engine::Time::deltaTime();
  if (!useFixedUpdate && dt > 0) UpdateFunction(dt);
}

// Measures platform velocity from how far the remembered local point was carried: from x 2.0 to
// 2.1 in 0.02 s is 5 units per second.
void ASKCharacterMotor::TrackPlatform(float dt) {
  if (!movingPlatform.enabled) return;
  engine::Transform* platform = movingPlatform.activePlatform.Get();
  if (!platform) {
    movingPlatform.platformVelocity = {};
    return;
  }
  PlatformMatrix now = PlatformMatrix::Of(*platform);
  // A platform just stepped on has no full step behind its lastMatrix, so the first pass records
  // the pose and the next one measures.
  if (!movingPlatform.newPlatform && dt > 0) {
    Vector3 carried = now.MultiplyPoint(movingPlatform.activeLocalPoint) -
                      movingPlatform.lastMatrix.MultiplyPoint(movingPlatform.activeLocalPoint);
    movingPlatform.platformVelocity = carried * (1 / dt);
  }
  movingPlatform.lastMatrix = now;
  movingPlatform.newPlatform = false;
}

// One motor step; the order matters throughout. The work is done on a local velocity, and
// movement.velocity is replaced by what the move achieved.
void ASKCharacterMotor::UpdateFunction(float dt) {
  if (!controller || !tr) return;
  Vector3 velocity = movement.velocity;
  velocity = ApplyInputVelocityChange(velocity, dt);
  velocity = ApplyGravityAndJumping(velocity, dt);
  // A NaN or infinite setting or input would stick in the velocity for good: skip such steps.
  if (!IsFinite(velocity)) {
    if (!warned_not_finite_) {
      engine::Debug::LogError(fmt::format("{}: motor velocity is not finite (its input, speeds or gravity); not moving",
                                          gameObject().name));
    }
    warned_not_finite_ = true;
    return;
  }
  warned_not_finite_ = false;

  FollowPlatform();

  // Taken after FollowPlatform, so being carried does not count as the character's own velocity.
  Vector3 last_position = tr->position();
  Vector3 offset = velocity * dt;
  // Pressing down by at least the step height keeps the capsule on slopes and steps.
  float push_down = std::max(controller->stepOffset, Vector3{offset.x, 0, offset.z}.Magnitude());
  // With a step offset of 0.3 and 0.1 of horizontal travel, the push is 0.3. Airborne steps,
  // including the one that starts a jump, get none.
  if (grounded) offset = offset - kUp * push_down;

  // Cleared so that what is read after Move comes from this move's contacts.
  movingPlatform.hitPlatform = nullptr;
  groundNormal = {};
  movement.collisionFlags = controller->Move(offset);

  movement.lastHitPoint = movement.hitPoint;
  lastGroundNormal = groundNormal;

  engine::Transform* hit = movingPlatform.hitPlatform.Get();
  // Touching no platform keeps the former one active. A new one is flagged so that its velocity is
  // not used before it is measured.
  if (movingPlatform.enabled && hit && movingPlatform.activePlatform.Get() != hit) {
    movingPlatform.activePlatform = hit;
    movingPlatform.lastMatrix = PlatformMatrix::Of(*hit);
    movingPlatform.newPlatform = true;
  }

  // Keep only what was achieved, never more than asked for nor against it.
  Vector3 old_h{velocity.x, 0, velocity.z};
  movement.velocity = (tr->position() - last_position) * (1 / dt);
  Vector3 new_h{movement.velocity.x, 0, movement.velocity.z};
  // With no horizontal speed asked for, any sideways shift from the collision is dropped.
  if (old_h == Vector3{}) {
    movement.velocity = {0, movement.velocity.y, 0};
  } else {
    // Asking for (4, 0, 0) and achieving (3, 0, 1) gives 12 / 16 = 0.75, so (3, 0, 0) is kept.
    float share = std::clamp(Vector3::Dot(new_h, old_h) / SqrMagnitude(old_h), 0.0f, 1.0f);
    movement.velocity = old_h * share + kUp * movement.velocity.y;
  }

  if (movement.velocity.y < velocity.y - 0.001f) {
    if (movement.velocity.y < 0) {
      // Going down faster than asked comes from the push-down or a step. Keeping it would build up
      // speed: if -0.4 was asked and -5 achieved, -0.4 stays.
      movement.velocity.y = velocity.y;
    } else {
      // The head hit something: the extra height ends.
      jumping.holdingJumpButton = false;
    }
  }

  UpdateGroundState(push_down);

  // Recorded after all movement of this step, because FollowPlatform measures the next carry from
  // this pose.
  if (MoveWithPlatform()) RememberPlatformPose();
}

// Repeats on the character what the platform did since RememberPlatformPose: the remembered point
// shows the shift, the remembered rotation the turn.
void ASKCharacterMotor::FollowPlatform() {
  if (!MoveWithPlatform()) return;
  engine::Transform& platform = *movingPlatform.activePlatform.Get();
  Vector3 carried = platform.TransformPoint(movingPlatform.activeLocalPoint) - movingPlatform.activeGlobalPoint;
  if (carried != Vector3{}) controller->Move(carried);
  Quaternion turned = platform.rotation() * movingPlatform.activeLocalRotation;
  // Yaw alone is taken over, so a tilting platform does not tip the character.
  float yaw = (turned * movingPlatform.activeGlobalRotation.Inverse()).EulerAngles().y;
  if (yaw != 0) tr->SetRotation(Quaternion::Euler(0, yaw, 0) * tr->rotation());
}

// Handles the change between ground and air after a move. A jump has already cleared grounded, so
// it does not send OnFall.
void ASKCharacterMotor::UpdateGroundState(float push_down) {
  if (grounded && !IsGroundedTest()) {
    grounded = false;
    if (TransfersPlatformVelocity()) {
      movement.frameVelocity = movingPlatform.platformVelocity;
      // Walking off a platform keeps its motion, since FollowPlatform may no longer carry the
      // character.
      movement.velocity += movingPlatform.platformVelocity;
    }
    Send("OnFall");
    // Undo this step's push-down: the ground it reached for is not there.
    tr->SetPosition(tr->position() + kUp * push_down);
  } else if (!grounded && IsGroundedTest()) {
    grounded = true;
    jumping.jumping = false;
    StartCoroutine(SubtractNewPlatformVelocity());
    Send("OnLand");
  }
}

void ASKCharacterMotor::RememberPlatformPose() {
  engine::Transform& platform = *movingPlatform.activePlatform.Get();
  // Height of the centre of the capsule's lower sphere: centre 1, height 2 and radius 0.5 give 0.5
  // above the origin.
  float foot = controller->center.y - controller->height * 0.5f + controller->radius;
  movingPlatform.activeGlobalPoint = tr->position() + kUp * foot;
  movingPlatform.activeLocalPoint = platform.InverseTransformPoint(movingPlatform.activeGlobalPoint);
  movingPlatform.activeGlobalRotation = tr->rotation();
  movingPlatform.activeLocalRotation = platform.rotation().Inverse() * movingPlatform.activeGlobalRotation;
}

Vector3 ASKCharacterMotor::ApplyInputVelocityChange(Vector3 velocity, float dt) {
  if (!canControl) inputMoveDirection = {};

  Vector3 desired;
  // On too steep ground the slide replaces normal walking and input merely bends it. With
  // speedControl 0.4, full input uphill leaves 0.6 of slidingSpeed.
  if (grounded && TooSteep()) {
    Vector3 downhill = Normalized(Vector3{groundNormal.x, 0, groundNormal.z});
    Vector3 along = Project(inputMoveDirection, downhill);
    desired = (downhill + along * sliding.speedControl + (inputMoveDirection - along) * sliding.sidewaysControl) *
              sliding.slidingSpeed;
  } else {
    desired = GetDesiredHorizontalVelocity();
  }

  if (movingPlatform.enabled && movingPlatform.movementTransfer == MovementTransferOnJump::PermaTransfer) {
    desired += movement.frameVelocity;
    desired.y = 0;
  }

  if (grounded) {
    desired = AdjustGroundVelocityToNormal(desired, groundNormal);
  } else {
    // Leaves the vertical speed out of the acceleration limit below; ApplyGravityAndJumping takes
    // it back from movement.velocity.
    velocity.y = 0;
  }

  float max_change = GetMaxAcceleration(grounded) * dt;
  Vector3 change = desired - velocity;
  // An acceleration of 30 over 0.02 s allows a change of 0.6, so a wanted change of 2 is cut to
  // 0.6 in the same direction.
  if (SqrMagnitude(change) > max_change * max_change) change = Normalized(change) * max_change;

  // In the air without control the horizontal speed is kept; on the ground the cleared input
  // brakes the character instead.
  if (grounded || canControl) velocity += change;
  // Upward speed is dropped on the ground; the controller climbs slopes by itself during Move.
  if (grounded) velocity.y = std::min(velocity.y, 0.0f);
  return velocity;
}

Vector3 ASKCharacterMotor::ApplyGravityAndJumping(Vector3 velocity, float dt) {
  float time = engine::Time::time();
  if (!inputJump || !canControl) {
    jumping.holdingJumpButton = false;
    // The value -100 means no press is waiting: it is below zero for the next check and too old
    // for the jump buffer.
    jumping.lastButtonDownTime = -100;
  }
  // Stores the start of a press, not its latest step. Pressed at 10.0, it still jumps on landing
  // at 10.1 but not at 10.3.
  if (inputJump && jumping.lastButtonDownTime < 0 && canControl) jumping.lastButtonDownTime = time;

  if (grounded) {
    velocity.y = std::min(0.0f, velocity.y) - gravity * dt;
  } else {
    // Starts from the stored vertical speed because ApplyInputVelocityChange zeroed the local one.
    // The pull in the air is twice that on the ground.
    velocity.y = movement.velocity.y - gravity * 2 * dt;
    // Holding the button gives back one share of gravity along jumpDir for a limited time: an
    // extraHeight of 1 at a jump speed of 5 lasts 0.2 s.
    if (jumping.jumping && jumping.holdingJumpButton &&
        time < jumping.lastStartTime + jumping.extraHeight / CalculateJumpVerticalSpeed(jumping.baseHeight)) {
      velocity += jumping.jumpDir * (gravity * dt);
    }
    velocity.y = std::max(velocity.y, -maxFallSpeed);
  }

  if (!grounded) return velocity;
  if (jumping.enabled && canControl && time - jumping.lastButtonDownTime < kJumpBuffer) {
    grounded = false;
    jumping.jumping = true;
    jumping.lastStartTime = time;
    jumping.lastButtonDownTime = -100;
    jumping.holdingJumpButton = true;
    // An amount of 0 jumps straight up, 1 along the ground normal; steep ground has its own
    // amount.
    jumping.jumpDir = Slerp(kUp, groundNormal, TooSteep() ? jumping.steepPerpAmount : jumping.perpAmount);
    // Drops the gravity added above, so the jump starts at its full speed.
    velocity.y = 0;
    velocity += jumping.jumpDir * CalculateJumpVerticalSpeed(jumping.baseHeight);
    if (TransfersPlatformVelocity()) {
      movement.frameVelocity = movingPlatform.platformVelocity;
      velocity += movingPlatform.platformVelocity;
    }
    Send("OnJump");
  } else {
    jumping.holdingJumpButton = false;
  }
  return velocity;
}

// Works in the character's own axes, where forward, backward and sideways limits differ, then
// turns the result back. Input length scales the speed, so half input gives half of it.
Vector3 ASKCharacterMotor::GetDesiredHorizontalVelocity() const {
  Quaternion rotation = tr->rotation();
  Vector3 local = rotation.Inverse() * inputMoveDirection;
  float speed = MaxSpeedInDirection(local);
  if (grounded) {
    // The slope is read from the direction of travel: a unit velocity with y 0.5 is a climb of 30
    // degrees, and descents are negative.
    float slope = std::asin(std::clamp(Normalized(movement.velocity).y, -1.0f, 1.0f)) * kRadiansToDegrees;
    speed *= slopeSpeedMultiplier.Evaluate(slope);
  }
  return rotation * (local * speed);
}

// Tilts a horizontal velocity along the ground without changing its length: (5, 0, 0) on a 45
// degree rise becomes about (3.54, 3.54, 0).
Vector3 ASKCharacterMotor::AdjustGroundVelocityToNormal(Vector3 h, Vector3 normal) const {
  return Normalized(Vector3::Cross(Vector3::Cross(kUp, h), normal)) * h.Magnitude();
}

float ASKCharacterMotor::MaxSpeedInDirection(Vector3 d) const {
  if (d == Vector3{}) return 0;
  float f = d.z > 0 ? maxForwardSpeed : maxBackwardsSpeed;
  // Top speeds lie on an ellipse; the multiplier stretches its forward axis by its cube.
  float e = f * boostMults / maxSidewaysSpeed * boostMults;
  // Squashes the ellipse to a circle, normalises there and stretches back below. With forward 10,
  // sideways 5 and no boost, e is 2 and a diagonal gives about 6.32.
  Vector3 t = Normalized(Vector3{d.x, 0, d.z / e});
  return Vector3{t.x, 0, t.z * e}.Magnitude() * maxSidewaysSpeed * boostMults;
}

// The normal's y is the cosine of the slope: at a limit of 45 the bound is about 0.707, so a 60
// degree slope with 0.5 is too steep.
bool ASKCharacterMotor::TooSteep() const {
  float limit = controller ? controller->slopeLimit : 90;
  return groundNormal.y <= std::cos(limit * kDegreesToRadians);
}

// Launch speed that reaches the height against a constant pull of gravity: height 1.25 and gravity
// 20 give about 7.07. Gravity is a positive amount here; a negative one would yield NaN.
float ASKCharacterMotor::CalculateJumpVerticalSpeed(float targetJumpHeight) const {
  return std::sqrt(2 * targetJumpHeight * gravity);
}

// PermaLocked keeps the character carried in the air too; the other modes carry it while grounded.
bool ASKCharacterMotor::MoveWithPlatform() const {
  return movingPlatform.enabled &&
         (grounded || movingPlatform.movementTransfer == MovementTransferOnJump::PermaLocked) &&
         movingPlatform.activePlatform.Get() != nullptr;
}

bool ASKCharacterMotor::TransfersPlatformVelocity() const {
  return movingPlatform.enabled && (movingPlatform.movementTransfer == MovementTransferOnJump::InitTransfer ||
                                    movingPlatform.movementTransfer == MovementTransferOnJump::PermaTransfer);
}

// Makes the velocity relative to the platform after landing, since FollowPlatform adds the
// platform's motion separately.
engine::Routine ASKCharacterMotor::SubtractNewPlatformVelocity() {
  if (!TransfersPlatformVelocity()) co_return;
  if (movingPlatform.newPlatform) {
    engine::Ref<engine::Transform> platform = movingPlatform.activePlatform;
    // Two fixed steps are needed for a new platform: TrackPlatform clears newPlatform in the first
    // and measures the velocity in the second.
    co_await engine::WaitForFixedUpdate{};
    co_await engine::WaitForFixedUpdate{};
    if (grounded && platform == movingPlatform.activePlatform) co_await engine::NextFrame{};
  }
  movement.velocity = movement.velocity - movingPlatform.platformVelocity;
}

void ASKCharacterMotor::SetVelocity(Vector3 velocity) {
  // Treated as airborne, so the next step neither cuts off upward speed nor presses the character
  // down.
  grounded = false;
  movement.velocity = velocity;
  movement.frameVelocity = {};
  gameObject().SendMessage("OnExternalVelocity", {}, engine::SendMessageOptions::RequireReceiver);
}

void ASKCharacterMotor::OnControllerColliderHit(const engine::ControllerColliderHit& hit) {
  // Accepts upward-facing contacts met while moving down, and the flattest wins: after a normal
  // with y 0.9, one with 0.7 is ignored.
  if (hit.normal.y <= 0 || hit.normal.y <= groundNormal.y || hit.moveDirection.y >= 0) return;
  // Resting on the same point keeps the normal steady.
  if (SqrMagnitude(hit.point - movement.lastHitPoint) > 0.001f || lastGroundNormal == Vector3{}) {
    // The limit is on the squared distance, so the point must have moved about 0.03 units for a
    // new normal to count.
    groundNormal = hit.normal;
  } else {
    groundNormal = lastGroundNormal;
  }
  movingPlatform.hitPlatform = hit.collider ? &hit.transform() : nullptr;
  movement.hitPoint = hit.point;
  // Touching ground ends the velocity carried over from the platform last left.
  movement.frameVelocity = {};
}

// Listeners are optional for these messages, unlike the one SetVelocity sends.
void ASKCharacterMotor::Send(std::string_view message) {
  gameObject().SendMessage(message, {}, engine::SendMessageOptions::DontRequireReceiver);
}

void ASKCharacterMotor::Report(nlohmann::ordered_json& fields) const {
  using engine::Computed;
  using engine::Field;
  using Self = ASKCharacterMotor;
  static constexpr std::tuple kReported{
      Field{"grounded", &Self::grounded},
      Computed{"velocity", [](const Self& self) { return self.movement.velocity; }},
      Computed{"jumping", [](const Self& self) { return self.jumping.jumping; }},
      Computed{"sliding", [](const Self& self) { return self.IsSliding(); }},
      Computed{"activePlatform", [](const Self& self) { return self.movingPlatform.activePlatform; }},
      Computed{"platformVelocity", [](const Self& self) { return self.movingPlatform.platformVelocity; }},
      Computed{"frameVelocity", [](const Self& self) { return self.movement.frameVelocity; }},
      Field{"groundNormal", &Self::groundNormal},
      Computed{"collisionFlags", [](const Self& self) { return self.movement.collisionFlags; }},
      Computed{"holdingJumpButton", [](const Self& self) { return self.jumping.holdingJumpButton; }},
      Field{"inputMoveDirection", &Self::inputMoveDirection},
      Field{"inputJump", &Self::inputJump},
      Field{"boostMults", &Self::boostMults},
      Field{"canControl", &Self::canControl},
  };
  engine::ReportFields(fields, *this, kReported);
}

}  // namespace hunt
