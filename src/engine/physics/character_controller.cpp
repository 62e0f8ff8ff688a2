#include "engine/physics/character_controller.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <fmt/format.h>

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/report_fields.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/physics/bullet_math.h"
#include "engine/physics/physics_world.h"

namespace engine {
namespace {

using physics_detail::FromBullet;
using physics_detail::PhysicsWorld;
using physics_detail::ToBullet;

constexpr float kDegrees = 3.14159265358979f / 180.0f;
// Slide iterations of one side pass: enough for a corner of two walls and a slope.
constexpr int kSlideIterations = 4;
constexpr int kDepenetrationIterations = 4;

// Whether the controller's capsule (`self` on `owner`, on `layer`) is stopped by `object`.
bool Blocks(const btCollisionObject* object, const btCollisionObject* self, const GameObject& owner, int layer) {
  if (object == self || PhysicsWorld::IsTrigger(object)) return false;
  GameObject* other = PhysicsWorld::GameObjectOf(object);
  return other && other != &owner && physics_detail::LayersCollide(layer, physics_detail::LayerOf(*other));
}

struct SweepHit {
  bool hit = false;
  float distance = 0;
  Vector3 point;
  Vector3 normal;
  Collider* collider = nullptr;
};

// The closest solid thing in the capsule's way on a layer the controller collides with.
class SweepCallback final : public btCollisionWorld::ClosestConvexResultCallback {
 public:
  SweepCallback(const btVector3& from, const btVector3& to, const btCollisionObject* self, const GameObject& owner)
      : ClosestConvexResultCallback(from, to),
        self_(self),
        owner_(owner),
        layer_(physics_detail::LayerOf(owner)),
        direction_((to - from).normalized()) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return Blocks(static_cast<const btCollisionObject*>(proxy->m_clientObject), self_, owner_, layer_);
  }

  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normal_in_world) override {
    btVector3 normal = normal_in_world
                           ? result.m_hitNormalLocal
                           : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
    // Touching a surface while moving away from it is no obstacle.
    if (normal.dot(direction_) >= -1e-5f) return m_closestHitFraction;
    child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
    return ClosestConvexResultCallback::addSingleResult(result, normal_in_world);
  }

  int child = -1;

 private:
  const btCollisionObject* self_;
  const GameObject& owner_;
  int layer_;
  btVector3 direction_;
};

// The deepest overlap of the capsule where it stands.
class PenetrationCallback final : public btCollisionWorld::ContactResultCallback {
 public:
  PenetrationCallback(const btCollisionObject* self, const GameObject& owner)
      : self_(self), owner_(owner), layer_(physics_detail::LayerOf(owner)) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return Blocks(static_cast<const btCollisionObject*>(proxy->m_clientObject), self_, owner_, layer_);
  }

  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int, int,
                           const btCollisionObjectWrapper*, int, int) override {
    float depth = -point.getDistance();
    if (depth <= depth_) return 0;
    depth_ = depth;
    // The normal points from the second object to the first.
    btVector3 normal = point.m_normalWorldOnB;
    push_ = FromBullet(wrap0->getCollisionObject() == self_ ? normal : -normal) * depth;
    return 0;
  }

  float depth() const { return depth_; }
  Vector3 push() const { return push_; }

 private:
  const btCollisionObject* self_;
  const GameObject& owner_;
  int layer_;
  float depth_ = 0;
  Vector3 push_;
};

// One Move: the capsule's sweeps and what they touched.
class Mover {
 public:
  Mover(PhysicsWorld& world, btCollisionObject& object, const btConvexShape& shape, const GameObject& owner, float skin)
      : world_(world), object_(object), shape_(shape), owner_(owner), skin_(skin) {}

  struct Contact {
    Ref<Collider> collider;
    Vector3 point;
    Vector3 normal;
  };

