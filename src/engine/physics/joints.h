#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

class btTypedConstraint;
class btRigidBody;

namespace engine {

class Rigidbody;

namespace physics_detail {
class PhysicsWorld;
}

// Ties the Rigidbody on this object to `connectedBody` (or to the world when that is empty), as
// the joints of a ragdoll. The joint is made at the next physics step once both bodies are in the
// world, and made again whenever one of them re-enters it; its fields are read then. The two
// bodies do not collide with each other.
class Joint : public Component {
 public:
  ~Joint() override;

  Ref<Rigidbody> connectedBody;
  // The joint's pivot in this object's local space.
  Vector3 anchor;
  // The joint's main axis (hinge axis, twist axis) in this object's local space.
  Vector3 axis{1, 0, 0};

  // The joint is in the world (both bodies are).
  bool connected() const { return constraint_ != nullptr; }

 protected:
  Joint();
  void OnEnable() override;
  void OnDisable() override;
  // A new constraint between `own` and `other` (null: the world), frames from the fields.
  virtual std::unique_ptr<btTypedConstraint> Build(btRigidBody& own, btRigidBody* other) const = 0;

 private:
  friend class physics_detail::PhysicsWorld;
  std::unique_ptr<btTypedConstraint> constraint_;
  const btRigidBody* built_own_ = nullptr;
  const btRigidBody* built_other_ = nullptr;
};

// Turns about `axis`; with `useLimits`, between minAngle and maxAngle degrees.
class HingeJoint final : public Joint {
 public:
  bool useLimits = false;
  float minAngle = -45;
  float maxAngle = 45;

 protected:
  std::unique_ptr<btTypedConstraint> Build(btRigidBody& own, btRigidBody* other) const override;
};

// Twists about `axis` up to twistLimit and swings it within a cone (degrees): a shoulder or hip.
class ConeTwistJoint final : public Joint {
 public:
  float swingLimit1 = 45;
  float swingLimit2 = 45;
  float twistLimit = 20;

 protected:
  std::unique_ptr<btTypedConstraint> Build(btRigidBody& own, btRigidBody* other) const override;
};

}  // namespace engine
