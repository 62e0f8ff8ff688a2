/*
 * Answers ray, sweep and overlap queries against the Bullet world and edits the layer matrix and
 * gravity. A cast passes its input through CastInput, runs a Bullet test whose callback filters
 * objects with PhysicsWorld::Accepts, and has PhysicsWorld::ColliderOf turn the object and child
 * index that were hit back into a Collider. The functions here use PhysicsWorld::Existing, so none
 * of them creates a world; without one, queries come back empty. Gravity and layer masks live in
 * the shared settings and can be changed before a world exists.
 */
#include "engine/physics/physics.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <fmt/format.h>

#include "engine/core/debug.h"
#include "engine/physics/bullet_math.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"

namespace engine {
namespace {

using physics_detail::FromBullet;
using physics_detail::PhysicsWorld;
using physics_detail::ToBullet;

// Casts longer than this are cut to it: Bullet's broadphase works in float.
constexpr float kLongestCast = 100000;

// The child of a body's compound shape that a ray or sweep hit (-1 for a standalone object).
int ChildIndex(const btCollisionWorld::LocalShapeInfo* info) { return info ? info->m_triangleIndex : -1; }

// A query callback that sees only objects on the mask's layers, and triggers only when asked.
template <class Base>
class Masked : public Base {
 public:
  // The mask and trigger choice come first and the rest goes to the Bullet base, so the same
  // filter serves callbacks that take the two end points and those that take nothing.
  template <class... Args>
  Masked(uint32_t mask, QueryTriggerInteraction triggers, Args&&... args)
      : Base(std::forward<Args>(args)...), mask_(mask), triggers_(triggers) {}

  // Replaces Bullet's own group and mask test. An object refused here is skipped before its shape
  // is tested, so it cannot hide one behind it.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return PhysicsWorld::Accepts(static_cast<const btCollisionObject*>(proxy->m_clientObject), mask_, triggers_);
  }

 private:
  uint32_t mask_;
  QueryTriggerInteraction triggers_;
};

btVector3 WorldNormal(const btVector3& normal, bool in_world, const btCollisionObject* object) {
  return in_world ? normal : object->getWorldTransform().getBasis() * normal;
}

class ClosestRay final : public Masked<btCollisionWorld::ClosestRayResultCallback> {
 public:
  using Masked::Masked;

  // Bullet calls this for a hit no farther than the closest so far, and the base then stores that
  // hit. The last child written therefore belongs to the hit that is finally kept.
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normal_in_world) override {
    child = ChildIndex(result.m_localShapeInfo);
    return ClosestRayResultCallback::addSingleResult(result, normal_in_world);
  }

  int child = -1;
};

class AllRays final : public Masked<btCollisionWorld::RayResultCallback> {
 public:
  using Masked::Masked;

  struct Found {
    const btCollisionObject* object;
    int child;
    float fraction;
    btVector3 normal;
  };

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normal_in_world) override {
    m_collisionObject = result.m_collisionObject;
    // The normal is turned to world space at once, while the result still tells which space it is
    // in.
    found.push_back({result.m_collisionObject, ChildIndex(result.m_localShapeInfo), result.m_hitFraction,
                     WorldNormal(result.m_hitNormalLocal, normal_in_world, result.m_collisionObject)});
    return m_closestHitFraction;  // keep looking along the whole ray
  }

  std::vector<Found> found;
};

class ClosestSweep final : public Masked<btCollisionWorld::ClosestConvexResultCallback> {
 public:
  // The direction is normalised, so the two points must differ; CastInput ensures a length above
  // zero before SphereCast gets here.
  ClosestSweep(const btVector3& from, const btVector3& to, uint32_t mask, QueryTriggerInteraction triggers)
      : Masked(mask, triggers, from, to), direction_((to - from).normalized()) {}

  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normal_in_world) override {
    btVector3 normal = WorldNormal(result.m_hitNormalLocal, normal_in_world, result.m_hitCollisionObject);
    // What the sphere overlaps where it starts, or touches and moves away from, is not in its way.
    if (result.m_hitFraction <= 0 || normal.dot(direction_) >= 0) return m_closestHitFraction;
    // Stored after the test above, so a rejected contact does not replace the child of the hit
    // already kept. Returning the unchanged fraction there lets the sweep go on to farther
    // objects.
    child = ChildIndex(result.m_localShapeInfo);
    return ClosestConvexResultCallback::addSingleResult(result, normal_in_world);
  }

  int child = -1;

 private:
  btVector3 direction_;
};

