/*
 * Keeps a Bullet dynamics world in step with the engine's colliders, rigidbodies and joints. A
 * collider in the world is either a standalone object or a child of its body's compound shape;
 * attaching, detaching and RebuildBody move it between the two. Step pushes Transforms to Bullet,
 * refreshes joints, simulates, writes the bodies' poses back and then reports triggers, and each
 * stage relies on the one before. The position and rotation kept in each state are the last pose
 * both sides agreed on, which tells a Transform moved from outside from one the simulation wrote.
 */
#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/instance_registry.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/physics/bullet_math.h"
#include "engine/physics/character_controller.h"

namespace engine::physics_detail {
namespace {

RunLongInstance<PhysicsWorld> g_world("physics world");
// Kept outside PhysicsWorld so that gravity and layer masks can be set while there is no world;
// the constructor reads the gravity from here.
Settings g_settings;
ResetHook g_settings_reset("physics settings", [] { g_settings = Settings(); });

// The user index says what the user pointer points to. It has to be checked before the cast,
// because colliders and bodies share the same untyped pointer field.
Collider* OwnerCollider(const btCollisionObject* object) {
  if (!object || object->getUserIndex() != static_cast<int>(Owner::Collider)) return nullptr;
  return static_cast<Collider*>(object->getUserPointer());
}

Rigidbody* OwnerBody(const btCollisionObject* object) {
  if (!object || object->getUserIndex() != static_cast<int>(Owner::Body)) return nullptr;
  return static_cast<Rigidbody*>(object->getUserPointer());
}

// Pairs the dynamics step looks at: bodies against everything solid on layers that collide.
// Triggers are looked up by the trigger pass, and static or kinematic pairs never meet.
class LayerFilter final : public btOverlapFilterCallback {
 public:
  bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override {
    auto* a = static_cast<const btCollisionObject*>(proxy0->m_clientObject);
    auto* b = static_cast<const btCollisionObject*>(proxy1->m_clientObject);
    if (!a || !b) return false;
    // Reads the collision flags, so an object must have its flags and owner set before it is added
    // to the world, where its first pairs can be formed.
    if (a->isStaticOrKinematicObject() && b->isStaticOrKinematicObject()) return false;
    if (PhysicsWorld::IsTrigger(a) || PhysicsWorld::IsTrigger(b)) return false;
    GameObject* ga = PhysicsWorld::GameObjectOf(a);
    GameObject* gb = PhysicsWorld::GameObjectOf(b);
    return ga && gb && LayersCollide(LayerOf(*ga), LayerOf(*gb));
  }
};

// Everything overlapping one trigger, with the child index of a body's shape.
class OverlapCollector final : public btCollisionWorld::ContactResultCallback {
 public:
  explicit OverlapCollector(const btCollisionObject* self) : self_(self) {}

  // No layer or trigger filter here: a trigger also has to find other triggers, and UpdateTriggers
  // tests the layers afterwards.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* other = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return other && other != self_;
  }

  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int, int index0,
                           const btCollisionObjectWrapper* wrap1, int, int index1) override {
    // A positive distance means the shapes are near but still apart, which is no overlap.
    if (point.getDistance() > 0) return 0;
    bool first_is_self = wrap0->getCollisionObject() == self_;
    const btCollisionObject* other = first_is_self ? wrap1->getCollisionObject() : wrap0->getCollisionObject();
    Collider* collider = PhysicsWorld::ColliderOf(other, first_is_self ? index1 : index0);
    // A trigger may touch a collider at several points or triangles; it is listed once.
    if (collider && std::find(found.begin(), found.end(), collider) == found.end()) found.push_back(collider);
    return 0;
  }

  std::vector<Collider*> found;

 private:
  const btCollisionObject* self_;
};

// A collider that moves through the world: a controller, or one on an object with a body.
bool Moves(const Collider& collider) {
  if (dynamic_cast<const CharacterController*>(&collider)) return true;
  // The second test matters for a trigger on a body's own object: triggers are not parts of the
  // compound, yet they move with the body.
  return collider.attachedRigidbody() != nullptr || collider.gameObject().GetComponent<Rigidbody>() != nullptr;
}

