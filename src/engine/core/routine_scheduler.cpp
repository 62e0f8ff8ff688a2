#include "engine/core/routine_scheduler.h"

#include <exception>

#include "engine/core/component.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/core/world_internal.h"

namespace engine::detail {
namespace {

bool IsDue(const WaitState& wait, RoutineScheduler::Pass pass) {
  using Kind = WaitState::Kind;
  if (pass == RoutineScheduler::Pass::FixedStep) return wait.kind == Kind::FixedUpdate;
  switch (wait.kind) {
    case Kind::None:
      return true;
    case Kind::NextFrame:
      return Time::frameCount() > wait.frame;
    case Kind::GameTime:
      return Time::timeAsDouble() >= wait.until;
    case Kind::RealTime:
      return Time::realtimeAsDouble() >= wait.until;
    case Kind::FixedUpdate:
      return false;
    case Kind::Condition:
      return !wait.condition || wait.condition();
  }
  return false;
}

}  // namespace

RoutineScheduler::~RoutineScheduler() { Clear(); }

Coroutine RoutineScheduler::Start(Component* owner, Routine routine) {
  return Launch(owner, std::move(routine), nullptr);
}

Coroutine RoutineScheduler::StartNested(Component* owner, Routine child) {
  return Launch(owner, std::move(child), running_ ? running_->status : nullptr);
}

Coroutine RoutineScheduler::Launch(Component* owner, Routine routine, std::shared_ptr<const RoutineStatus> parent) {
  auto handle = routine.Release();
  if (!handle) return {};
  if (!owner || !owner->IsAlive() || owner->torn_down_) {
    handle.destroy();
    return {};
  }
  owner->has_routines_ = true;
  auto task = std::make_unique<Task>();
  task->handle = handle;
  task->owner = owner;
  task->owner_life = owner->LifeToken();
  task->status = std::make_shared<RoutineStatus>();
  task->parent = std::move(parent);
  handle.promise().owner = owner;
  Coroutine result(task->status);
  Task* raw = task.get();
  tasks_.push_back(std::move(task));
  Resume(*raw);
  // A routine that ended at once is destroyed in the next pass, where its slot is removed.
  return result;
}

void RoutineScheduler::Resume(Task& task) {
  auto* previous = running_;
  running_ = &task;
  task.handle.resume();
  running_ = previous;
  if (task.handle.done() || task.handle.promise().error) [[unlikely]]
    End(task);
}

void RoutineScheduler::End(Task& task) {
  if (auto error = task.handle.promise().error) {
    try {
      std::rethrow_exception(error);
    } catch (...) {
      World::ReportException(task.owner, "routine");
    }
  }
  Finish(task);
}

void RoutineScheduler::Finish(Task& task) {
  task.stop_requested = true;
  task.status->done = true;
  reap_pending_ = true;
}

void RoutineScheduler::Stop(const Component* owner, const Coroutine& coroutine) {
  const RoutineStatus* stopped = nullptr;
  for (auto& task : tasks_) {
    if (task && task->owner == owner && task->status.get() == coroutine.id() && !task->stop_requested) {
      Finish(*task);
      stopped = task->status.get();
    }
  }
  // The routine it awaits goes with it, and so on down.
  while (stopped) {
    const RoutineStatus* child = nullptr;
    for (auto& task : tasks_) {
      if (task && !task->stop_requested && task->parent.get() == stopped) {
        Finish(*task);
        child = task->status.get();
      }
    }
    stopped = child;
  }
}

void RoutineScheduler::StopAll(const Component* owner) {
  for (auto& task : tasks_) {
    if (task && task->owner == owner) Finish(*task);
  }
}

void RoutineScheduler::RunPass(Pass pass) {
  if (pass == Pass::FixedStep) {
    if (!fixed_step_waiters_) return;
    // Every waiter is resumed below; those that wait again set it again.
    fixed_step_waiters_ = false;
  }
  // Index loop to the count at the start: a routine may start routines, which wait for the next pass.
  size_t count = tasks_.size();
  for (size_t i = 0; i < count; ++i) {
    auto* task = tasks_[i].get();
    if (!task || task->stop_requested) continue;
    if (!task->owner_life->alive) {
      Finish(*task);
      continue;
    }
    auto& promise = task->handle.promise();
    bool due = false;
    try {
      due = IsDue(promise.wait, pass);
    } catch (...) {
      // A failing wait condition ends the routine, as a failing resume does.
      World::ReportException(task->owner, "routine wait");
      Finish(*task);
      continue;
    }
    if (!due) continue;
    promise.wait.kind = WaitState::Kind::None;
    promise.wait.condition = nullptr;  // lets go of what the condition held
    Resume(*task);
  }
  // Finished and stopped routines are destroyed here, outside any resume.
  Reap();
}

// Index loop, and the task held while its frame goes: a local's destructor may start or stop
// routines.
void RoutineScheduler::ReapNow() {
  reap_pending_ = false;
  bool reaped = false;
  for (size_t i = 0; i < tasks_.size(); ++i) {
    if (!tasks_[i] || !tasks_[i]->stop_requested) continue;
    if (tasks_[i].get() == running_) {
      reap_pending_ = true;
      continue;
    }
    auto task = std::move(tasks_[i]);
    task->handle.destroy();
    reaped = true;
  }
  if (reaped) std::erase_if(tasks_, [](const std::unique_ptr<Task>& t) { return !t; });
}

void RoutineScheduler::Clear() {
  // Taken out first: a local's destructor may start routines, which are refused or land in the
  // fresh list.
  auto tasks = std::move(tasks_);
  tasks_.clear();
  for (auto& task : tasks) {
    if (task) task->handle.destroy();
  }
  running_ = nullptr;
  reap_pending_ = false;
  fixed_step_waiters_ = false;
}

}  // namespace engine::detail

// --- what a routine can await ------------------------------------------------------------------

namespace engine {

void Routine::ChildAwaiter::await_suspend(Handle waiting) noexcept {
  auto& wait = waiting.promise().wait;
  wait.kind = detail::WaitState::Kind::Condition;
  wait.condition = [child = child_] { return child.IsDone(); };
}

Routine::ChildAwaiter Routine::promise_type::await_transform(Routine child) {
  return ChildAwaiter(detail::WorldInternal::Get().routines.StartNested(owner, std::move(child)));
}

std::suspend_always Routine::promise_type::await_transform(WaitForSeconds w) {
  wait.kind = detail::WaitState::Kind::GameTime;
  wait.until = Time::timeAsDouble() + w.seconds;
  return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitForSecondsRealtime w) {
  wait.kind = detail::WaitState::Kind::RealTime;
  wait.until = Time::realtimeAsDouble() + w.seconds;
  return {};
}

std::suspend_always Routine::promise_type::await_transform(NextFrame) {
  wait.kind = detail::WaitState::Kind::NextFrame;
  wait.frame = Time::frameCount();
  return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitForFixedUpdate) {
  wait.kind = detail::WaitState::Kind::FixedUpdate;
  detail::WorldInternal::Get().routines.NoteFixedStepWaiter();
  return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitUntil w) {
  wait.kind = detail::WaitState::Kind::Condition;
  wait.condition = std::move(w.predicate);
  return {};
}

}  // namespace engine
