/*
 * Swings a walker's limbs by the ground its parent covers, nods its head at rest and lays the body
 * on its side when dead. Start records the baseline position and the upright pose. LateUpdate then
 * measures the frame's travel, smooths it into a speed, derives swing and cycle from that, and
 * poses the limbs before the nod or the fall. The cycle advances by distance, so the steps keep
 * pace with the ground.
 */
#include "content/visuals/gait.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"

namespace hunt::content {
namespace {

constexpr float kTwoPi = 6.2831853f;
constexpr float kSpeedFollow = 8;    // per second: how fast the measured speed is taken up
constexpr float kSwingChange = 120;  // degrees per second the swing grows or shrinks by
constexpr float kNodDegrees = 7;
constexpr float kNodHertz = 0.45f;
constexpr float kLieDownSeconds = 0.6f;

float MoveTowards(float from, float to, float step) {
  return from < to ? std::min(from + step, to) : std::max(from - step, to);
}

}  // namespace

engine::Vector3 Gait::WalkerPosition() const {
  // Reading the parent keeps the shift LieDown gives this body out of the measured speed.
  const engine::Transform* walker = transform().parent();
  return walker ? walker->position() : transform().position();
}

void Gait::Start() {
  last_position_ = WalkerPosition();
  upright_position_ = transform().localPosition;
}

bool Gait::Dead() const {
  const engine::Animator* state = animator.Get();
  return state && state->GetBool("Dead");
}

void Gait::LateUpdate() {
  float dt = engine::Time::deltaTime();
  if (dt <= 0) return;
  engine::Vector3 position = WalkerPosition();
  engine::Vector3 moved = position - last_position_;
  last_position_ = position;
  moved.y = 0;
  float measured = moved.Magnitude() / dt;
  // A NaN or infinity let into the smoothing below would never leave speed_.
  if (!std::isfinite(measured)) measured = 0;
  // At 0.02 s this closes 16% of the gap; the cap at 1 stops a long frame from overshooting.
  speed_ += (measured - speed_) * std::min(1.0f, dt * kSpeedFollow);

  bool dead = Dead();
  float target = 0;
  float stride = paces.walkStride;
  if (!dead && speed_ >= kStandingSpeed) {
    // With the default paces, 6.75 m/s gives run 0.5: swing 33.5 degrees, stride 2.2 m.
    float run = std::clamp((speed_ - paces.walkSpeed) / (paces.runSpeed - paces.walkSpeed), 0.0f, 1.0f);
    target = engine::Lerp(paces.walkSwing, paces.runSwing, run);
    stride = engine::Lerp(paces.walkStride, paces.runStride, run);
  }
  swing_ = MoveTowards(swing_, target, kSwingChange * dt);
  if (!dead) cycle_ = std::fmod(cycle_ + speed_ / stride * dt, 1.0f);
  PoseLimbs();
  if (dead) {
    LieDown(dt);
  } else {
    Nod(dt);
  }
}

void Gait::PoseLimbs() {
  for (const Limb& limb : limbs) {
    engine::Transform* part = limb.part.Get();
    if (!part) continue;
    // A phase of 0.5 swings a limb opposite to one at 0.
    float angle = swing_ * limb.reach * std::sin(kTwoPi * (cycle_ - limb.phase));
    part->localRotation = engine::Quaternion::Euler(angle, 0, 0);
  }
}

void Gait::Nod(float dt) {
  engine::Transform* neck = head.Get();
  if (!neck) return;
  // Only a standing walker nods; the nod fades as the legs start to swing.
  float standing = 1 - std::clamp(swing_ / paces.walkSwing, 0.0f, 1.0f);
  // Wraps after one whole period, about 2.22 s, so the sine does not jump.
  if (standing > 0) nod_time_ = std::fmod(nod_time_ + dt, 1 / kNodHertz);
  // 1 + sin runs from 0 to 2, so the angle stays within 0 to 14 degrees.
  float angle = standing * kNodDegrees * (1 + std::sin(kTwoPi * kNodHertz * nod_time_));
  neck->localRotation = engine::Quaternion::Euler(angle, 0, 0);
}

void Gait::LieDown(float dt) {
  if (lying_ >= 1) return;
  lying_ = std::min(1.0f, lying_ + dt / kLieDownSeconds);
  // Slow at first, then down: a fall, not a turn.
  float eased = lying_ * lying_;
  transform().localRotation = engine::Quaternion::Euler(0, 0, lyingRoll * eased);
  transform().localPosition = upright_position_ + (lyingPosition - upright_position_) * eased;
}

void Gait::Report(nlohmann::ordered_json& fields) const {
  fields["speed"] = speed_;
  fields["swing"] = swing_;
  fields["lying"] = lying_;
}

}  // namespace hunt::content
