#pragma once

#include <array>
#include <memory>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/physics/physics_types.h"

class btCollisionShape;
class btCollisionObject;

namespace engine {

namespace physics_detail {
class PhysicsWorld;
struct ColliderState;
}  // namespace physics_detail

// A shape in the physics world that follows its object's Transform (world position, rotation and
// scale). It is static unless a Rigidbody is on the same object, in which case it is part of that
// body. A trigger collides with nothing; it reports overlaps with bodies and character controllers
// through OnTriggerEnter, OnTriggerStay (TriggerStayReceiver) and OnTriggerExit.
//
// A collider is in the world while it is enabled and its object is active. Shape fields (center,
// size, isTrigger and the subclass fields) may change at any time; the world picks the change up
// at the next physics step. Transform changes of static colliders too: queries between steps see
// the colliders where the last step (or Physics::SyncTransforms) left them.
class Collider : public Component {
 public:
  ~Collider() override;

  bool isTrigger = false;
  // The shape's centre in the object's local space.
  Vector3 center;

  // The body this collider is part of, or null for a static collider.
  Rigidbody* attachedRigidbody() const;
  // Solid and on no body: part of the scene's fixed ground, which the navmesh bakes.
  bool IsStaticGeometry() const { return !isTrigger && !attachedRigidbody(); }
  // The collider's world-space box as the physics world has it (empty before it is in the world).
  Bounds bounds() const;
  // "Box", "Sphere", "Capsule", "Terrain", "Mesh", "CharacterController".
  virtual std::string_view kind() const = 0;
  // The shape's size in local units (box size, sphere/capsule diameter and height, terrain size).
  virtual Vector3 shapeSize() const = 0;
  // Appends the shape's surface as world-space triangles (curved shapes approximated).
  virtual void AppendTriangles(TriangleSoup& soup) const = 0;

  // kind, center, size, isTrigger, layer, attached (whether a body owns it).
  void Report(nlohmann::ordered_json& fields) const override;

 protected:
  Collider();
  void OnEnable() override;
  void OnDisable() override;

  // A new shape at this world scale, centred on the collider's centre (the world adds the centre
  // offset). Terrain and meshes keep the data the shape points at alive themselves.
  enum class ShapeUse { Standalone, BodyPart };
  virtual std::unique_ptr<btCollisionShape> BuildShape(Vector3 scale, ShapeUse use) = 0;
  // The numbers the shape is built from, compared each step to see whether to rebuild.
  virtual std::array<float, 4> ShapeParameters() const = 0;
  // The data a terrain or mesh shape is built from (compared by identity); null for primitives.
  virtual const void* ShapeSource() const { return nullptr; }
  // Where the built shape's own origin lies from `center`, in local units (a height field's
  // shape is centred on its box, the terrain's origin is its corner).
  virtual Vector3 ShapeOffset() const { return {}; }

  // The world's record of this collider (internal to engine/physics).
  std::unique_ptr<physics_detail::ColliderState> state_;

 private:
  friend class physics_detail::PhysicsWorld;
  friend class Rigidbody;
};

// Components that want the per-step trigger overlap derive from this beside Component.
class TriggerStayReceiver {
 public:
  // Every physics step after the one that reported OnTriggerEnter, while the overlap lasts.
  virtual void OnTriggerStay(Collider& other) = 0;

 protected:
  ~TriggerStayReceiver() = default;
};

}  // namespace engine