btTransform PoseOf(const Collider& collider, const ColliderState& state, Vector3 position, Quaternion rotation) {
  // The offset is scaled first and rotated after. With offset (0, 1, 0), scale 2 and half a turn
  // about x, a collider at (5, 0, 0) is placed at (5, -2, 0).
  Vector3 offset = Vector3::Scale(state.offset, state.scale);
  if (dynamic_cast<const CharacterController*>(&collider)) {
    // The controller's capsule stays upright.
    return btTransform(btQuaternion::getIdentity(), ToBullet(position + offset));
  }
  return btTransform(ToBullet(rotation), ToBullet(position + rotation * offset));
}

// A Transform moved to a non-finite place is left out of the world's broadphase (where it would
// break every query): the collider stays where it was, and the fault is logged once.
bool PoseUsable(const Component& component, Vector3 position, Quaternion rotation, bool& logged) {
  if (Finite(position) && std::isfinite(rotation.x) && std::isfinite(rotation.y) && std::isfinite(rotation.z) &&
      std::isfinite(rotation.w)) {
    // A good pose arms the message again, so a later fault is logged once more.
    logged = false;
    return true;
  }
  // The exchange sets the flag and returns its old value, so the steps after the first faulty one
  // stay silent.
  if (std::exchange(logged, true)) return false;
  Debug::LogError(fmt::format("{} on '{}': its Transform is not finite; the physics world keeps its last place.",
                              component.TypeName(), component.gameObject().Path()));
  return false;
}

}  // namespace

Settings& settings() { return g_settings; }

int LayerOf(const GameObject& object) {
  // Layer 40 counts as layer 0. The result is always 0 to 31, so it can index the collision masks
  // directly.
  return object.layer >= 0 && object.layer < layers::kCount ? object.layer : layers::kDefault;
}

PhysicsWorld& PhysicsWorld::Get() {
  // One hook for the process (hooks outlive World::Reset; the world may not outlive the hook's
  // owner at exit, so a world never removes it).
  static const int hook = World::Get().AddHook(World::Phase::PhysicsStep, [] {
    // The hook looks the world up at each step instead of capturing it, so it does nothing while
    // there is none and serves a later world as well.
    if (PhysicsWorld* world = Existing()) world->Step(Time::fixedDeltaTime());
  });
  (void)hook;
  if (!g_world) g_world.Set(std::make_unique<PhysicsWorld>());
  return *g_world.Get();
}

PhysicsWorld* PhysicsWorld::Existing() { return g_world.Get(); }

// The dynamics world keeps raw pointers to the dispatcher, broadphase, solver and configuration,
// and its pair cache one to the filter; these must outlive their use by it.
PhysicsWorld::PhysicsWorld()
    : configuration_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(configuration_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      dynamics_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                          configuration_.get())),
      filter_(std::make_unique<LayerFilter>()) {
  dynamics_->setGravity(ToBullet(g_settings.gravity));
  dynamics_->getPairCache()->setOverlapFilterCallback(filter_.get());
  // Static colliders are moved by SyncTransforms, which updates their boxes itself.
  dynamics_->setForceUpdateAllAabbs(false);
  // Fixed order of the solver's rows: the same scene steps to the same state.
  dynamics_->getSolverInfo().m_solverMode &= ~SOLVER_RANDMIZE_ORDER;
}

PhysicsWorld::~PhysicsWorld() {
  // Each loop runs over a copy because Detach erases from the list. Joints go first, as their
  // constraints refer to bodies. Bodies go before colliders, since detaching a body turns its
  // parts into standalone objects that the last loop then removes.
  for (Joint* joint : std::vector<Joint*>(joints_)) Detach(*joint);
  for (Rigidbody* body : std::vector<Rigidbody*>(bodies_)) Detach(*body);
  for (Collider* collider : std::vector<Collider*>(colliders_)) Detach(*collider);
}

// --- membership ---------------------------------------------------------------------------------

