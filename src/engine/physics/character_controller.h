#pragma once

#include "engine/physics/collider.h"

namespace engine {

// An upright capsule moved only by Move: it slides along walls, climbs steps up to `stepOffset`,
// refuses ground steeper than `slopeLimit` and keeps `skinWidth` from what it touches. It is not
// pushed by the physics step; bodies bump into it and triggers report it.
//
// The capsule stands on the object's position plus `center` (scaled by the object's scale, not
// turned by its rotation): its bottom is at position.y + center.y - height / 2.
class CharacterController final : public Collider {
 public:
  float radius = 0.5f;
  float height = 2;
  // Degrees: ground whose normal leans further from up than this is a wall.
  float slopeLimit = 45;
  // Highest step (metres) the capsule climbs while moving sideways.
  float stepOffset = 0.3f;
  // Gap kept between the capsule and what it touches.
  float skinWidth = 0.08f;
  // Moves shorter than this are not made: the velocity becomes zero and the flags (so
  // isGrounded) stay those of the last move; nothing is reported.
  float minMoveDistance = 0.001f;

  // Moves the capsule by `motion` (world metres) and returns the CollisionFlags of what it touched
  // (sides 1, above 2, below 4). Each collider touched gets one OnControllerColliderHit on the
  // controller's object, with the contact that faces most upward, after the Transform is moved.
  // The move sees the static colliders and kinematic bodies near it where their Transforms are
  // now (a platform that moved this frame), the rest where the last physics step left them.
  // A non-finite motion, or a controller that is not enabled and active, moves nothing (logged).
  uint32_t Move(Vector3 motion);

  // The last move's displacement over the frame's (or physics step's) time.
  Vector3 velocity() const { return velocity_; }
  // The last move touched something below.
  bool isGrounded() const { return (collision_flags_ & CollisionBelow) != 0; }
  uint32_t collisionFlags() const { return collision_flags_; }

  std::string_view kind() const override { return "CharacterController"; }
  Vector3 shapeSize() const override { return {radius * 2, height, radius * 2}; }
  void AppendTriangles(TriangleSoup&) const override {}

  // The collider fields plus isGrounded, velocity, collisionFlags, radius, height, slopeLimit,
  // stepOffset.
  void Report(nlohmann::ordered_json& fields) const override;

 protected:
  std::unique_ptr<btCollisionShape> BuildShape(Vector3 scale, ShapeUse use) override;
  std::array<float, 4> ShapeParameters() const override { return {radius, height, skinWidth, 0}; }

 private:
  Vector3 velocity_;
  uint32_t collision_flags_ = CollisionNone;
};

}  // namespace engine
