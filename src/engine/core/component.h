#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <variant>

#include <nlohmann/json.hpp>

#include "engine/core/object.h"

namespace engine {

class GameObject;
class Transform;
class Routine;
class Coroutine;
class Collider;
struct ControllerColliderHit;

namespace detail {
class InvokeQueue;
class RoutineScheduler;
class WorldInternal;
}  // namespace detail

// The argument of SendMessage.
using MessageArg = std::variant<std::monostate, int, float, bool, std::string>;

// A piece of behaviour attached to a GameObject. The engine calls the lifecycle hooks:
//   Awake      when the component is created (or its object first becomes active)
//   OnEnable   each time it becomes enabled and active
//   Start      once, before its first Update
//   Update / FixedUpdate / LateUpdate   every frame / every physics step / after routines
//   OnDisable, OnDestroy
// Exceptions thrown by a hook are caught by the engine, logged, and the game goes on.
class Component : public Object {
 public:
  ~Component() override;

  GameObject& gameObject() const { return *game_object_; }
  Transform& transform() const;

  // Switches Update and friends off without deactivating the object. Calls OnEnable/OnDisable.
  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool include_inactive = false) const;

  // Timed sequences owned by this component: they end with it.
  Coroutine StartCoroutine(Routine routine);
  void StopCoroutine(const Coroutine& coroutine);
  void StopAllCoroutines();

  // Named calls on game time, separate from routines (stopping routines does not cancel them).
  // A repeating call first runs after `delay` seconds, then every `rate` seconds.
  void Invoke(std::string name, std::function<void()> call, float delay);
  void InvokeRepeating(std::string name, std::function<void()> call, float delay, float rate);
  void CancelInvoke(std::string_view name);
  void CancelInvoke();
  bool IsInvoking(std::string_view name) const;

  // SendMessage receivers override this and return true when they handle `name`.
  virtual bool OnMessage(std::string_view name, const MessageArg& arg);

  // Observable state for probes and snapshots: field name to value.
  virtual void Report(nlohmann::ordered_json& fields) const;

  // The class name without namespaces ("QNT_SplashScreen").
  std::string TypeName() const;

  // Physics callbacks (delivered by the physics world).
  virtual void OnTriggerEnter(Collider& other);
  virtual void OnTriggerExit(Collider& other);
  virtual void OnControllerColliderHit(const ControllerColliderHit& hit);
  virtual void OnApplicationPause(bool paused);

 protected:
  Component() = default;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 private:
  friend class GameObject;
  friend class detail::InvokeQueue;
  friend class detail::RoutineScheduler;
  friend class detail::WorldInternal;

  GameObject* game_object_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  // OnEnable ran without a matching OnDisable: awake, enabled and active in the hierarchy. The
  // frame passes read this instead of the object's flag.
  bool live_enabled_ = false;
  bool torn_down_ = false;
  // Frame hooks the component's type defines (set by AddComponent): Component's own empty ones
  // are not called.
  bool defines_update_ = true;
  bool defines_fixed_update_ = true;
  bool defines_late_update_ = true;
  int registry_index_ = -1;
  // Ever started a routine or an invoke: its teardown looks for them only then.
  bool has_routines_ = false;
  bool has_invokes_ = false;
};

}  // namespace engine
