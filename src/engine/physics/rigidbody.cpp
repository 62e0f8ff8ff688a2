/*
 * Keeps a body's settings and passes motion requests on to its Bullet body. Mass, gravity and
 * kinematic changes are stored first and then go through the world's Refresh, while damping,
 * velocity and forces act on the Bullet body directly. Velocities also have a pending copy, which
 * stands in while no Bullet body exists; forces and torques have none and are dropped unless a
 * non-kinematic body is in the world.
 */
#include "engine/physics/rigidbody.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/report_fields.h"
#include "engine/core/time.h"
#include "engine/physics/bullet_math.h"
#include "engine/physics/physics_world.h"

namespace engine {

using physics_detail::FromBullet;
using physics_detail::PhysicsWorld;
using physics_detail::ToBullet;

Rigidbody::Rigidbody() : state_(std::make_unique<physics_detail::BodyState>()) {}

Rigidbody::~Rigidbody() {
  // Existing() may return null, so teardown neither needs a world nor creates one through Get().
  if (state_->in_world) {
    if (auto* world = PhysicsWorld::Existing()) world->Detach(*this);
  }
}

void Rigidbody::OnEnable() { PhysicsWorld::Get().Attach(*this); }

void Rigidbody::OnDisable() {
  if (auto* world = PhysicsWorld::Existing()) {
    // The velocity survives a disable, as it would a pause.
    pending_velocity_ = velocity();
    // Both velocities are read before Detach, while the getters can still ask the Bullet body.
    pending_angular_velocity_ = angularVelocity();
    world->Detach(*this);
  }
}

void Rigidbody::SetMass(float kilograms) {
  // The negated test also catches NaN, which fails every comparison; infinity passes it and needs
  // isfinite.
  if (!(kilograms > 0) || !std::isfinite(kilograms)) {
    Debug::LogError(
        fmt::format("Rigidbody on '{}': mass {} refused; it must be positive.", gameObject().Path(), kilograms));
    return;
  }
  mass_ = kilograms;
  if (auto* world = PhysicsWorld::Existing()) world->Refresh(*this);
}

void Rigidbody::SetUseGravity(bool use) {
  if (use_gravity_ == use) return;
  use_gravity_ = use;
  if (auto* world = PhysicsWorld::Existing()) world->Refresh(*this);
}

void Rigidbody::SetKinematic(bool kinematic) {
  // An unchanged value returns early and so spares a rebuild of the body.
  if (kinematic_ == kinematic) return;
  kinematic_ = kinematic;
  if (auto* world = PhysicsWorld::Existing()) world->Refresh(*this);
}

void Rigidbody::SetDamping(float linear, float angular) {
  // Finiteness is tested first because clamp would let NaN through. Infinity therefore becomes 0,
  // not 1.
  linear_damping_ = std::isfinite(linear) ? std::clamp(linear, 0.0f, 1.0f) : 0.0f;
  angular_damping_ = std::isfinite(angular) ? std::clamp(angular, 0.0f, 1.0f) : 0.0f;
  if (state_->body) state_->body->setDamping(linear_damping_, angular_damping_);
}

Vector3 Rigidbody::velocity() const {
  return state_->body ? FromBullet(state_->body->getLinearVelocity()) : pending_velocity_;
}

Vector3 Rigidbody::angularVelocity() const {
  return state_->body ? FromBullet(state_->body->getAngularVelocity()) : pending_angular_velocity_;
}

void Rigidbody::SetVelocity(Vector3 value) { SetSpeed(value, Motion::Linear); }

void Rigidbody::SetAngularVelocity(Vector3 value) { SetSpeed(value, Motion::Angular); }

void Rigidbody::SetSpeed(Vector3 value, Motion motion) {
  bool linear = motion == Motion::Linear;
  if (!Finite(value)) {
    Debug::LogError(fmt::format("Rigidbody on '{}': a non-finite {} is refused.", gameObject().Path(),
                                linear ? "velocity" : "angular velocity"));
    return;
  }
  // Kept for a body that is not in the world yet.
  (linear ? pending_velocity_ : pending_angular_velocity_) = value;
  // A kinematic body keeps the value only as pending; its Bullet velocity is left alone.
  if (!state_->body || kinematic_) return;
  if (linear) {
    state_->body->setLinearVelocity(ToBullet(value));
  } else {
    state_->body->setAngularVelocity(ToBullet(value));
  }
  // Setting a velocity does not wake a Bullet body, and a sleeping one would not move.
  state_->body->activate(true);
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) { ApplyForce(force, nullptr, mode); }

void Rigidbody::AddForceAtPosition(Vector3 force, Vector3 position, ForceMode mode) {
  if (!Finite(position)) {
    Debug::LogError(fmt::format("Rigidbody on '{}': a non-finite force position is refused.", gameObject().Path()));
    return;
  }
  ApplyForce(force, &position, mode);
}

// A null `position` means the centre of mass, which gives no turning effect.
void Rigidbody::ApplyForce(Vector3 force, const Vector3* position, ForceMode mode) {
  if (!Finite(force)) {
    Debug::LogError(fmt::format("Rigidbody on '{}': a non-finite force is refused.", gameObject().Path()));
    return;
  }
  btRigidBody* body = state_->body.get();
  if (!body || kinematic_ || !state_->in_world) return;
  body->activate(true);
  // Every mode becomes a force (spread over the step) or an impulse (at once).
  btVector3 value = ToBullet(force);
  bool impulse = mode == ForceMode::Impulse || mode == ForceMode::VelocityChange;
  // Bullet divides by mass, so multiplying first cancels it: a velocity change of 3 at mass 4
  // becomes an impulse of 12, and 12 / 4 = 3.
  if (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange) value *= mass_;
  // Bullet expects the application point as a world-space offset from the centre of mass, not as a
  // position.
  btVector3 arm = position ? ToBullet(*position) - body->getCenterOfMassPosition() : btVector3(0, 0, 0);
  if (impulse) {
    body->applyImpulse(value, arm);
  } else {
    body->applyForce(value, arm);
  }
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
  if (!Finite(torque)) {
    Debug::LogError(fmt::format("Rigidbody on '{}': a non-finite torque is refused.", gameObject().Path()));
    return;
  }
  btRigidBody* body = state_->body.get();
  if (!body || kinematic_ || !state_->in_world) return;
  body->activate(true);
  btVector3 value = ToBullet(torque);
  if (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange) {
    // An angular acceleration or velocity change: through the inertia, in world space.
    const btMatrix3x3& inverse = body->getInvInertiaTensorWorld();
    // A singular inverse inertia, as when the body cannot turn about some axis, has no inverse to
    // use, so the request is dropped.
    if (inverse.determinant() == 0) return;
    // Inverting the inverse gives back the inertia tensor, which cancels Bullet's own division:
    // with inertia 2 about an axis, a change of 3 becomes 6 and ends as 3.
    value = inverse.inverse() * value;
  }
  if (mode == ForceMode::Impulse || mode == ForceMode::VelocityChange) {
    body->applyTorqueImpulse(value);
  } else {
    body->applyTorque(value);
  }
}

// False without a Bullet body, and also for one that merely wants to deactivate but is not yet
// asleep.
bool Rigidbody::IsSleeping() const { return state_->body && state_->body->getActivationState() == ISLAND_SLEEPING; }

void Rigidbody::WakeUp() {
  if (state_->body) state_->body->activate(true);
}

void Rigidbody::Report(nlohmann::ordered_json& fields) const {
  fields["mass"] = mass_;
  fields["useGravity"] = use_gravity_;
  fields["isKinematic"] = kinematic_;
  // Goes through the getters, so a component without a Bullet body reports its pending velocities.
  fields["velocity"] = ReportValue(velocity());
  fields["angularVelocity"] = ReportValue(angularVelocity());
  fields["sleeping"] = IsSleeping();
}

}  // namespace engine
