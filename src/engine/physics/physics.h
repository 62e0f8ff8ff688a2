#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "engine/core/math.h"
#include "engine/physics/physics_types.h"

namespace engine {

// Queries and settings of the physics world. The world steps once per fixed step (0.02 s of game
// time; none while the time scale is 0), right after FixedUpdate; trigger callbacks follow.
//
// Queries see colliders where the last step left them (Transforms moved since are picked up by
// the next step or by SyncTransforms). Hits carry pointers valid until the end of the frame.
class Physics {
 public:
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  // The closest hit along the ray within maxDistance on the layers of `layerMask`. Triggers are
  // hit only with QueryTriggerInteraction::Collide. A zero or non-finite direction, or a NaN
  // origin, hits nothing (logged).
  static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit* hit = nullptr, float maxDistance = kInfinity,
                      uint32_t layerMask = layers::kDefaultRaycastLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);
  // Every hit along the ray, nearest first.
  static std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction, float maxDistance = kInfinity,
                                            uint32_t layerMask = layers::kDefaultRaycastLayers,
                                            QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);
  // A sphere of `radius` swept along the ray: the first collider it touches. Colliders the sphere
  // overlaps at its start are not reported. `distance` is how far the sphere travelled.
  static bool SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit* hit = nullptr,
                         float maxDistance = kInfinity, uint32_t layerMask = layers::kDefaultRaycastLayers,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);
  // The colliders touching the sphere, in the order they entered the world.
  static std::vector<Collider*> OverlapSphere(Vector3 center, float radius, uint32_t layerMask = layers::kAll,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);

  // The layer collision matrix: colliders on two layers that ignore each other never touch (no
  // contact, no trigger report, the controller passes). Layers outside 0..31 are refused (logged).
  static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layer1, int layer2);
  // The layers `layer` collides with, as a mask.
  static uint32_t CollisionMask(int layer);

  static Vector3 gravity();
  static void SetGravity(Vector3 gravity);

  // Moves every static collider, kinematic body and teleported body to its Transform now.
  static void SyncTransforms();

  // Every enabled, non-trigger static collider's surface as world triangles (the navmesh bake).
  static TriangleSoup StaticGeometry();

  // Physics steps taken since the world was made (for tests and diagnostics).
  static int64_t stepCount();
};

}  // namespace engine