  // The first thing in the way of `motion` from `from`, looked for a skin further: a hit means
  // the capsule may go hit.distance - skin along it.
  SweepHit Sweep(Vector3 from, Vector3 motion) {
    SweepHit hit;
    float length = motion.Magnitude();
    if (length < 1e-6f) return hit;
    length += skin_;
    btVector3 start = ToBullet(from), end = ToBullet(from + Vector3::Normalized(motion) * length);
    SweepCallback result(start, end, &object_, owner_);
    world_.dynamics().convexSweepTest(&shape_, btTransform(btQuaternion::getIdentity(), start),
                                      btTransform(btQuaternion::getIdentity(), end), result);
    if (!result.hasHit()) return hit;
    hit.collider = PhysicsWorld::ColliderOf(result.m_hitCollisionObject, result.child);
    if (!hit.collider) return hit;
    hit.hit = true;
    hit.distance = result.m_closestHitFraction * length;
    hit.point = FromBullet(result.m_hitPointWorld);
    hit.normal = Vector3::Normalized(FromBullet(result.m_hitNormalWorld));
    return hit;
  }

  // Pushes the capsule at `center` out of what it overlaps (a platform moved into it).
  Vector3 Depenetrate(Vector3 center) {
    for (int i = 0; i < kDepenetrationIterations; ++i) {
      object_.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBullet(center)));
      PenetrationCallback overlap(&object_, owner_);
      world_.dynamics().contactTest(&object_, overlap);
      if (overlap.depth() < 1e-4f) break;
      center += overlap.push();
    }
    return center;
  }

  void Record(const SweepHit& hit) {
    if (!hit.hit) return;
    for (auto& contact : contacts) {
      if (contact.collider == hit.collider) {
        // The contact that faces most upward tells the ground.
        if (hit.normal.y > contact.normal.y) contact = {hit.collider, hit.point, hit.normal};
        return;
      }
    }
    contacts.push_back({hit.collider, hit.point, hit.normal});
  }

  std::vector<Contact> contacts;

 private:
  PhysicsWorld& world_;
  btCollisionObject& object_;
  const btConvexShape& shape_;
  const GameObject& owner_;
  float skin_;
};

// How far a move of `length` along `direction` may go before `hit`: to a skin's gap from the
// surface, measured along its normal (a glancing approach may come closer before it stops).
float Travel(const SweepHit& hit, Vector3 direction, float length, float skin) {
  if (!hit.hit) return length;
  float facing = std::max(-Vector3::Dot(direction, hit.normal), 0.1f);
  return std::clamp(hit.distance - skin / facing, 0.0f, length);
}

struct Attempt {
  Vector3 center;
  uint32_t flags = CollisionNone;
  bool landed = false;
  Vector3 ground_normal;
  std::vector<Mover::Contact> contacts;
};

}  // namespace

std::unique_ptr<btCollisionShape> CharacterController::BuildShape(Vector3 scale, ShapeUse) {
  float r = std::max(0.001f, std::abs(radius) * std::max(scale.x, scale.z));
  float h = std::max(std::abs(height) * scale.y, 2 * r);
  return std::make_unique<btCapsuleShape>(r, h - 2 * r);
}

