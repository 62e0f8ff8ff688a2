#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace engine {

class Component;
class GameObject;
class Transform;

// The running game: owns every scene object, runs the frame, schedules routines, invokes and
// destruction. There is one world per process.
//
// Frame order: input → fixed steps (FixedUpdate, physics step, fixed-step routines) → Update →
// routines and invokes due → LateUpdate → UI pass → render → end of frame (pending destroys,
// then a pending scene change).
class World {
 public:
  static World& Get();

  enum class Phase { Input, PhysicsStep, UIPass, Render, EndOfFrame };
  // Engine subsystems and the runner plug into the frame here. Returns a handle.
  int AddHook(Phase phase, std::function<void()> hook);
  void RemoveHook(int handle);

  // Real time comes from this clock (not owned). Defaults to a steady clock.
  void SetClock(Clock* clock);
  // Runs one frame.
  void Step();

  // Destroys every object (persistent ones too), cancels routines and invokes, resets time and
  // scene state. For tests and the runner's start.
  void Reset();

  // Content builders create their objects inside a batch: Awake and OnEnable run for the whole
  // batch when it ends, after every reference has been set, as when a scene file is loaded.
  void BeginBuild();
  void EndBuild();
  bool building() const { return build_depth_ > 0; }

  const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
  size_t behaviourCount() const;

  // --- used by the engine's own classes ---
  void Adopt(std::unique_ptr<GameObject> root);
  std::unique_ptr<GameObject> Release(GameObject* root);
  void OnComponentAttached(Component* component);
  void Activate(Component* component);     // Awake (once) and OnEnable as the state allows
  void Deactivate(Component* component);   // OnDisable if enabled
  void TearDown(GameObject* object);       // OnDisable/OnDestroy of the subtree, marks destroyed
  void TearDown(Component* component);
  void DestroyNow(GameObject* object);
  void DestroyNow(Component* component);
  void Bury(std::unique_ptr<GameObject> object);
  void Bury(std::unique_ptr<Component> component);
  void ScheduleDestroy(Object* object, float delay);
  void MarkPersistent(GameObject* object);

  Coroutine StartRoutine(Component* owner, Routine routine);
  // Starts `child` as part of the routine running now (awaiting a Routine): stopping that routine
  // stops the child too.
  Coroutine StartNestedRoutine(Component* owner, Routine child);
  void StopRoutine(Component* owner, const Coroutine& coroutine);
  void StopRoutines(Component* owner);
  void AddInvoke(Component* owner, std::string name, std::function<void()> call, double delay,
                 double rate);
  void CancelInvokes(Component* owner, std::string_view name, bool all);
  bool IsInvoking(const Component* owner, std::string_view name) const;

  // Runs `call` with the engine's exception guard: a throw becomes a logged error naming `where`.
  static void Guarded(const Component* component, const char* where, const std::function<void()>& call);

  // Scene change requested by the scene manager, done at the end of the frame.
  void RequestSceneChange(std::function<void()> change);

  // Logs the exception being handled, naming the component and the callback.
  static void ReportException(const Component* component, const char* where);

  ~World();

 private:
  World();
  void RunStartPass();
  void RunRoutinePass(bool fixed_pass);
  void RunInvokePass();
  Coroutine Launch(Component* owner, Routine routine, std::shared_ptr<const detail::RoutineStatus> parent);
  struct Impl;
  std::unique_ptr<Impl> impl_;
  std::vector<std::unique_ptr<GameObject>> roots_;
  int build_depth_ = 0;
};

// Removes the object or component at the end of the frame, or after `delay` seconds of game time.
void Destroy(GameObject* object, float delay = 0);
void Destroy(Component* component, float delay = 0);
// Removes it now (its memory lives until the end of the frame, so a caller inside it is safe).
void DestroyImmediate(GameObject* object);
void DestroyImmediate(Component* component);
// The object's root survives scene loads.
void DontDestroyOnLoad(GameObject* object);

// Lookups over the loaded objects, depth first from the roots in creation order.
GameObject* FindWithTag(std::string_view tag);  // first active object with the tag
std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
void ForEachObject(const std::function<void(GameObject&)>& visit, bool include_inactive);

template <class T>
T* FindObjectOfType(bool include_inactive = false);
template <class T>
std::vector<T*> FindObjectsOfType(bool include_inactive = false);

}  // namespace engine

#include "engine/core/game_object.h"

namespace engine {

template <class T>
T* FindObjectOfType(bool include_inactive) {
  for (auto& root : World::Get().roots()) {
    if (auto* found = root->GetComponentInChildren<T>(include_inactive)) return found;
  }
  return nullptr;
}

template <class T>
std::vector<T*> FindObjectsOfType(bool include_inactive) {
  std::vector<T*> found;
  for (auto& root : World::Get().roots()) {
    for (auto* c : root->GetComponentsInChildren<T>(include_inactive)) found.push_back(c);
  }
  return found;
}

}  // namespace engine
