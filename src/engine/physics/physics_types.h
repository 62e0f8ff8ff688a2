#pragma once

// Plain records and enumerations of the physics API: what a query returns, what a move reports,
// how a force is applied. Nothing here needs Bullet.

#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class Collider;
class CharacterController;
class GameObject;
class Rigidbody;
class Transform;

// How AddForce and AddTorque read their argument.
enum class ForceMode {
  Force,           // newtons (newton-metres), spread over the next physics step; uses the mass
  Acceleration,    // metres per second², over the next step; ignores the mass
  Impulse,         // newton-seconds, at once; uses the mass
  VelocityChange,  // metres per second, at once; ignores the mass
};

// What a CharacterController.Move touched, as a bit set.
enum CollisionFlags : uint32_t {
  CollisionNone = 0,
  CollisionSides = 1,
  CollisionAbove = 2,
  CollisionBelow = 4,
};

// Whether a query reports trigger colliders.
enum class QueryTriggerInteraction { Ignore, Collide };

// Layers: a GameObject's `layer` (0 to 31) selects one bit of a mask.
namespace layers {
inline constexpr int kDefault = 0;
inline constexpr int kIgnoreRaycast = 2;
inline constexpr int kCount = 32;
inline constexpr uint32_t kAll = 0xFFFFFFFFu;
// What a query hits when it is given no mask: every layer but "Ignore Raycast".
inline constexpr uint32_t kDefaultRaycastLayers = ~(1u << kIgnoreRaycast);
constexpr uint32_t Mask(int layer) { return layer >= 0 && layer < kCount ? 1u << layer : 0u; }
}  // namespace layers

// An axis-aligned box in world space.
struct Bounds {
  Vector3 center;
  Vector3 extents;  // half the size
  Vector3 min() const { return center - extents; }
  Vector3 max() const { return center + extents; }
  Vector3 size() const { return extents * 2.0f; }
};

// What a ray or a sphere cast hit. `collider` is valid until the end of the frame.
struct RaycastHit {
  Collider* collider = nullptr;
  Vector3 point;
  Vector3 normal;
  float distance = 0;  // along the cast, from its origin

  GameObject& gameObject() const;
  Transform& transform() const;
  Rigidbody* rigidbody() const;
};

// One contact of a CharacterController.Move, sent to the controller's object once per collider
// touched in that move (the first contact with it).
struct ControllerColliderHit {
  CharacterController* controller = nullptr;
  Collider* collider = nullptr;
  Vector3 point;
  Vector3 normal;
  Vector3 moveDirection;  // the move's direction, normalised
  float moveLength = 0;   // how far the move was asked to go

  GameObject& gameObject() const;
  Transform& transform() const;
  Rigidbody* rigidbody() const;
};

// Triangles in world space, for anything that needs the static geometry (the navmesh bake).
struct TriangleSoup {
  std::vector<Vector3> vertices;
  std::vector<int> indices;  // three per triangle, counter-clockwise seen from outside

  void Add(Vector3 a, Vector3 b, Vector3 c);
};

}  // namespace engine