uint32_t CharacterController::Move(Vector3 motion) {
  if (!isActiveAndEnabled()) {
    Debug::LogError(
        fmt::format("CharacterController.Move on '{}': the controller is not active.", gameObject().Path()));
    return CollisionNone;
  }
  if (!Finite(motion)) {
    Debug::LogError(
        fmt::format("CharacterController.Move on '{}': a non-finite motion is refused.", gameObject().Path()));
    return CollisionNone;
  }
  PhysicsWorld* world = PhysicsWorld::Existing();
  physics_detail::ColliderState& state = *state_;
  if (!world || !state.object || !state.shape) return CollisionNone;
  if (motion.Magnitude() < minMoveDistance) {
    // Not moved: it still touches what it touched.
    velocity_ = {};
    return collision_flags_;
  }

  if (!Finite(transform().position())) {
    Debug::LogError(fmt::format("CharacterController.Move on '{}': its Transform is not finite.", gameObject().Path()));
    return CollisionNone;
  }
  world->SyncCollider(*this);
  auto& capsule = static_cast<btCapsuleShape&>(*state.shape);
  float half_extent = capsule.getHalfHeight() + capsule.getRadius();
  Vector3 offset = Vector3::Scale(state.offset, state.scale);
  Vector3 start = transform().position();
  float skin = std::max(skinWidth, 0.001f);
  float cos_limit = std::cos(std::clamp(slopeLimit, 0.0f, 180.0f) * kDegrees);
  Vector3 horizontal{motion.x, 0, motion.z};
  float rise = std::max(motion.y, 0.0f);
  float fall = std::max(-motion.y, 0.0f);

  // What the move may touch is taken where its Transform is now (a platform moved this frame).
  Vector3 reach = Vector3::one() * (half_extent + stepOffset + skin) + physics_detail::Abs(motion);
  world->SyncNear(start + offset - reach, start + offset + reach);

  Mover mover(*world, *state.object, capsule, gameObject(), skin);
  Vector3 origin = mover.Depenetrate(start + offset);

  auto attempt = [&](float step) {
    Attempt result;
    Mover pass(mover);
    Vector3 at = origin;
    // Up: the rise asked for, then the step lift.
    float lift = 0;
    if (rise + step > 0) {
      SweepHit up = pass.Sweep(at, {0, rise + step, 0});
      float moved = Travel(up, {0, 1, 0}, rise + step, skin);
      at.y += moved;
      lift = std::max(0.0f, moved - rise);
      if (up.hit) {
        pass.Record(up);
        if (rise > 0 && moved < rise + 1e-4f) result.flags |= CollisionAbove;
      }
    }
    // Sideways: slide along what is in the way.
    Vector3 remaining = horizontal;
    for (int i = 0; i < kSlideIterations && remaining.Magnitude() > 1e-5f; ++i) {
      SweepHit side = pass.Sweep(at, remaining);
      if (!side.hit) {
        at += remaining;
        break;
      }
      Vector3 direction = Vector3::Normalized(remaining);
      float travel = Travel(side, direction, remaining.Magnitude(), skin);
      at += direction * travel;
      pass.Record(side);
      Vector3 left = remaining - direction * travel;
      if (side.normal.y > cos_limit) {
        // Walkable ground: go on along it.
        remaining = left - side.normal * Vector3::Dot(left, side.normal);
      } else {
        result.flags |= CollisionSides;
        Vector3 wall = Vector3::Normalized(Vector3{side.normal.x, 0, side.normal.z});
        remaining = left - wall * Vector3::Dot(left, wall);
        remaining.y = 0;
      }
    }
    // Down: undo the lift and fall as asked.
    float drop = lift + fall;
    if (drop > 0) {
      SweepHit down = pass.Sweep(at, {0, -drop, 0});
      at.y -= Travel(down, {0, -1, 0}, drop, skin);
      if (down.hit) {
        pass.Record(down);
        result.flags |= CollisionBelow;
        result.landed = true;
        result.ground_normal = down.normal;
      }
    }
    result.center = at;
    result.contacts = std::move(pass.contacts);
    return result;
  };

  bool may_step = stepOffset > 0 && horizontal.Magnitude() > 1e-6f && motion.y <= 0;
  Attempt done = attempt(may_step ? stepOffset : 0);
  // A step that ends on ground too steep to stand on was a climb of the slope: move without it.
  if (may_step && done.landed && done.ground_normal.y <= cos_limit) done = attempt(0);

  transform().SetPosition(done.center - offset);
  world->SyncCollider(*this);
  float dt = Time::deltaTime();
  velocity_ = dt > 0 ? (transform().position() - start) * (1 / dt) : Vector3{};
  collision_flags_ = done.flags;

  ControllerColliderHit hit;
  hit.controller = this;
  hit.moveDirection = Vector3::Normalized(motion);
  hit.moveLength = motion.Magnitude();
  Ref<CharacterController> alive(this);
  for (auto& contact : done.contacts) {
    if (!alive) break;
    Collider* collider = contact.collider.Get();
    if (!collider) continue;
    hit.collider = collider;
    hit.point = contact.point;
    hit.normal = contact.normal;
    physics_detail::SendToComponents(gameObject(), "OnControllerColliderHit",
                                     [&](Component& component) { component.OnControllerColliderHit(hit); });
  }
  return done.flags;
}

void CharacterController::Report(nlohmann::ordered_json& fields) const {
  Collider::Report(fields);
  fields["isGrounded"] = isGrounded();
  fields["velocity"] = ReportValue(velocity_);
  fields["collisionFlags"] = collision_flags_;
  fields["radius"] = radius;
  fields["height"] = height;
  fields["slopeLimit"] = slopeLimit;
  fields["stepOffset"] = stepOffset;
}

}  // namespace engine
