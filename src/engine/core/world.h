#pragma once

#include <cstddef>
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

namespace detail {
class WorldInternal;
}  // namespace detail

// The running game: owns every scene object, runs the frame, schedules routines, invokes and
// destruction. There is one world per process. The calls the engine's own classes make into it are
// in world_internal.h.
//
// Frame order: input → fixed steps (FixedUpdate, physics step, fixed-step routines) → Update →
// routines and invokes due → LateUpdate → UI pass → render → end of frame (pending destroys,
// then a pending scene change).
class World {
 public:
  static World& Get();

  enum class Phase { Input, PhysicsStep, UIPass, Render, EndOfFrame };
  // Engine subsystems and the runner plug into the frame here. Returns a handle. A hook stays
  // until its owner removes it (Reset keeps it).
  int AddHook(Phase phase, std::function<void()> hook);
  void RemoveHook(int handle);

  // Real time comes from this clock (not owned). Defaults to a steady clock.
  void SetClock(Clock* clock);
  // Runs one frame.
  void Step();

  // Destroys every object (persistent ones too), cancels routines and invokes, resets time and
  // scene state: afterwards the world is as a new process finds it, but for its hooks and clock.
  // For tests and the runner's start.
  void Reset();

  // Content builders create their objects inside a batch: Awake and OnEnable run for the whole
  // batch when it ends, after every reference has been set, as when a scene file is loaded.
  void BeginBuild();
  void EndBuild();
  bool building() const;

  // The loaded root objects in creation order. Do not keep the reference across a call that may
  // create or destroy objects.
  const std::vector<std::unique_ptr<GameObject>>& roots() const;
  size_t behaviourCount() const;

  // Runs `call` with the engine's exception guard: a throw becomes a logged error naming `where`.
  static void Guarded(const Component* component, const char* where, const std::function<void()>& call);
  // Logs the exception being handled, naming the component and the callback.
  static void ReportException(const Component* component, const char* where);

  ~World();

 private:
  friend class detail::WorldInternal;
  World();
  std::unique_ptr<detail::WorldInternal> internal_;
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