// Checks a cast's input; returns the unit direction and the clamped length, or false (logged).
bool CastInput(const char* what, Vector3 origin, Vector3 direction, float& max_distance, Vector3& unit) {
  // A zero direction has no unit vector and comes back as zero, which the next test catches.
  // Infinity is a valid length here, NaN is not.
  unit = Vector3::Normalized(direction);
  if (!Finite(origin) || !Finite(direction) || unit == Vector3{} || std::isnan(max_distance)) {
    Debug::LogError(fmt::format("Physics.{}: origin and direction must be finite and the direction not zero.", what));
    return false;
  }
  // The caller's variable is changed too, because hit fractions are later multiplied by it:
  // infinity becomes 100000. A length of zero or less returns false without an error.
  max_distance = std::min(max_distance, kLongestCast);
  return max_distance > 0;
}

// Fills `hit` (when given) with a closest hit; false when the object hit has no collider left.
bool WriteHit(const btCollisionObject* object, int child, const btVector3& point, const btVector3& normal,
              float distance, RaycastHit* hit) {
  Collider* collider = PhysicsWorld::ColliderOf(object, child);
  if (!collider) return false;
  // Written on success only, so after a miss the caller's record keeps its old contents. A null
  // `hit` asks for the yes or no alone.
  if (hit) *hit = {collider, FromBullet(point), Vector3::Normalized(FromBullet(normal)), distance};
  return true;
}

bool CheckLayer(int layer, const char* what) {
  if (layer >= 0 && layer < layers::kCount) return true;
  Debug::LogError(fmt::format("Physics.{}: layer {} is outside 0..31.", what, layer));
  return false;
}

}  // namespace

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit* hit, float maxDistance, uint32_t layerMask,
                      QueryTriggerInteraction triggers) {
  Vector3 unit;
  if (!CastInput("Raycast", origin, direction, maxDistance, unit)) return false;
  PhysicsWorld* world = PhysicsWorld::Existing();
  if (!world) return false;
  btVector3 from = ToBullet(origin), to = ToBullet(origin + unit * maxDistance);
  ClosestRay result(layerMask, triggers, from, to);
  world->dynamics().rayTest(from, to, result);
  // The fraction is relative to the clamped length: 0.25 of a 40 m ray is a distance of 10 m.
  return result.hasHit() && WriteHit(result.m_collisionObject, result.child, result.m_hitPointWorld,
                                     result.m_hitNormalWorld, result.m_closestHitFraction * maxDistance, hit);
}

std::vector<RaycastHit> Physics::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, uint32_t layerMask,
                                            QueryTriggerInteraction triggers) {
  std::vector<RaycastHit> hits;
  Vector3 unit;
  if (!CastInput("RaycastAll", origin, direction, maxDistance, unit)) return hits;
  PhysicsWorld* world = PhysicsWorld::Existing();
  if (!world) return hits;
  btVector3 from = ToBullet(origin), to = ToBullet(origin + unit * maxDistance);
  AllRays result(layerMask, triggers);
  world->dynamics().rayTest(from, to, result);
  // Sorting before duplicates are dropped makes the hit kept for each collider its nearest one: a
  // collider crossed at 0.2 and 0.6 is listed once, at 0.2. Equal fractions stay in the order
  // Bullet reported them.
  std::stable_sort(result.found.begin(), result.found.end(),
                   [](const AllRays::Found& a, const AllRays::Found& b) { return a.fraction < b.fraction; });
  for (const auto& found : result.found) {
    Collider* collider = PhysicsWorld::ColliderOf(found.object, found.child);
    if (!collider) continue;
    // A body's compound or a mesh reports each piece the ray crosses: one hit per collider.
    if (std::any_of(hits.begin(), hits.end(), [&](const RaycastHit& h) { return h.collider == collider; })) continue;
    float distance = found.fraction * maxDistance;
    hits.push_back({collider, origin + unit * distance, Vector3::Normalized(FromBullet(found.normal)), distance});
  }
  return hits;
}

