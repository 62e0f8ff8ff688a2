#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/physics/physics_types.h"

namespace engine {

namespace physics_detail {
class PhysicsWorld;
struct BodyState;
}  // namespace physics_detail

// Makes its object a moving body: the colliders on the same object (triggers aside) become its
// shape, the physics step moves it and writes its position and rotation back to the Transform. A
// kinematic body is moved by its Transform instead and pushes dynamic bodies without being pushed.
// The centre of mass is the object's origin.
//
// Values may be set before the body is in the world (while building a scene); they apply when it
// enters. Moving the Transform of a dynamic body teleports it at the next step.
class Rigidbody final : public Component {
 public:
  Rigidbody();
  ~Rigidbody() override;

  // Kilograms; values that are not positive and finite are refused (logged).
  float mass() const { return mass_; }
  void SetMass(float kilograms);
  bool useGravity() const { return use_gravity_; }
  void SetUseGravity(bool use);
  bool isKinematic() const { return kinematic_; }
  void SetKinematic(bool kinematic);
  // Share of the velocity lost per second, 0..1 (clamped).
  float linearDamping() const { return linear_damping_; }
  float angularDamping() const { return angular_damping_; }
  void SetDamping(float linear, float angular);

  // Metres per second and radians per second, in world space.
  Vector3 velocity() const;
  void SetVelocity(Vector3 velocity);
  Vector3 angularVelocity() const;
  void SetAngularVelocity(Vector3 velocity);

  // World-space force or torque, read as `mode` says. Kinematic bodies, and bodies not in the
  // world (disabled, or before their scene's build ends), ignore them; a non-finite vector is
  // refused (logged). Wakes the body.
  void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(Vector3 force, Vector3 position, ForceMode mode = ForceMode::Force);
  void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
  // AddForce(impulse, ForceMode::Impulse): newton-seconds, at once.
  void AddImpulse(Vector3 impulse) { AddForce(impulse, ForceMode::Impulse); }

  // The body came to rest and is no longer simulated until something wakes it.
  bool IsSleeping() const;
  void WakeUp();

  // mass, useGravity, isKinematic, velocity, angularVelocity, sleeping.
  void Report(nlohmann::ordered_json& fields) const override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class physics_detail::PhysicsWorld;
  friend class Collider;
  void ApplyForce(Vector3 force, const Vector3* position, ForceMode mode);
  enum class Motion { Linear, Angular };
  void SetSpeed(Vector3 value, Motion motion);

  float mass_ = 1;
  bool use_gravity_ = true;
  bool kinematic_ = false;
  float linear_damping_ = 0;
  float angular_damping_ = 0.05f;
  Vector3 pending_velocity_;
  Vector3 pending_angular_velocity_;
  std::unique_ptr<physics_detail::BodyState> state_;
};

}  // namespace engine
