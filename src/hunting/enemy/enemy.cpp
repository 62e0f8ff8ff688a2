/*
 * Drives a wandering character from a countdown, a random target and a run or stand state. Each
 * frame either draws a new decision or counts down, then checks the ground, turns toward the
 * target, blends the horizontal direction and makes one controller move. The ground check comes
 * before the move, so it sees the controller's result from the previous one. Fall speed is updated
 * last and takes effect in the next frame.
 */
#include "hunting/enemy/enemy.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include <fmt/format.h>

#include "engine/animation/animation.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/report_fields.h"
#include "engine/core/time.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "hunting/character_motor/motor_vectors.h"

namespace hunt {

namespace {

using motor_vectors::Normalized;

// Spherical interpolation from `a` to `b` by `t` (clamped to 0..1), along the shorter arc.
engine::Quaternion Slerp(engine::Quaternion a, engine::Quaternion b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  // A quaternion and its negation are the same rotation; flipping one makes the blend take the
  // shorter arc.
  if (dot < 0) {
    b = {-b.x, -b.y, -b.z, -b.w};
    dot = -dot;
  }
  float wa = 1 - t, wb = t;
  // For nearly equal rotations the sine approaches zero and the division would lose precision, so
  // the linear weights stay and the normalization below restores unit length.
  if (dot < 0.9995f) {
    float angle = std::acos(dot);
    float sine = std::sin(angle);
    wa = std::sin((1 - t) * angle) / sine;
    wb = std::sin(t * angle) / sine;
  }
  engine::Quaternion q{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
  float norm = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
  return {q.x / norm, q.y / norm, q.z / norm, q.w / norm};
}

}  // namespace

void Enemy::Start() {
  if (!animation) animation = GetComponent<engine::Animation>();
  characterController = GetComponent<engine::CharacterController>();
  if (!characterController) {
    engine::Debug::LogError(fmt::format("Enemy on {}: no CharacterController; it cannot move.", gameObject().Path()));
  }
  if (animation) animation->PlayQueued(IdlePose);
}

void Enemy::Update() {
  float dt = engine::Time::deltaTime();
  // The countdown starts at 0, so the first frame already makes a decision.
  if (timethink <= 0) {
    Decide();
  } else {
    timethink -= dt;
  }
  isGrounded = GroundChecking();
  engine::Vector3 position = transform().position();
  // The target is levelled with the enemy each frame, which overrides the height from Decide and
  // keeps both the turn and the run direction horizontal.
  targetPosition.y = position.y;
  Turn(dt);

  engine::Vector3 toward = Normalized(targetPosition - position);
  if (state == 0) {
    if (animation) animation->CrossFade(RunPose, kFade);
    // Closes a share of the gap to the wanted direction: with Slip 10 and a 0.02 s frame, 20%. The
    // clamp prevents overshooting in frames longer than 0.1 s.
    moveDirection += (toward - moveDirection) * std::clamp(dt * Slip, 0.0f, 1.0f);
  } else {
    if (animation) animation->CrossFade(IdlePose, kFade);
    moveDirection = engine::Vector3::zero();
  }
  moveDirection.y = fallvelocity;
  if (engine::CharacterController* controller = characterController.Get()) {
    // Speed scales the fall as well as the run: 0.1 s in the air with GravityMult 1 brings the
    // factor to -9, which at Speed 3 is 27 units per second downward.
    controller->Move({moveDirection.x * Speed * dt, Speed * fallvelocity * dt, moveDirection.z * Speed * dt});
  }
  // Not reset on landing: the factor only grows while in the air.
  if (!isGrounded) fallvelocity += GravityMult * kFallAcceleration * dt;
}

void Enemy::Decide() {
  targetPosition = {engine::Random::Range(-PatolDistance, PatolDistance), 0,
                    engine::Random::Range(-PatolDistance, PatolDistance)};
  timethink = engine::Random::Range(AiDelayMin, AiDelayMax);
  // The integer upper bound is excluded, so this gives 0 or 1.
  state = engine::Random::Range(0, 2);
}

void Enemy::Turn(float dt) {
  engine::Vector3 toward = Normalized(targetPosition - transform().position());
  if (toward == engine::Vector3::zero()) return;  // on the target: no direction to face
  constexpr float kDegrees = 180.0f / 3.14159265358979f;
  // Yaw is measured from +z toward +x, hence x as the first argument: a target straight along +x
  // gives 90 degrees.
  float yaw = std::atan2(toward.x, toward.z) * kDegrees;
  float pitch = -std::asin(std::clamp(toward.y, -1.0f, 1.0f)) * kDegrees;
  engine::Quaternion look = engine::Quaternion::Euler(pitch, yaw, 0);
  // Covers a share of the remaining angle, 10% in a 0.02 s frame, so the turn slows as it nears
  // the target. It runs in both states, so a standing enemy turns too.
  transform().SetRotation(Slerp(transform().rotation(), look, dt * kTurnRate));
}

bool Enemy::GroundChecking() const {
  const engine::Collider* collider = GetComponent<engine::Collider>();
  if (!collider) return false;
  if (const engine::CharacterController* controller = characterController.Get();
      controller && controller->isGrounded()) {
    return true;
  }
  engine::Bounds bounds = collider->bounds();
  engine::Vector3 from = bounds.center;
  float length = DistanceToGround + 0.1f;
  // The ray starts at the centre of the enemy's own collider, so every hit is examined and its own
  // are passed over; the nearest hit alone could be the enemy itself.
  for (const engine::RaycastHit& hit : engine::Physics::RaycastAll(from, {0, -1, 0}, length)) {
    if (&hit.gameObject() != &gameObject()) return true;
  }
  return false;
}

void Enemy::Report(nlohmann::ordered_json& fields) const {
  using engine::Field;
  using Self = Enemy;
  static constexpr std::tuple kReported{
      Field{"GravityMult", &Self::GravityMult},
      Field{"Slip", &Self::Slip},
      Field{"fallvelocity", &Self::fallvelocity},
      Field{"moveDirection", &Self::moveDirection},
      Field{"animation", &Self::animation},
      Field{"Speed", &Self::Speed},
      Field{"PatolDistance", &Self::PatolDistance},
      Field{"AiDelayMax", &Self::AiDelayMax},
      Field{"AiDelayMin", &Self::AiDelayMin},
      Field{"targetPosition", &Self::targetPosition},
      Field{"RunPose", &Self::RunPose},
      Field{"IdlePose", &Self::IdlePose},
      Field{"state", &Self::state},
      Field{"timethink", &Self::timethink},
      Field{"characterController", &Self::characterController},
      Field{"DistanceToGround", &Self::DistanceToGround},
      Field{"isGrounded", &Self::isGrounded},
  };
  engine::ReportFields(fields, *this, kReported);
}

}  // namespace hunt