bool Physics::SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit* hit, float maxDistance,
                         uint32_t layerMask, QueryTriggerInteraction triggers) {
  Vector3 unit;
  if (!CastInput("SphereCast", origin, direction, maxDistance, unit)) return false;
  // Written as a negation so that NaN fails as well; infinity is caught by the second test.
  if (!(radius > 0) || !std::isfinite(radius)) {
    Debug::LogError(fmt::format("Physics.SphereCast: radius {} must be positive.", radius));
    return false;
  }
  PhysicsWorld* world = PhysicsWorld::Existing();
  if (!world) return false;
  btSphereShape sphere(radius);
  btVector3 from = ToBullet(origin), to = ToBullet(origin + unit * maxDistance);
  ClosestSweep result(from, to, layerMask, triggers);
  // Both ends have the same rotation, so the sphere only slides. The fraction measures its
  // centre's travel: with radius 1 and a wall 10 m straight ahead, the distance is about 9, not
  // 10.
  world->dynamics().convexSweepTest(&sphere, btTransform(btQuaternion::getIdentity(), from),
                                    btTransform(btQuaternion::getIdentity(), to), result);
  return result.hasHit() && WriteHit(result.m_hitCollisionObject, result.child, result.m_hitPointWorld,
                                     result.m_hitNormalWorld, result.m_closestHitFraction * maxDistance, hit);
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 center, float radius, uint32_t layerMask,
                                              QueryTriggerInteraction triggers) {
  std::vector<Collider*> found;
  if (!Finite(center) || !(radius > 0) || !std::isfinite(radius)) {
    Debug::LogError("Physics.OverlapSphere: the centre must be finite and the radius positive.");
    return found;
  }
  PhysicsWorld* world = PhysicsWorld::Existing();
  if (!world) return found;
  btSphereShape sphere(radius);
  // The probe is never added to the world; contactTest takes an object from outside, so nothing
  // has to be removed afterwards.
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBullet(center)));
  struct Collect final : btCollisionWorld::ContactResultCallback {
    uint32_t mask;
    QueryTriggerInteraction triggers;
    const btCollisionObject* self;
    std::vector<Collider*>* out;
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
      return object != self && PhysicsWorld::Accepts(object, mask, triggers);
    }
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int, int index0,
                             const btCollisionObjectWrapper* wrap1, int, int index1) override {
      // Bullet can report points that are close but still apart; a positive distance is such a gap
      // and does not count as touching.
      if (point.getDistance() > 0) return 0;
      // Bullet may pass the pair in either order, so the probe is found by comparing pointers. The
      // child index must come from the same side as the other object, or a body would yield the
      // wrong part.
      bool first_is_self = wrap0->getCollisionObject() == self;
      Collider* collider = PhysicsWorld::ColliderOf(
          first_is_self ? wrap1->getCollisionObject() : wrap0->getCollisionObject(), first_is_self ? index1 : index0);
      if (collider && std::find(out->begin(), out->end(), collider) == out->end()) out->push_back(collider);
      return 0;
    }
  } collect;
  collect.mask = layerMask;
  collect.triggers = triggers;
  collect.self = &probe;
  collect.out = &found;
  world->dynamics().contactTest(&probe, collect);
  // Entry order, not the broadphase's.
  const auto& order = world->colliders();
  // Each comparison looks both colliders up in the world's list, so the cost grows with the number
  // of colliders in the world as well as with the number found.
  std::stable_sort(found.begin(), found.end(), [&](Collider* a, Collider* b) {
    return std::find(order.begin(), order.end(), a) < std::find(order.begin(), order.end(), b);
  });
  return found;
}

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
  if (!CheckLayer(layer1, "IgnoreLayerCollision") || !CheckLayer(layer2, "IgnoreLayerCollision")) return;
  // Both rows are written so the matrix stays symmetric and a test gives the same answer in either
  // order. Ignoring layers 3 and 5 clears bit 5 in row 3 and bit 3 in row 5.
  auto& masks = physics_detail::settings().collision_masks;
  if (ignore) {
    masks[layer1] &= ~layers::Mask(layer2);
    masks[layer2] &= ~layers::Mask(layer1);
  } else {
    masks[layer1] |= layers::Mask(layer2);
    masks[layer2] |= layers::Mask(layer1);
  }
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
  // A bad layer is answered with false, that is "not ignored", after the error is logged.
  if (!CheckLayer(layer1, "GetIgnoreLayerCollision") || !CheckLayer(layer2, "GetIgnoreLayerCollision")) return false;
  return !physics_detail::LayersCollide(layer1, layer2);
}

uint32_t Physics::CollisionMask(int layer) {
  if (!CheckLayer(layer, "CollisionMask")) return 0;
  return physics_detail::settings().collision_masks[layer];
}

Vector3 Physics::gravity() { return physics_detail::settings().gravity; }

void Physics::SetGravity(Vector3 value) {
  if (!Finite(value)) {
    Debug::LogError("Physics.SetGravity: a non-finite gravity is refused.");
    return;
  }
  // The setting is stored even without a world, since the PhysicsWorld constructor takes its
  // gravity from there. A world that exists must be told separately.
  physics_detail::settings().gravity = value;
  if (auto* world = PhysicsWorld::Existing()) world->dynamics().setGravity(ToBullet(value));
}

void Physics::SyncTransforms() {
  if (auto* world = PhysicsWorld::Existing()) world->SyncTransforms();
}

TriangleSoup Physics::StaticGeometry() {
  TriangleSoup soup;
  if (auto* world = PhysicsWorld::Existing()) {
    // Colliders come in the order they entered the world, so the same scene gives its triangles in
    // the same order.
    for (Collider* collider : world->colliders()) {
      if (collider->IsStaticGeometry()) collider->AppendTriangles(soup);
    }
  }
  return soup;
}

int64_t Physics::stepCount() {
  auto* world = PhysicsWorld::Existing();
  return world ? world->steps() : 0;
}

}  // namespace engine