void PhysicsWorld::Attach(Collider& collider) {
  ColliderState& state = *collider.state_;
  if (state.in_world) return;
  state.in_world = true;
  // A collider gets its number once and keeps it when it leaves and returns. Its place in the list
  // and its trigger pair keys therefore survive a shape rebuild; 0 means no number yet.
  if (state.entry == 0) state.entry = next_entry_++;
  // Keeps the list sorted by entry: with 1, 2 and 4 present, a returning 3 goes between 2 and 4.
  colliders_.insert(
      std::upper_bound(colliders_.begin(), colliders_.end(), &collider,
                       [](const Collider* a, const Collider* b) { return a->state_->entry < b->state_->entry; }),
      &collider);
  auto* body = collider.gameObject().GetComponent<Rigidbody>();
  // If the object's body is not in the world yet, the collider stands alone for now, and
  // RebuildBody takes it over when the body is attached.
  bool part = body && body->state_->in_world && !collider.isTrigger && !dynamic_cast<CharacterController*>(&collider);
  if (part) {
    RebuildBody(*body);
  } else {
    AddStandalone(collider);
  }
}

void PhysicsWorld::Detach(Collider& collider) {
  ColliderState& state = *collider.state_;
  if (!state.in_world) return;
  // Cleared before RebuildBody, which takes in colliders whose in_world is set and would otherwise
  // pick this one up again. Trigger pairs are left alone: the next UpdateTriggers does not see
  // them and reports the exit.
  state.in_world = false;
  std::erase(colliders_, &collider);
  if (Rigidbody* body = state.body) {
    state.body = nullptr;
    state.shape.reset();
    RebuildBody(*body);
  } else {
    RemoveStandalone(collider);
  }
}

void PhysicsWorld::Attach(Rigidbody& body) {
  if (body.state_->in_world) return;
  // Set first, so that colliders attached from now on join this body. RebuildBody gathers those
  // already standing alone on the object.
  body.state_->in_world = true;
  bodies_.push_back(&body);
  RebuildBody(body);
}

void PhysicsWorld::Detach(Rigidbody& body) {
  BodyState& state = *body.state_;
  if (!state.in_world) return;
  RemoveBody(body);
  state.in_world = false;
  std::erase(bodies_, &body);
  // Its colliders stand alone again.
  for (Collider* part : std::exchange(state.parts, {})) {
    part->state_->body = nullptr;
    part->state_->shape.reset();
    AddStandalone(*part);
  }
  // The body goes before the compound it points to. Its velocity goes with it: attaching again
  // makes a new body from the pending values.
  state.body.reset();
  state.compound.reset();
}

void PhysicsWorld::Attach(Joint& joint) {
  // Only lists the joint, once; RefreshJoints makes the constraint in the next step, when both
  // bodies can be checked.
  if (std::find(joints_.begin(), joints_.end(), &joint) == joints_.end()) joints_.push_back(&joint);
}

void PhysicsWorld::Detach(Joint& joint) {
  // Bullet's world holds a raw pointer to the constraint, so it is taken out before it is
  // destroyed.
  if (joint.constraint_) dynamics_->removeConstraint(joint.constraint_.get());
  joint.constraint_.reset();
  joint.built_own_ = joint.built_other_ = nullptr;
  std::erase(joints_, &joint);
}

void PhysicsWorld::Refresh(Rigidbody& body) {
  // A body outside the world needs no work, because attaching it reads the current fields anyway.
  if (body.state_->in_world) RebuildBody(body);
}

// --- shapes and objects ---------------------------------------------------------------------------

void PhysicsWorld::BuildShape(Collider& collider, Collider::ShapeUse use) {
  ColliderState& state = *collider.state_;
  Transform& transform = collider.transform();
  // A mirrored object has a negative scale, and shapes need sizes: -2 becomes 2. ShapeOutdated
  // must take the same absolute value, or a mirrored collider would be rebuilt in each step.
  state.scale = Abs(transform.lossyScale());
  state.parameters = collider.ShapeParameters();
  state.center = collider.center;
  state.offset = collider.center + collider.ShapeOffset();
  state.trigger = collider.isTrigger;
  state.source = collider.ShapeSource();
  // The values above are recorded even when no shape comes back. An invalid mesh thus does not
  // look outdated at the next step, and its error is not logged again until something changes.
  state.shape = collider.BuildShape(state.scale, use);
  if (state.shape) state.shape->setUserPointer(&collider);
}

