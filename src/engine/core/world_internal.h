#pragma once

// The world's side that only the engine's own classes use: object lifecycle, the frame's state,
// the routine scheduler and the invoke queue. Game code includes world.h.

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/invokes.h"
#include "engine/core/routine_scheduler.h"
#include "engine/core/sibling_list.h"
#include "engine/core/world.h"

namespace engine::detail {

class WorldInternal {
 public:
  static WorldInternal& Get() { return *World::Get().internal_; }

  // --- objects (object_lifecycle.cpp) -----------------------------------------------------------
  void Adopt(std::unique_ptr<GameObject> root);
  // Takes the object out of its parent's children or the roots, keeping the order of the rest.
  std::unique_ptr<GameObject> Detach(GameObject& object);
  void OnComponentAttached(Component* component);
  void Activate(Component* component);    // Awake (once) and OnEnable as the state allows
  void Deactivate(Component* component);  // OnDisable if enabled
  void DestroyNow(GameObject* object);
  void DestroyNow(Component* component);
  void ScheduleDestroy(Object* object, float delay);
  void MarkPersistent(GameObject* object);
  // Destroys the roots from the last to the first, the persistent ones too or not.
  enum class Persistent { Keep, Destroy };
  void DestroyRoots(Persistent persistent);

  // --- frame (frame_phases.cpp) -----------------------------------------------------------------
  void Step();
  void RunHooks(World::Phase phase);
  // Scene change requested by the scene manager, done at the end of the frame.
  void RequestSceneChange(std::function<void()> change);

 private:
  friend class engine::World;

  struct Hook {
    int handle;
    World::Phase phase;
    std::function<void()> call;
    bool removed = false;
  };
  // An awoken component in the order it woke, with the frame hooks its type defines.
  struct Behaviour {
    Component* component;  // null once torn down; compacted at the end of the frame
    bool update;
    bool fixed_update;
    bool late_update;
  };
  using BehaviourHook = void (Component::*)();
  struct PendingDestroy {
    Object* object;
    std::shared_ptr<const Life> life;
    double due;
  };

  // One frame pass over the behaviours that define the hook: calls it on each that has started and
  // is enabled, with the exception guard naming `where`.
  template <bool Behaviour::*Defines, BehaviourHook Hook>
  void RunBehaviourPass(const char* where);
  void RunStartPass();
  void RunFixedSteps();
  void RunPendingDestroys();
  void RunSceneChanges();
  // Frees what the frame destroyed and closes the holes it left in lists.
  void EndFrameCleanup();

  void TearDown(GameObject* object);  // OnDisable/OnDestroy of the subtree, marks destroyed
  void TearDown(Component* component);

  // Kept by Reset: registrations their owners remove, and where real time comes from.
  std::vector<std::unique_ptr<Hook>> hooks_;  // stable: a hook may add or remove hooks
  int next_hook_ = 1;
  int hooks_running_ = 0;
  SteadyClock steady_clock_;
  Clock* clock_ = &steady_clock_;

  // Everything else is the run's. Reset destroys every root, clears the routines and invokes, and
  // puts back a fresh RunState: new state belongs in one of these, never at file scope.
  struct RunState {
    bool stepping = false;
    bool first_frame = true;
    double last_real = 0;
    int build_depth = 0;
    std::vector<Component*> build_batch;
    std::vector<Behaviour> behaviours;
    bool behaviours_dirty = false;
    std::vector<Ref<Component>> pending_start;
    std::vector<PendingDestroy> pending_destroys;
    std::vector<std::unique_ptr<GameObject>> buried_objects;
    std::vector<std::unique_ptr<Component>> buried_components;
    std::vector<Ref<GameObject>> parents_with_holes;
    std::vector<std::function<void()>> scene_changes;
  };
  SiblingList roots_;
  RunState run_;

 public:
  // Declared last: at exit, routine frames and invoke calls go before the objects they may touch.
  RoutineScheduler routines;
  InvokeQueue invokes;
};

}  // namespace engine::detail
