#pragma once

#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace engine {
class Component;
}  // namespace engine

namespace engine::detail {

// Owns the frames of running routines and resumes them in the frame's routine passes. A routine
// ends when it returns, throws, is stopped or its owner goes; its frame is destroyed at the next
// reap, never while it runs.
class RoutineScheduler {
 public:
  RoutineScheduler() = default;
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  // Runs the routine at once, up to its first wait. Nothing runs for a gone or dying owner.
  Coroutine Start(Component* owner, Routine routine);
  // Starts `child` as part of the routine running now (awaiting a Routine): stopping that routine
  // stops the child too.
  Coroutine StartNested(Component* owner, Routine child);
  void Stop(const Component* owner, const Coroutine& coroutine);
  void StopAll(const Component* owner);

  // A routine waits for a physics step: the next fixed pass looks at the routines.
  void NoteFixedStepWaiter() { fixed_step_waiters_ = true; }
  // Resumes every routine whose wait is over: the fixed pass resumes those waiting for a physics
  // step, the frame pass every other kind.
  enum class Pass { FixedStep, Frame };
  void RunPass(Pass pass);
  // Destroys the frames of routines that ended, except the one running.
  void Reap() {
    if (reap_pending_) ReapNow();
  }
  // Destroys every frame at once (the world's reset).
  void Clear();

 private:
  struct Task {
    Routine::Handle handle;
    const Component* owner = nullptr;
    std::shared_ptr<const Life> owner_life;
    std::shared_ptr<RoutineStatus> status;
    // Set for a routine started by awaiting it: it is part of that routine.
    std::shared_ptr<const RoutineStatus> parent;
    bool stop_requested = false;
  };

  Coroutine Launch(Component* owner, Routine routine, std::shared_ptr<const RoutineStatus> parent);
  // Resumes the task with the running task set, then ends it if it returned or threw.
  void Resume(Task& task);
  // Logs what the routine threw, if it did, and finishes it.
  void End(Task& task);
  void ReapNow();
  // Marks the routine ended; its frame goes in the next Reap.
  void Finish(Task& task);

  std::vector<std::unique_ptr<Task>> tasks_;
  Task* running_ = nullptr;
  bool reap_pending_ = false;
  // Set when a routine waits for a physics step; the fixed pass is skipped otherwise.
  bool fixed_step_waiters_ = false;
};

}  // namespace engine::detail
