#include "engine/core/world.h"

#include <algorithm>
#include <exception>

#include <fmt/format.h>

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/instance_registry.h"
#include "engine/core/time.h"

namespace engine {

struct World::Impl {
  struct Hook {
    int handle;
    Phase phase;
    std::function<void()> call;
    bool removed = false;
  };
  struct Task {
    Routine::Handle handle;
    Component* owner = nullptr;
    std::shared_ptr<const detail::Life> owner_life;
    std::shared_ptr<detail::RoutineStatus> status;
    // Set for a routine started by awaiting it: it is part of that routine.
    std::shared_ptr<const detail::RoutineStatus> parent;
    bool stop_requested = false;
  };
  struct InvokeEntry {
    Component* owner = nullptr;
    std::shared_ptr<const detail::Life> owner_life;
    std::string name;
    std::function<void()> call;
    double due = 0;
    double rate = -1;  // negative: once
    bool cancelled = false;
  };
  struct PendingDestroy {
    Object* object;
    std::shared_ptr<const detail::Life> life;
    double due;
  };

  SteadyClock steady_clock;
  Clock* clock = &steady_clock;
  bool first_frame = true;
  double last_real = 0;
  double fixed_accumulated_until = 0;

  std::vector<std::unique_ptr<Hook>> hooks;  // stable: a hook may add or remove hooks
  int next_hook = 1;
  int hooks_running = 0;

  // Awoken components in order, with the frame hooks they define; null slots compacted.
  struct Behaviour {
    Component* component;
    bool update;
    bool fixed_update;
    bool late_update;
  };
  std::vector<Behaviour> behaviours;
  bool behaviours_dirty = false;
  std::vector<Ref<Component>> pending_start;
  std::vector<Component*> build_batch;

  std::vector<std::unique_ptr<Task>> tasks;
  Task* running_task = nullptr;
  bool reap_pending = false;
  std::vector<std::unique_ptr<InvokeEntry>> invokes;

  std::vector<PendingDestroy> pending_destroys;
  std::vector<std::unique_ptr<GameObject>> buried_objects;
  std::vector<std::unique_ptr<Component>> buried_components;
  std::vector<std::function<void()>> scene_changes;

  // Hooks added during the pass first run next time; removed ones are skipped at once and
  // erased once no pass is running.
  void RunHooks(Phase phase) {
    struct Running {
      Impl& impl;
      explicit Running(Impl& i) : impl(i) { ++impl.hooks_running; }
      ~Running() {
        if (--impl.hooks_running == 0) {
          std::erase_if(impl.hooks, [](const std::unique_ptr<Hook>& h) { return h->removed; });
        }
      }
    } running(*this);
    size_t count = hooks.size();
    for (size_t i = 0; i < count; ++i) {
      Hook* hook = hooks[i].get();
      if (hook->phase == phase && !hook->removed) hook->call();
    }
  }

  // Destroys the frames of finished and stopped routines, never the one running. Index loop, and
  // the task held while its frame goes: a local's destructor may start or stop routines.
  void ReapTasks() {
    if (!reap_pending) return;
    reap_pending = false;
    bool reaped = false;
    for (size_t i = 0; i < tasks.size(); ++i) {
      if (!tasks[i] || !tasks[i]->stop_requested) continue;
      if (tasks[i].get() == running_task) {
        reap_pending = true;
        continue;
      }
      auto task = std::move(tasks[i]);
      task->handle.destroy();
      reaped = true;
    }
    if (reaped) std::erase_if(tasks, [](const std::unique_ptr<Task>& t) { return !t; });
  }

