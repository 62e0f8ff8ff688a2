#pragma once

// The Bullet world behind the physics components. Internal to engine/physics: components enter
// and leave it from OnEnable/OnDisable, and it steps once per fixed step through the world's
// PhysicsStep hook. It is a run-long instance: World::Reset destroys it after every object is gone.

#include <btBulletDynamicsCommon.h>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/joints.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/rigidbody.h"

namespace engine::physics_detail {

// btCollisionObject user index: what its user pointer is.
enum class Owner : int { None = 0, Collider = 1, Body = 2 };

struct ColliderState {
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btCollisionObject> object;  // standalone (static, trigger, controller)
  Rigidbody* body = nullptr;                  // or a part of this body's shape
  bool in_world = false;
  uint64_t entry = 0;  // order of entering the world, for stable reports
  // What the shape was built from.
  std::array<float, 4> parameters{};
  Vector3 center;
  Vector3 offset;  // centre plus the shape's own offset, local units
  Vector3 scale;
  bool trigger = false;
  const void* source = nullptr;
  // The pose last taken from the Transform.
  Vector3 position;
  Quaternion rotation;
  bool pose_fault_logged = false;
};

struct BodyState {
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btRigidBody> body;
  std::vector<Collider*> parts;  // in the compound's child order
  bool in_world = false;
  bool kinematic_in_world = false;
  // The pose last written to (or read from) the Transform: a different one is a teleport.
  Vector3 position;
  Quaternion rotation;
  bool pose_fault_logged = false;
};

class PhysicsWorld {
 public:
  static PhysicsWorld& Get();
  static PhysicsWorld* Existing();

  PhysicsWorld();
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  void Attach(Collider& collider);
  void Detach(Collider& collider);
  void Attach(Rigidbody& body);
  void Detach(Rigidbody& body);
  void Attach(Joint& joint);
  void Detach(Joint& joint);
  // Rebuilds the body after a switch (kinematic, mass, gravity).
  void Refresh(Rigidbody& body);

  void Step(float seconds);
  void SyncTransforms();
  // Moves a controller's object to the Transform's pose now (called by Move).
  void SyncCollider(Collider& collider);
  // Moves the static colliders and kinematic bodies whose boxes touch [min, max] to their
  // Transforms now: a controller's move sees a platform where it is, not where the last step was.
  void SyncNear(Vector3 min, Vector3 max);

  btDiscreteDynamicsWorld& dynamics() { return *dynamics_; }
  const std::vector<Collider*>& colliders() const { return colliders_; }
  int64_t steps() const { return steps_; }

  // The collider a hit on `object` (child `child` of a body's shape) belongs to.
  static Collider* ColliderOf(const btCollisionObject* object, int child);
  static GameObject* GameObjectOf(const btCollisionObject* object);
  static bool IsTrigger(const btCollisionObject* object);
  // Whether `object` passes a query's mask and trigger rule.
  static bool Accepts(const btCollisionObject* object, uint32_t layer_mask, QueryTriggerInteraction triggers);

 private:
  struct TriggerPair {
    Ref<Collider> trigger;
    Ref<Collider> other;
    bool seen = false;       // found by this step's pass
    bool delivered = false;  // its enter was sent
  };

  void AddStandalone(Collider& collider);
  void RemoveStandalone(Collider& collider);
  void RebuildBody(Rigidbody& body);
  void RemoveBody(Rigidbody& body);
  void AddBodyToWorld(Rigidbody& body);
  void DropJointsOf(const btRigidBody* body);
  void RefreshJoints();
  void BuildShape(Collider& collider, Collider::ShapeUse use);
  bool ShapeOutdated(const Collider& collider) const;
  void PlaceStandalone(Collider& collider, bool force);
  void SyncBody(Rigidbody& body);
  void WriteBack();
  void UpdateTriggers();
  void DeliverTriggers();

  std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btBroadphaseInterface> broadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> dynamics_;
  std::unique_ptr<btOverlapFilterCallback> filter_;
  int64_t steps_ = 0;
  uint64_t next_entry_ = 1;

  std::vector<Collider*> colliders_;  // in world, entry order
  std::vector<Rigidbody*> bodies_;
  std::vector<Joint*> joints_;
  // Open trigger overlaps by (trigger entry, other entry) of the two colliders: a stable order.
  std::map<std::pair<uint64_t, uint64_t>, TriggerPair> pairs_;
};

// Calls `call(component)` on every live component of `object`, disabled ones too (so they can
// react), with the engine's exception guard naming `where`. Safe if a call destroys components.
template <class Call>
void SendToComponents(GameObject& object, const char* where, Call call) {
  std::vector<Ref<Component>> components;
  for (auto& component : object.components()) components.emplace_back(component.get());
  for (auto& ref : components) {
    if (Component* component = ref.Get()) World::Guarded(component, where, [&] { call(*component); });
  }
}

// Settings that outlive a world (set before any collider exists); reset with the world's run.
struct Settings {
  std::array<uint32_t, layers::kCount> collision_masks;
  Vector3 gravity{0, -9.81f, 0};
  Settings() { collision_masks.fill(layers::kAll); }
};
Settings& settings();

// The layer a GameObject's colliders are on (an out-of-range layer counts as the default one).
int LayerOf(const GameObject& object);
inline bool LayersCollide(int layer1, int layer2) {
  return (settings().collision_masks[layer1] & layers::Mask(layer2)) != 0;
}

}  // namespace engine::physics_detail
