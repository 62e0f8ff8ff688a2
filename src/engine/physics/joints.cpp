/*
 * Builds Bullet constraints from joint settings given in degrees and in the body's own space. Each
 * Build makes a frame at the anchor, then expresses that same world pose in the other body, so the
 * bodies' poses at that moment become the joint's rest pose. Enabling a joint attaches it to the
 * physics world; disabling or destroying it detaches it.
 */
#include "engine/physics/joints.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/physics/bullet_math.h"
#include "engine/physics/physics_world.h"

namespace engine {
namespace {

using physics_detail::ToBullet;

constexpr float kRadians = 3.14159265358979f / 180.0f;

// A frame at `anchor` whose x axis is `axis`, in the body's space.
btTransform FrameOnAxis(Vector3 anchor, Vector3 axis) {
  btVector3 x = ToBullet(Vector3::Normalized(axis));
  // If normalising leaves no direction, local x stands in, since the basis needs a unit axis.
  if (x.fuzzyZero()) x = btVector3(1, 0, 0);
  btVector3 y, z;
  btPlaneSpace1(x, y, z);
  // The constructor takes rows, so this order puts x, y and z into the columns.
  btMatrix3x3 basis(x.x(), y.x(), z.x(), x.y(), y.y(), z.y(), x.z(), y.z(), z.z());
  return btTransform(basis, ToBullet(anchor));
}

// The same frame seen from `other` (or from the world when there is none).
btTransform FrameIn(const btRigidBody* other, const btRigidBody& own, const btTransform& own_frame) {
  // Unrotated example: own at x = 2 with the anchor at x = 1 gives world x = 3, which a body at x
  // = 5 sees as -2.
  btTransform world = own.getWorldTransform() * own_frame;
  return other ? other->getWorldTransform().inverse() * world : world;
}

}  // namespace

Joint::Joint() = default;

Joint::~Joint() {
  if (auto* world = physics_detail::PhysicsWorld::Existing()) world->Detach(*this);
}

void Joint::OnEnable() { physics_detail::PhysicsWorld::Get().Attach(*this); }

void Joint::OnDisable() {
  if (auto* world = physics_detail::PhysicsWorld::Existing()) world->Detach(*this);
}

std::unique_ptr<btTypedConstraint> HingeJoint::Build(btRigidBody& own, btRigidBody* other) const {
  btTransform frame = FrameOnAxis(anchor, axis);
  // The hinge turns about the frames' z axis: put the joint axis there.
  frame.setBasis(frame.getBasis() * btMatrix3x3(0, 0, 1, 1, 0, 0, 0, 1, 0));
  // Must follow the basis change, so that both frames carry the turned axes. That change is a
  // cyclic swap (new z is old x, new x is old y), which keeps the frame right-handed.
  btTransform other_frame = FrameIn(other, own, frame);
  std::unique_ptr<btHingeConstraint> hinge = other
                                                 ? std::make_unique<btHingeConstraint>(own, *other, frame, other_frame)
                                                 : std::make_unique<btHingeConstraint>(own, frame);
  // Without limits the hinge turns freely.
  if (useLimits) hinge->setLimit(minAngle * kRadians, maxAngle * kRadians);
  return hinge;
}

std::unique_ptr<btTypedConstraint> ConeTwistJoint::Build(btRigidBody& own, btRigidBody* other) const {
  // Bullet's cone twist joint twists about the frame's x axis, so unlike the hinge this frame
  // needs no turning.
  btTransform frame = FrameOnAxis(anchor, axis);
  btTransform other_frame = FrameIn(other, own, frame);
  std::unique_ptr<btConeTwistConstraint> cone =
      other ? std::make_unique<btConeTwistConstraint>(own, *other, frame, other_frame)
            : std::make_unique<btConeTwistConstraint>(own, frame);
  // Limits are spans to either side of rest: a twistLimit of 30 allows -30 to 30 degrees.
  cone->setLimit(swingLimit1 * kRadians, swingLimit2 * kRadians, twistLimit * kRadians);
  return cone;
}

}  // namespace engine