  // Marks the routine ended; its frame goes in the next ReapTasks.
  void Finish(Task& task) {
    task.stop_requested = true;
    task.status->done = true;
    reap_pending = true;
  }
};

namespace {

// Set when a routine waits for a physics step; the fixed-step routine pass is skipped otherwise.
bool fixed_step_waiters = false;

std::string Describe(const Component* component) {
  if (!component) return "engine";
  return fmt::format("{} on '{}'", component->TypeName(), component->gameObject().Path());
}

}  // namespace

World& World::Get() {
  static World world;
  return world;
}

World::World() : impl_(std::make_unique<Impl>()) {}

World::~World() = default;

int World::AddHook(Phase phase, std::function<void()> hook) {
  int handle = impl_->next_hook++;
  impl_->hooks.push_back(std::make_unique<Impl::Hook>(Impl::Hook{handle, phase, std::move(hook)}));
  return handle;
}

void World::RemoveHook(int handle) {
  for (auto& hook : impl_->hooks) {
    if (hook->handle == handle) hook->removed = true;
  }
  // A running hook may be the one removed: it is erased after the pass.
  if (impl_->hooks_running == 0) {
    std::erase_if(impl_->hooks, [](const std::unique_ptr<Impl::Hook>& h) { return h->removed; });
  }
}

void World::SetClock(Clock* clock) {
  impl_->clock = clock ? clock : &impl_->steady_clock;
  impl_->first_frame = true;
}

void World::Guarded(const Component* component, const char* where,
                    const std::function<void()>& call) {
  try {
    call();
  } catch (...) {
    ReportException(component, where);
  }
}

void World::ReportException(const Component* component, const char* where) {
  try {
    throw;
  } catch (const std::exception& error) {
    Debug::LogError(fmt::format("Exception in {} of {}: {}", where, Describe(component), error.what()));
  } catch (...) {
    Debug::LogError(fmt::format("Exception in {} of {}", where, Describe(component)));
  }
}

// --- lifecycle ---------------------------------------------------------------------------------

void World::BeginBuild() { ++build_depth_; }

void World::EndBuild() {
  if (build_depth_ == 0 || --build_depth_ > 0) return;
  auto batch = std::move(impl_->build_batch);
  impl_->build_batch.clear();
  std::vector<Ref<Component>> refs(batch.begin(), batch.end());
  for (auto& ref : refs) {
    if (auto* component = ref.Get()) Activate(component);
  }
}

void World::OnComponentAttached(Component* component) {
  if (building()) {
    impl_->build_batch.push_back(component);
    return;
  }
  Activate(component);
}

void World::Activate(Component* c) {
  if (c->torn_down_ || !c->game_object_->activeInHierarchy()) return;
  if (!c->awoken_ && building()) {
    // Woken with its batch, once the builder has set its references.
    impl_->build_batch.push_back(c);
    return;
  }
  Ref<Component> alive(c);
  if (!c->awoken_) {
    c->awoken_ = true;
    c->registry_index_ = static_cast<int>(impl_->behaviours.size());
    impl_->behaviours.push_back({c, c->defines_update_, c->defines_fixed_update_, c->defines_late_update_});
    impl_->pending_start.push_back(alive);
    Guarded(c, "Awake", [c] { c->Awake(); });
    if (!alive || c->torn_down_) return;
  }
  if (c->enabled_ && !c->live_enabled_ && c->game_object_->activeInHierarchy()) {
    c->live_enabled_ = true;
    Guarded(c, "OnEnable", [c] { c->OnEnable(); });
  }
}

void World::Deactivate(Component* c) {
  if (!c->live_enabled_) return;
  c->live_enabled_ = false;
  Guarded(c, "OnDisable", [c] { c->OnDisable(); });
}

void World::TearDown(Component* c) {
  if (c->torn_down_) return;
  c->torn_down_ = true;
  Deactivate(c);
  if (c->awoken_) Guarded(c, "OnDestroy", [c] { c->OnDestroy(); });
  StopRoutines(c);
  CancelInvokes(c, {}, true);
  if (c->registry_index_ >= 0) {
    impl_->behaviours[c->registry_index_].component = nullptr;
    c->registry_index_ = -1;
    impl_->behaviours_dirty = true;
  }
  c->MarkDestroyed();
}

void World::TearDown(GameObject* object) {
  if (object->torn_down_) return;
  object->torn_down_ = true;
  // Index loops, repeated until nothing is left standing: a teardown callback may add, move or
  // destroy children and components of this object.
  for (bool again = true; again;) {
    again = false;
    for (size_t i = 0; i < object->children_.size(); ++i) {
      GameObject* child = object->children_[i].get();
      if (child->torn_down_) continue;
      TearDown(child);
      again = true;
    }
  }
  for (bool again = true; again;) {
    again = false;
    for (size_t i = 0; i < object->components_.size(); ++i) {
      Component* component = object->components_[i].get();
      if (component->torn_down_) continue;
      TearDown(component);
      again = true;
    }
  }
  object->active_in_hierarchy_ = false;
  object->MarkDestroyed();
}

void World::DestroyNow(GameObject* object) {
  if (object->torn_down_) return;
  TearDown(object);
  std::unique_ptr<GameObject> owned;
  if (GameObject* parent = object->parent_) {
    auto it = std::find_if(parent->children_.begin(), parent->children_.end(),
                           [&](auto& c) { return c.get() == object; });
    if (it != parent->children_.end()) {
      owned = std::move(*it);
      parent->children_.erase(it);
    }
  } else {
    owned = Release(object);
  }
  Bury(std::move(owned));
}

void World::DestroyNow(Component* component) {
  if (component->torn_down_) return;
  TearDown(component);
  auto& list = component->game_object_->components_;
  auto it = std::find_if(list.begin(), list.end(), [&](auto& c) { return c.get() == component; });
  if (it != list.end()) {
    auto owned = std::move(*it);
    list.erase(it);
    Bury(std::move(owned));
  }
}

void World::Bury(std::unique_ptr<GameObject> object) {
  if (object) impl_->buried_objects.push_back(std::move(object));
}

void World::Bury(std::unique_ptr<Component> component) {
  if (component) impl_->buried_components.push_back(std::move(component));
}

void World::Adopt(std::unique_ptr<GameObject> root) { roots_.push_back(std::move(root)); }

std::unique_ptr<GameObject> World::Release(GameObject* root) {
  for (auto it = roots_.begin(); it != roots_.end(); ++it) {
    if (it->get() == root) {
      auto owned = std::move(*it);
      roots_.erase(it);
      return owned;
    }
  }
  return nullptr;
}

size_t World::behaviourCount() const {
  return std::count_if(impl_->behaviours.begin(), impl_->behaviours.end(),
                       [](const Impl::Behaviour& b) { return b.component != nullptr; });
}

void World::ScheduleDestroy(Object* object, float delay) {
  impl_->pending_destroys.push_back(
      {object, object->LifeToken(), Time::timeAsDouble() + std::max(0.0f, delay)});
}

void World::MarkPersistent(GameObject* object) {
  GameObject* root = object;
  while (root->parent_) root = root->parent_;
  root->persistent_ = true;
}

// --- routines ------------------------------------------------------------------------------------

Coroutine World::StartRoutine(Component* owner, Routine routine) {
  return Launch(owner, std::move(routine), nullptr);
}

Coroutine World::StartNestedRoutine(Component* owner, Routine child) {
  auto* parent = impl_->running_task;
  return Launch(owner, std::move(child), parent ? parent->status : nullptr);
}

Coroutine World::Launch(Component* owner, Routine routine,
                        std::shared_ptr<const detail::RoutineStatus> parent) {
  auto handle = routine.Release();
  if (!handle) return {};
  if (!owner || !owner->IsAlive() || owner->torn_down_) {
    handle.destroy();
    return {};
  }
  auto task = std::make_unique<Impl::Task>();
  task->handle = handle;
  task->owner = owner;
  task->owner_life = owner->LifeToken();
  task->status = std::make_shared<detail::RoutineStatus>();
  task->parent = std::move(parent);
  handle.promise().owner = owner;
  Coroutine result(task->status);
  Impl::Task* raw = task.get();
  impl_->tasks.push_back(std::move(task));

  // Runs at once, up to its first wait.
  auto* previous = impl_->running_task;
  impl_->running_task = raw;
  handle.resume();
  impl_->running_task = previous;
  auto& promise = handle.promise();
  if (promise.error) {
    try {
      std::rethrow_exception(promise.error);
    } catch (...) {
      ReportException(owner, "routine");
    }
  }
  if (handle.done() || promise.error || raw->stop_requested) {
    // Destroyed in the next pass, where the slot is removed.
    impl_->Finish(*raw);
  }
  return result;
}

void World::StopRoutine(Component* owner, const Coroutine& coroutine) {
  const detail::RoutineStatus* stopped = nullptr;
  for (auto& task : impl_->tasks) {
    if (task && task->owner == owner && task->status.get() == coroutine.id() && !task->stop_requested) {
      impl_->Finish(*task);
      stopped = task->status.get();
    }
  }
  // The routine it awaits goes with it, and so on down.
  while (stopped) {
    const detail::RoutineStatus* child = nullptr;
    for (auto& task : impl_->tasks) {
      if (task && !task->stop_requested && task->parent.get() == stopped) {
        impl_->Finish(*task);
        child = task->status.get();
      }
    }
    stopped = child;
  }
}

void World::StopRoutines(Component* owner) {
  for (auto& task : impl_->tasks) {
    if (task && task->owner == owner) impl_->Finish(*task);
  }
}

void Routine::ChildAwaiter::await_suspend(Handle waiting) noexcept {
  auto& wait = waiting.promise().wait;
  wait.kind = detail::WaitState::Kind::Condition;
  wait.condition = [child = child_] { return child.IsDone(); };
}

Routine::ChildAwaiter Routine::promise_type::await_transform(Routine child) {
  return ChildAwaiter(World::Get().StartNestedRoutine(owner, std::move(child)));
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
  fixed_step_waiters = true;
  return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitUntil w) {
  wait.kind = detail::WaitState::Kind::Condition;
  wait.condition = std::move(w.predicate);
  return {};
}

namespace {

bool IsDue(const detail::WaitState& wait, bool fixed_pass) {
  using Kind = detail::WaitState::Kind;
  if (fixed_pass) return wait.kind == Kind::FixedUpdate;
  switch (wait.kind) {
    case Kind::None: return true;
    case Kind::NextFrame: return Time::frameCount() > wait.frame;
    case Kind::GameTime: return Time::timeAsDouble() >= wait.until;
    case Kind::RealTime: return Time::realtimeAsDouble() >= wait.until;
    case Kind::FixedUpdate: return false;
    case Kind::Condition: return !wait.condition || wait.condition();
  }
  return false;
}

}  // namespace

void World::RunRoutinePass(bool fixed_pass) {
  Impl& impl = *impl_;
  if (fixed_pass) {
    if (!fixed_step_waiters) return;
    // Every waiter is resumed below; those that wait again set it again.
    fixed_step_waiters = false;
  }
  size_t count = impl.tasks.size();
  for (size_t i = 0; i < count; ++i) {
    auto* task = impl.tasks[i].get();
    if (!task || task->stop_requested) continue;
    if (!task->owner_life->alive) {
      impl.Finish(*task);
      continue;
    }
    auto& promise = task->handle.promise();
    bool due = false;
    try {
      due = IsDue(promise.wait, fixed_pass);
    } catch (...) {
      // A failing wait condition ends the routine, as a failing resume does.
      ReportException(task->owner, "routine wait");
      impl.Finish(*task);
      continue;
    }
    if (!due) continue;
    promise.wait.kind = detail::WaitState::Kind::None;
    promise.wait.condition = nullptr;  // lets go of what the condition held
    auto* previous = impl.running_task;
    impl.running_task = task;
    task->handle.resume();
    impl.running_task = previous;
    if (promise.error) {
      try {
        std::rethrow_exception(promise.error);
      } catch (...) {
        ReportException(task->owner, "routine");
      }
    }
    if (task->handle.done() || promise.error) impl.Finish(*task);
  }
  // Finished and stopped routines are destroyed here, outside any resume.
  impl.ReapTasks();
}

// --- invokes -------------------------------------------------------------------------------------

void World::AddInvoke(Component* owner, std::string name, std::function<void()> call, double delay,
                      double rate) {
  auto entry = std::make_unique<Impl::InvokeEntry>();
  entry->owner = owner;
  entry->owner_life = owner->LifeToken();
  entry->name = std::move(name);
  entry->call = std::move(call);
  entry->due = Time::timeAsDouble() + std::max(0.0, delay);
  entry->rate = rate;
  impl_->invokes.push_back(std::move(entry));
}

void World::CancelInvokes(Component* owner, std::string_view name, bool all) {
  for (auto& entry : impl_->invokes) {
    if (entry->owner == owner && (all || entry->name == name)) entry->cancelled = true;
  }
}

bool World::IsInvoking(const Component* owner, std::string_view name) const {
  for (auto& entry : impl_->invokes) {
    if (entry->owner == owner && !entry->cancelled && entry->owner_life->alive &&
        (name.empty() || entry->name == name)) {
      return true;
    }
  }
  return false;
}

void World::RunInvokePass() {
  Impl& impl = *impl_;
  size_t count = impl.invokes.size();
  double now = Time::timeAsDouble();
  for (size_t i = 0; i < count; ++i) {
    auto* entry = impl.invokes[i].get();
    if (entry->cancelled || !entry->owner_life->alive || entry->due > now) continue;
    if (entry->rate > 0) {
      entry->due += entry->rate;
    } else {
      entry->cancelled = true;
    }
    auto call = entry->call;  // the entry may be cancelled and erased by the call
    World::Guarded(entry->owner, entry->name.c_str(), call);
  }
  std::erase_if(impl.invokes, [](const std::unique_ptr<World::Impl::InvokeEntry>& e) {
    return e->cancelled || !e->owner_life->alive;
  });
}

// --- frame ---------------------------------------------------------------------------------------

void World::RequestSceneChange(std::function<void()> change) {
  impl_->scene_changes.push_back(std::move(change));
}

void World::RunStartPass() {
  Impl& impl = *impl_;
  if (impl.pending_start.empty()) return;
  auto pending = std::move(impl.pending_start);
  impl.pending_start.clear();
  std::vector<Ref<Component>> keep;
  for (auto& ref : pending) {
    Component* c = ref.Get();
    if (!c) continue;
    if (!c->isActiveAndEnabled()) {
      keep.push_back(ref);
      continue;
    }
    c->started_ = true;
    Guarded(c, "Start", [c] { c->Start(); });
  }
  for (auto& ref : keep) impl.pending_start.push_back(ref);
}

void World::Step() {
  Impl& impl = *impl_;
  double real = impl.clock->Now();
  double unscaled = impl.first_frame ? 0.0 : std::max(0.0, real - impl.last_real);
  impl.first_frame = false;
  impl.last_real = real;

  ++Time::frame_count_;
  Time::realtime_ = real;
  Time::unscaled_delta_time_ = unscaled;
  Time::unscaled_time_ += unscaled;
  Time::delta_time_ = std::min(unscaled, Time::maximum_delta_time_) * Time::time_scale_;
  Time::time_ += Time::delta_time_;

  impl.RunHooks(Phase::Input);
  RunStartPass();

  // Fixed steps catch game time up in fixedDeltaTime slices.
  while (Time::fixed_time_ + Time::fixed_delta_time_ <= Time::time_ + 1e-9) {
    Time::fixed_time_ += Time::fixed_delta_time_;
    Time::in_fixed_step_ = true;
    size_t count = impl.behaviours.size();
    for (size_t i = 0; i < count; ++i) {
      if (!impl.behaviours[i].fixed_update) continue;
      Component* c = impl.behaviours[i].component;
      if (c && c->started_ && c->live_enabled_) {
        try {
          c->FixedUpdate();
        } catch (...) {
          ReportException(c, "FixedUpdate");
        }
      }
    }
    impl.RunHooks(Phase::PhysicsStep);
    RunRoutinePass(true);
    Time::in_fixed_step_ = false;
  }

  RunStartPass();
  size_t count = impl.behaviours.size();
  for (size_t i = 0; i < count; ++i) {
    if (!impl.behaviours[i].update) continue;
    Component* c = impl.behaviours[i].component;
    if (c && c->started_ && c->live_enabled_) {
      try {
        c->Update();
      } catch (...) {
        ReportException(c, "Update");
      }
    }
  }

  RunRoutinePass(false);
  RunInvokePass();

  count = impl.behaviours.size();
  for (size_t i = 0; i < count; ++i) {
    if (!impl.behaviours[i].late_update) continue;
    Component* c = impl.behaviours[i].component;
    if (c && c->started_ && c->live_enabled_) {
      try {
        c->LateUpdate();
      } catch (...) {
        ReportException(c, "LateUpdate");
      }
    }
  }

  impl.RunHooks(Phase::UIPass);
  impl.RunHooks(Phase::Render);

  // End of frame: pending destroys, then a pending scene change.
  if (!impl.pending_destroys.empty()) {
    double now = Time::timeAsDouble();
    auto pending = std::move(impl.pending_destroys);
    impl.pending_destroys.clear();
    for (auto& p : pending) {
      if (!p.life->alive) continue;
      if (p.due > now) {
        impl.pending_destroys.push_back(p);
        continue;
      }
      if (auto* object = dynamic_cast<GameObject*>(p.object)) {
        DestroyImmediate(object);
      } else if (auto* component = dynamic_cast<Component*>(p.object)) {
        DestroyImmediate(component);
      }
    }
  }
  impl.RunHooks(Phase::EndOfFrame);
  if (!impl.scene_changes.empty()) {
    auto changes = std::move(impl.scene_changes);
    impl.scene_changes.clear();
    for (auto& change : changes) change();
  }
  // Frames of routines whose owner went this frame are destroyed while the owner's memory is
  // still there: a local's destructor may touch it.
  impl.ReapTasks();
  impl.buried_components.clear();
  impl.buried_objects.clear();
  if (impl.behaviours_dirty) {
    std::erase_if(impl.behaviours, [](const Impl::Behaviour& b) { return !b.component; });
    for (size_t i = 0; i < impl.behaviours.size(); ++i) {
      impl.behaviours[i].component->registry_index_ = static_cast<int>(i);
    }
    impl.behaviours_dirty = false;
  }
}

void World::Reset() {
  // Tear down everything, persistent objects included.
  while (!roots_.empty()) {
    DestroyImmediate(roots_.back().get());
  }
  for (auto& task : impl_->tasks) {
    if (task) task->handle.destroy();
  }
  impl_->tasks.clear();
  impl_->invokes.clear();
  impl_->pending_destroys.clear();
  impl_->pending_start.clear();
  impl_->scene_changes.clear();
  impl_->buried_components.clear();
  impl_->buried_objects.clear();
  impl_->behaviours.clear();
  impl_->behaviours_dirty = false;
  impl_->build_batch.clear();
  build_depth_ = 0;
  impl_->first_frame = true;
  Time::Reset();
  ResetRegisteredInstances();
}

// --- free functions ----------------------------------------------------------------------------

void Destroy(GameObject* object, float delay) {
  if (object && object->IsAlive()) World::Get().ScheduleDestroy(object, delay);
}

void Destroy(Component* component, float delay) {
  if (!component || !component->IsAlive()) return;
  if (dynamic_cast<Transform*>(component)) {
    Debug::LogError("Destroying a Transform is not allowed; destroy its GameObject instead.");
    return;
  }
  World::Get().ScheduleDestroy(component, delay);
}

void DestroyImmediate(GameObject* object) {
  if (object) World::Get().DestroyNow(object);
}

void DestroyImmediate(Component* component) {
  if (!component) return;
  if (dynamic_cast<Transform*>(component)) {
    Debug::LogError("Destroying a Transform is not allowed; destroy its GameObject instead.");
    return;
  }
  World::Get().DestroyNow(component);
}

void DontDestroyOnLoad(GameObject* object) {
  if (object) World::Get().MarkPersistent(object);
}

void ForEachObject(const std::function<void(GameObject&)>& visit, bool include_inactive) {
  std::function<void(GameObject&)> walk = [&](GameObject& object) {
    if (!include_inactive && !object.activeInHierarchy()) return;
    visit(object);
    for (int i = 0; i < object.transform().childCount(); ++i) {
      walk(object.transform().GetChild(i)->gameObject());
    }
  };
  // Index loop: a visitor may create objects.
  auto& roots = World::Get().roots();
  for (size_t i = 0; i < roots.size(); ++i) walk(*roots[i]);
}

GameObject* FindWithTag(std::string_view tag) {
  GameObject* found = nullptr;
  ForEachObject(
      [&](GameObject& object) {
        if (!found && object.CompareTag(tag)) found = &object;
      },
      false);
  return found;
}

std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) {
  std::vector<GameObject*> found;
  ForEachObject(
      [&](GameObject& object) {
        if (object.CompareTag(tag)) found.push_back(&object);
      },
      false);
  return found;
}

}  // namespace engine
