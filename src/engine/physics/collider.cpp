/*
 * Ties a collider's life to the physics world: enabling attaches it, disabling or destroying
 * detaches it. The record in state_ is shared with the world and says which body, if any, the
 * collider belongs to, which bounds() and the report rely on. Triangle soups and the accessors of
 * hit results are filled in here too.
 */
#include "engine/physics/collider.h"

#include "engine/core/game_object.h"
#include "engine/core/report_fields.h"
#include "engine/physics/bullet_math.h"
#include "engine/physics/physics_world.h"

namespace engine {

using physics_detail::PhysicsWorld;

Collider::Collider() : state_(std::make_unique<physics_detail::ColliderState>()) {}

Collider::~Collider() {
  // Skips the world when the collider is already out of it; Existing() can also be null, and then
  // there is nothing to detach from.
  if (state_->in_world) {
    if (auto* world = PhysicsWorld::Existing()) world->Detach(*this);
  }
}

void Collider::OnEnable() { PhysicsWorld::Get().Attach(*this); }

void Collider::OnDisable() {
  if (auto* world = PhysicsWorld::Existing()) world->Detach(*this);
}

Rigidbody* Collider::attachedRigidbody() const { return state_->body; }

Bounds Collider::bounds() const {
  const btCollisionObject* object = state_->object.get();
  // A collider without a collision object of its own is placed by its body's object.
  if (!object && state_->body) object = state_->body->state_->body.get();
  if (!object || !state_->shape) return {};
  btVector3 min, max;
  if (state_->body) {
    // A part: its own shape at its place in the body.
    btTransform local(btQuaternion::getIdentity(),
                      physics_detail::ToBullet(Vector3::Scale(state_->offset, state_->scale)));
    // The offset is scaled but not rotated, then carried along by the body: offset (0, 1, 0) at
    // scale 2 lies 2 units up the body's own y axis.
    state_->shape->getAabb(object->getWorldTransform() * local, min, max);
  } else {
    state_->shape->getAabb(object->getWorldTransform(), min, max);
  }
  Vector3 low = physics_detail::FromBullet(min), high = physics_detail::FromBullet(max);
  // Bounds takes the centre and the half size: low 1 and high 5 give 3 and 2.
  return {(low + high) * 0.5f, (high - low) * 0.5f};
}

void Collider::Report(nlohmann::ordered_json& fields) const {
  fields["kind"] = std::string(kind());
  fields["center"] = ReportValue(center);
  fields["size"] = ReportValue(shapeSize());
  fields["isTrigger"] = isTrigger;
  fields["layer"] = gameObject().layer;
  fields["attached"] = state_->body != nullptr;
}

void TriangleSoup::Add(Vector3 a, Vector3 b, Vector3 c) {
  // Taken before the vertices are pushed, so it indexes the first of them. Corners are not shared
  // between triangles: the second triangle added to an empty soup gets indices 3, 4, 5.
  int base = static_cast<int>(vertices.size());
  vertices.push_back(a);
  vertices.push_back(b);
  vertices.push_back(c);
  indices.push_back(base);
  indices.push_back(base + 1);
  indices.push_back(base + 2);
}

// These accessors need a hit whose collider is set; rigidbody() is null when that collider is
// static.
GameObject& RaycastHit::gameObject() const { return collider->gameObject(); }
Transform& RaycastHit::transform() const { return collider->transform(); }
Rigidbody* RaycastHit::rigidbody() const { return collider->attachedRigidbody(); }
GameObject& ControllerColliderHit::gameObject() const { return collider->gameObject(); }
Transform& ControllerColliderHit::transform() const { return collider->transform(); }
Rigidbody* ControllerColliderHit::rigidbody() const { return collider->attachedRigidbody(); }

}  // namespace engine