bool PhysicsWorld::ShapeOutdated(const Collider& collider) const {
  const ColliderState& state = *collider.state_;
  // These are the inputs BuildShape recorded; a new field that affects the shape has to be added
  // in both places. The source is compared by address, so assigning another mesh is noticed, while
  // changing vertices inside the same one is not.
  return state.parameters != collider.ShapeParameters() || !(state.center == collider.center) ||
         state.trigger != collider.isTrigger || state.source != collider.ShapeSource() ||
         !(state.scale == Abs(collider.transform().lossyScale()));
}

void PhysicsWorld::AddStandalone(Collider& collider) {
  ColliderState& state = *collider.state_;
  BuildShape(collider, Collider::ShapeUse::Standalone);
  if (!state.shape) return;  // invalid data, logged by the collider
  auto object = std::make_unique<btCollisionObject>();
  object->setCollisionShape(state.shape.get());
  object->setUserPointer(&collider);
  object->setUserIndex(static_cast<int>(Owner::Collider));
  int flags = btCollisionObject::CF_STATIC_OBJECT;
  if (dynamic_cast<CharacterController*>(&collider)) {
    flags = btCollisionObject::CF_KINEMATIC_OBJECT;
    object->setActivationState(DISABLE_DEACTIVATION);
  }
  // Triggers still produce overlaps but push nothing.
  if (collider.isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  object->setCollisionFlags(flags);
  state.object = std::move(object);
  // Forced, because the collider may stand exactly where its previous object did, and the new
  // object has not been given that pose yet.
  PlaceStandalone(collider, true);
  // Added last: the broadphase box is computed from the shape and pose at this moment, and pairing
  // asks the filter about the flags and the owner.
  dynamics_->addCollisionObject(state.object.get());
}

void PhysicsWorld::RemoveStandalone(Collider& collider) {
  ColliderState& state = *collider.state_;
  // The object leaves Bullet's world before it is destroyed, and the shape goes after the object
  // that points to it. With no object this just drops the shape.
  if (state.object) dynamics_->removeCollisionObject(state.object.get());
  state.object.reset();
  state.shape.reset();
}

void PhysicsWorld::PlaceStandalone(Collider& collider, bool force) {
  ColliderState& state = *collider.state_;
  if (!state.object) return;
  Transform& transform = collider.transform();
  Vector3 position = transform.position();
  Quaternion rotation = transform.rotation();
  if (!force && position == state.position && rotation == state.rotation) return;
  if (!PoseUsable(collider, position, rotation, state.pose_fault_logged)) return;
  state.position = position;
  state.rotation = rotation;
  state.object->setWorldTransform(PoseOf(collider, state, position, rotation));
  state.object->setInterpolationWorldTransform(state.object->getWorldTransform());
  // During AddStandalone there is no handle yet and the box is computed when the object is added.
  // Later moves must update it here, or queries would look in the old place.
  if (state.object->getBroadphaseHandle()) dynamics_->updateSingleAabb(state.object.get());
}

void PhysicsWorld::SyncCollider(Collider& collider) { PlaceStandalone(collider, false); }

void PhysicsWorld::SyncNear(Vector3 min, Vector3 max) {
  struct Collect final : btBroadphaseAabbCallback {
    std::vector<btCollisionObject*> found;
    bool process(const btBroadphaseProxy* proxy) override {
      found.push_back(static_cast<btCollisionObject*>(proxy->m_clientObject));
      return true;
    }
  } near;
  // The objects are gathered first and moved after the walk, because placing one changes the
  // broadphase tree being walked. The search goes by the boxes the broadphase holds now, not by
  // the new Transforms.
  broadphase_->aabbTest(ToBullet(min), ToBullet(max), near);
  for (btCollisionObject* object : near.found) {
    if (Collider* collider = OwnerCollider(object)) {
      // Controllers are left where they are, and so are dynamic bodies below, whose movement
      // belongs to the simulation.
      if (!dynamic_cast<CharacterController*>(collider)) PlaceStandalone(*collider, false);
    } else if (Rigidbody* body = OwnerBody(object); body && body->kinematic_) {
      SyncBody(*body);
    }
  }
}

void PhysicsWorld::RemoveBody(Rigidbody& body) {
  BodyState& state = *body.state_;
  if (!state.body) return;
  // A constraint refers to its bodies directly, so it goes before the body leaves the world. The
  // joints stay listed and RefreshJoints builds them again.
  DropJointsOf(state.body.get());
  if (state.body->isInWorld()) dynamics_->removeRigidBody(state.body.get());
}

void PhysicsWorld::RebuildBody(Rigidbody& rigidbody) {
  BodyState& state = *rigidbody.state_;
  RemoveBody(rigidbody);
  // All parts are released first, so a collider that no longer qualifies, such as one turned into
  // a trigger, does not keep a link to this body.
  for (Collider* part : state.parts) part->state_->body = nullptr;
  state.parts.clear();

  auto compound = std::make_unique<btCompoundShape>();
  for (Collider* collider : rigidbody.gameObject().GetComponents<Collider>()) {
    ColliderState& part = *collider->state_;
    if (!part.in_world || collider->isTrigger || dynamic_cast<CharacterController*>(collider)) continue;
    RemoveStandalone(*collider);
    BuildShape(*collider, Collider::ShapeUse::BodyPart);
    // Skipped before both lists grow: parts[i] must be the collider of compound child i, since
    // ColliderOf uses the child index to look it up.
    if (!part.shape) continue;
    part.body = &rigidbody;
    btTransform local(btQuaternion::getIdentity(), ToBullet(Vector3::Scale(part.offset, part.scale)));
    compound->addChildShape(local, part.shape.get());
    state.parts.push_back(collider);
  }

  Transform& transform = rigidbody.transform();
  btTransform pose(ToBullet(transform.rotation()), ToBullet(transform.position()));
  // The Bullet body is made once and reused by later rebuilds, so changing a collider or the mass
  // keeps its pose and velocity. The pending velocities apply at creation alone.
  if (!state.body) {
    btRigidBody::btRigidBodyConstructionInfo info(rigidbody.mass_, nullptr, compound.get());
    state.body = std::make_unique<btRigidBody>(info);
    state.body->setUserPointer(&rigidbody);
    state.body->setUserIndex(static_cast<int>(Owner::Body));
    state.body->setWorldTransform(pose);
    state.body->setInterpolationWorldTransform(pose);
    state.body->setLinearVelocity(ToBullet(rigidbody.pending_velocity_));
    state.body->setAngularVelocity(ToBullet(rigidbody.pending_angular_velocity_));
    // Recorded as the agreed pose, so the next SyncBody does not take the starting place for a
    // teleport.
    state.position = transform.position();
    state.rotation = transform.rotation();
  } else {
    // The body must point to the new compound before the assignment below destroys the old one.
    state.body->setCollisionShape(compound.get());
  }
  state.compound = std::move(compound);
  AddBodyToWorld(rigidbody);
}

void PhysicsWorld::AddBodyToWorld(Rigidbody& rigidbody) {
  BodyState& state = *rigidbody.state_;
  btRigidBody& body = *state.body;
  btVector3 inertia(0, 0, 0);
  if (state.compound->getNumChildShapes() > 0) {
    state.compound->calculateLocalInertia(rigidbody.mass_, inertia);
  } else {
    // A body without shapes has no extent to derive inertia from, so it turns like a sphere of
    // radius 0.5: 0.4 * mass * 0.25, or 1 for a mass of 10.
    btSphereShape(0.5f).calculateLocalInertia(rigidbody.mass_, inertia);
  }
  // Both flags are cleared because the body may be changing kind, and setMassProps with zero mass
  // marks a body static as well.
  int flags =
      body.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
  if (rigidbody.kinematic_) {
    body.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
    body.setMassProps(0, btVector3(0, 0, 0));
    body.forceActivationState(DISABLE_DEACTIVATION);
    body.setLinearVelocity(btVector3(0, 0, 0));
    body.setAngularVelocity(btVector3(0, 0, 0));
  } else {
    // Other rebuilds of a dynamic body pass this by and keep its speed.
    if (state.kinematic_in_world) {
      // It starts from rest: the speed its Transform was moved at is not its own.
      body.setLinearVelocity(btVector3(0, 0, 0));
      body.setAngularVelocity(btVector3(0, 0, 0));
    }
    body.setCollisionFlags(flags);
    body.setMassProps(rigidbody.mass_, inertia);
    // A rebuilt body is woken, as a sleeping one would not react to its new shape, mass or
    // gravity.
    body.forceActivationState(ACTIVE_TAG);
    body.setDeactivationTime(0);
  }
  // Recomputes the world-space inertia, which would otherwise still reflect the previous mass
  // properties.
  body.updateInertiaTensor();
  body.setDamping(rigidbody.linear_damping_, rigidbody.angular_damping_);
  if (rigidbody.use_gravity_) {
    body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
  } else {
    // Set before addRigidBody, which gives the world's gravity to dynamic bodies without this
    // flag.
    body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body.setGravity(btVector3(0, 0, 0));
  }
  dynamics_->addRigidBody(&body);
  if (!rigidbody.use_gravity_ || rigidbody.kinematic_) body.setGravity(btVector3(0, 0, 0));
  state.kinematic_in_world = rigidbody.kinematic_;
  // The kinematic velocity is measured from here.
  body.setInterpolationWorldTransform(body.getWorldTransform());
}

// --- joints ---------------------------------------------------------------------------------------

void PhysicsWorld::DropJointsOf(const btRigidBody* body) {
  for (Joint* joint : joints_) {
    // The joint may be tied to this body from either end. It stays in joints_, so losing the
    // constraint is temporary while the joint is enabled.
    if (joint->constraint_ && (joint->built_own_ == body || joint->built_other_ == body)) {
      dynamics_->removeConstraint(joint->constraint_.get());
      joint->constraint_.reset();
      joint->built_own_ = joint->built_other_ = nullptr;
    }
  }
}

void PhysicsWorld::RefreshJoints() {
  auto in_world = [](Rigidbody* body) -> btRigidBody* {
    return body && body->state_->in_world ? body->state_->body.get() : nullptr;
  };
  for (Joint* joint : joints_) {
    btRigidBody* own = in_world(joint->gameObject().GetComponent<Rigidbody>());
    btRigidBody* other = in_world(joint->connectedBody.Get());
    // A joint with no connectedBody is tied to the world. One whose connectedBody is set but not
    // in the world has to wait; testing `other` alone would pin it to the world instead.
    bool ready = own && (other || !joint->connectedBody);
    // Also dropped when either body is no longer the one the constraint was built with, as the
    // constraint refers to that body.
    if (joint->constraint_ && (!ready || joint->built_own_ != own || joint->built_other_ != other)) {
      dynamics_->removeConstraint(joint->constraint_.get());
      joint->constraint_.reset();
    }
    // A joint whose connectedBody is its own body gets no constraint.
    if (!joint->constraint_ && ready && own != other) {
      joint->constraint_ = joint->Build(*own, other);
      joint->built_own_ = own;
      joint->built_other_ = other;
      if (joint->constraint_) dynamics_->addConstraint(joint->constraint_.get(), true);
    }
  }
}

// --- the step -------------------------------------------------------------------------------------

void PhysicsWorld::SyncTransforms() {
  // A copy: a collider whose shape changed leaves and re-enters the world.
  for (Collider* collider : std::vector<Collider*>(colliders_)) {
    if (!collider->state_->in_world) continue;
    // Leaving and entering also covers a change of isTrigger, which can turn a part of a body into
    // a standalone object or the reverse. The entry number is kept.
    if (ShapeOutdated(*collider)) {
      Detach(*collider);
      Attach(*collider);
      continue;
    }
    // Parts of a body have no object of their own; they move with the compound.
    if (!collider->state_->body) PlaceStandalone(*collider, false);
  }
  for (Rigidbody* body : bodies_) SyncBody(*body);
}

void PhysicsWorld::SyncBody(Rigidbody& rigidbody) {
  BodyState& state = *rigidbody.state_;
  if (!state.body) return;
  Transform& transform = rigidbody.transform();
  Vector3 position = transform.position();
  Quaternion rotation = transform.rotation();
  // WriteBack stores the poses it writes, so the simulation's own movement ends here and a
  // difference means that something else moved the Transform.
  if (position == state.position && rotation == state.rotation) return;
  if (!PoseUsable(rigidbody, position, rotation, state.pose_fault_logged)) return;
  state.position = position;
  state.rotation = rotation;
  btTransform pose(ToBullet(rotation), ToBullet(position));
  state.body->setWorldTransform(pose);
  // A kinematic body keeps its old interpolation pose on purpose: Bullet takes its velocity from
  // the difference, so 0.1 m in a 0.02 s step counts as 5 m/s and pushes what it meets.
  if (!rigidbody.kinematic_) {
    // A teleport: no velocity from the jump.
    state.body->setInterpolationWorldTransform(pose);
    // A sleeping body would otherwise hang where it was put, even in mid-air.
    state.body->activate(true);
  }
}

void PhysicsWorld::WriteBack() {
  // Parents first: writing a parent moves its children, whose own pose is written after.
  std::vector<std::pair<int, Rigidbody*>> order;
  order.reserve(bodies_.size());
  for (Rigidbody* rigidbody : bodies_) {
    // Depth is the number of ancestors: a root is 0 and its grandchild 2. The stable sort keeps
    // bodies of equal depth in the order they were attached.
    int depth = 0;
    for (Transform* at = rigidbody->transform().parent(); at; at = at->parent()) ++depth;
    order.emplace_back(depth, rigidbody);
  }
  std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (auto [depth, rigidbody] : order) {
    BodyState& state = *rigidbody->state_;
    // Kinematic bodies follow their Transform, not the other way round, and a sleeping body has
    // not moved.
    if (!state.body || rigidbody->kinematic_ || !state.body->isActive()) continue;
    const btTransform& pose = state.body->getWorldTransform();
    Transform& transform = rigidbody->transform();
    transform.SetPosition(FromBullet(pose.getOrigin()));
    transform.SetRotation(FromBullet(pose.getRotation()));
    // Read back from the Transform and not copied from `pose`: any rounding on the way through a
    // parent would make SyncBody see a teleport in the next step.
    state.position = transform.position();
    state.rotation = transform.rotation();
  }
}

void PhysicsWorld::Step(float seconds) {
  if (seconds <= 0) return;
  ++steps_;
  SyncTransforms();
  RefreshJoints();
  // Zero substeps makes Bullet take a single step of exactly `seconds`, with no leftover time
  // carried over and no interpolated poses.
  dynamics_->stepSimulation(seconds, 0, seconds);
  WriteBack();
  UpdateTriggers();
}

// --- triggers -------------------------------------------------------------------------------------

void PhysicsWorld::UpdateTriggers() {
  // Pairs are marked unseen, marked again as they are found, and those still unseen at the end
  // have separated.
  for (auto& [key, pair] : pairs_) pair.seen = false;
  for (Collider* trigger : colliders_) {
    ColliderState& state = *trigger->state_;
    if (!state.trigger || !state.object) continue;
    // Triggers on moving objects follow what this step moved.
    PlaceStandalone(*trigger, false);
    OverlapCollector overlaps(state.object.get());
    dynamics_->contactTest(state.object.get(), overlaps);
    for (Collider* other : overlaps.found) {
      if (&other->gameObject() == &trigger->gameObject()) continue;
      // Tested here because contactTest finds objects regardless of the layer matrix.
      if (!LayersCollide(LayerOf(trigger->gameObject()), LayerOf(other->gameObject()))) continue;
      // Two things that both stand still report nothing, such as a fixed trigger overlapping a
      // wall.
      if (!Moves(*trigger) && !Moves(*other)) continue;
      // Two triggers meet once, keyed by the one that entered the world first.
      Collider* first = trigger;
      Collider* second = other;
      // Triggers with entries 4 and 9 find each other from both sides, and both times the key is
      // (4, 9). Against a solid collider the trigger stays first, whatever the entries.
      if (other->state_->trigger && other->state_->entry < trigger->state_->entry) std::swap(first, second);
      auto key = std::make_pair(first->state_->entry, second->state_->entry);
      auto found = pairs_.find(key);
      if (found == pairs_.end()) found = pairs_.emplace(key, TriggerPair{first, second}).first;
      found->second.seen = true;
    }
  }
  DeliverTriggers();
}

void PhysicsWorld::DeliverTriggers() {
  enum class Kind { Enter, Stay, Exit };
  struct Event {
    Kind kind;
    Ref<Collider> a, b;
  };
  // Events are collected before any is sent, because a callback may attach, detach or destroy
  // colliders. The Refs let the loop below notice a collider that is gone.
  std::vector<Event> events;
  for (auto it = pairs_.begin(); it != pairs_.end();) {
    TriggerPair& pair = it->second;
    if (!pair.seen) {
      events.push_back({Kind::Exit, pair.trigger, pair.other});
      it = pairs_.erase(it);
      continue;
    }
    // The first step in which a pair is seen gives Enter, and later ones give Stay. The flag is
    // set when the event is queued, whether or not a component handles it.
    events.push_back({pair.delivered ? Kind::Stay : Kind::Enter, pair.trigger, pair.other});
    pair.delivered = true;
    ++it;
  }
  for (auto& event : events) {
    for (int side = 0; side < 2; ++side) {
      // Looked up again for each side, since the first side's callback may have destroyed either
      // collider. Both objects are told, each with the other's collider.
      Collider* self = side == 0 ? event.a.Get() : event.b.Get();
      Collider* other = side == 0 ? event.b.Get() : event.a.Get();
      if (!self || !other) continue;
      switch (event.kind) {
        case Kind::Enter:
          SendToComponents(self->gameObject(), "OnTriggerEnter", [&](Component& c) { c.OnTriggerEnter(*other); });
          break;
        case Kind::Stay:
          SendToComponents(self->gameObject(), "OnTriggerStay", [&](Component& c) {
            // Stay goes only to components that implement TriggerStayReceiver; Enter and Exit go
            // to all that SendToComponents visits.
            if (auto* receiver = dynamic_cast<TriggerStayReceiver*>(&c)) receiver->OnTriggerStay(*other);
          });
          break;
        case Kind::Exit:
          SendToComponents(self->gameObject(), "OnTriggerExit", [&](Component& c) { c.OnTriggerExit(*other); });
          break;
      }
    }
  }
}

// --- lookups --------------------------------------------------------------------------------------

Collider* PhysicsWorld::ColliderOf(const btCollisionObject* object, int child) {
  // The child index is ignored for a standalone object; for a concave mesh it is a triangle
  // number, not a part.
  if (Collider* collider = OwnerCollider(object)) return collider;
  if (Rigidbody* body = OwnerBody(object)) {
    auto& parts = body->state_->parts;
    if (parts.empty()) return nullptr;
    // With three parts, child 1 gives the second; -1 or an index past the end falls back to the
    // first, so a hit on the body still names a collider.
    return child >= 0 && child < static_cast<int>(parts.size()) ? parts[child] : parts.front();
  }
  return nullptr;
}

GameObject* PhysicsWorld::GameObjectOf(const btCollisionObject* object) {
  if (Collider* collider = OwnerCollider(object)) return &collider->gameObject();
  if (Rigidbody* body = OwnerBody(object)) return &body->gameObject();
  return nullptr;
}

bool PhysicsWorld::IsTrigger(const btCollisionObject* object) {
  Collider* collider = OwnerCollider(object);
  // Uses the value recorded when the shape was built, so a changed isTrigger takes effect together
  // with the rebuilt object. A body's compound holds no triggers and gives false.
  return collider && collider->state_->trigger;
}

bool PhysicsWorld::Accepts(const btCollisionObject* object, uint32_t layer_mask, QueryTriggerInteraction triggers) {
  GameObject* owner = GameObjectOf(object);
  if (!owner) return false;
  if (triggers == QueryTriggerInteraction::Ignore && IsTrigger(object)) return false;
  // With the default raycast mask, bit 2 is clear, so an object on layer 2 gives 0 and is refused.
  return (layer_mask & layers::Mask(LayerOf(*owner))) != 0;
}

}  // namespace engine::physics_detail
