// One frame: time, the hooks of each phase, the behaviour passes, fixed steps, routines, invokes
// and the end of the frame, in the order world.h gives.

#include <algorithm>

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/core/world_internal.h"

namespace engine {

void World::Step() { internal_->Step(); }

}  // namespace engine

namespace engine::detail {

void WorldInternal::RunHooks(World::Phase phase) {
  // Hooks added during the pass first run next time; removed ones are skipped at once and erased
  // once no pass is running.
  struct Running {
    WorldInternal& world;
    explicit Running(WorldInternal& w) : world(w) { ++world.hooks_running_; }
    ~Running() {
      if (--world.hooks_running_ == 0) {
        std::erase_if(world.hooks_, [](const std::unique_ptr<Hook>& h) { return h->removed; });
      }
    }
  } running(*this);
  size_t count = hooks_.size();
  for (size_t i = 0; i < count; ++i) {
    Hook* hook = hooks_[i].get();
    if (hook->phase == phase && !hook->removed) hook->call();
  }
}

void WorldInternal::RequestSceneChange(std::function<void()> change) {
  run_.scene_changes.push_back(std::move(change));
}

template <bool WorldInternal::Behaviour::*Defines, WorldInternal::BehaviourHook Hook>
void WorldInternal::RunBehaviourPass(const char* where) {
  // Index loop to the count at the start: a component woken in the pass first runs next frame.
  size_t count = run_.behaviours.size();
  for (size_t i = 0; i < count; ++i) {
    const Behaviour& behaviour = run_.behaviours[i];
    if (!(behaviour.*Defines)) continue;
    Component* c = behaviour.component;
    if (c && c->started_ && c->live_enabled_) {
      try {
        (c->*Hook)();
      } catch (...) {
        World::ReportException(c, where);
      }
    }
  }
}

void WorldInternal::RunStartPass() {
  if (run_.pending_start.empty()) return;
  auto pending = std::move(run_.pending_start);
  run_.pending_start.clear();
  std::vector<Ref<Component>> keep;
  for (auto& ref : pending) {
    Component* c = ref.Get();
    if (!c) continue;
    if (!c->isActiveAndEnabled()) {
      keep.push_back(ref);
      continue;
    }
    c->started_ = true;
    World::Guarded(c, "Start", [c] { c->Start(); });
  }
  for (auto& ref : keep) run_.pending_start.push_back(ref);
}

void WorldInternal::RunFixedSteps() {
  // Fixed steps catch game time up in fixedDeltaTime slices, up to the frame's allowance. A backlog
  // past that is dropped, so a huge time scale or a tiny step cannot hold a frame for ever.
  int steps = 0;
  while (Time::fixed_time_ + Time::fixed_delta_time_ <= Time::time_ + 1e-9) {
    if (steps++ == Time::fixed_steps_per_frame_) {
      Time::fixed_time_ = Time::time_;
      break;
    }
    Time::fixed_time_ += Time::fixed_delta_time_;
    Time::in_fixed_step_ = true;
    RunBehaviourPass<&Behaviour::fixed_update, &Component::FixedUpdate>("FixedUpdate");
    RunHooks(World::Phase::PhysicsStep);
    routines.RunPass(RoutineScheduler::Pass::FixedStep);
    Time::in_fixed_step_ = false;
  }
}

void WorldInternal::RunSceneChanges() {
  auto changes = std::move(run_.scene_changes);
  run_.scene_changes.clear();
  for (auto& change : changes) change();
}

void WorldInternal::Step() {
  HUNT_FAIL_IF(run_.stepping, "World::Step was called during a frame; the call is ignored.");
  run_.stepping = true;
  struct EndOfStep {
    bool& stepping;
    ~EndOfStep() { stepping = false; }
  } end_of_step{run_.stepping};

  double real = clock_->Now();
  double unscaled = run_.first_frame ? 0.0 : std::max(0.0, real - run_.last_real);
  run_.first_frame = false;
  run_.last_real = real;

  ++Time::frame_count_;
  Time::realtime_ = real;
  Time::unscaled_delta_time_ = unscaled;
  Time::unscaled_time_ += unscaled;
  // A long frame counts as maximumDeltaTime, and so does a frame the time scale makes longer.
  double scaled = std::min(unscaled, Time::maximum_delta_time_) * Time::time_scale_;
  Time::delta_time_ = std::min(scaled, Time::maximum_delta_time_);
  Time::time_ += Time::delta_time_;

  RunHooks(World::Phase::Input);
  RunStartPass();
  RunFixedSteps();
  RunStartPass();
  RunBehaviourPass<&Behaviour::update, &Component::Update>("Update");
  routines.RunPass(RoutineScheduler::Pass::Frame);
  invokes.RunPass();
  RunBehaviourPass<&Behaviour::late_update, &Component::LateUpdate>("LateUpdate");
  RunHooks(World::Phase::UIPass);
  RunHooks(World::Phase::Render);

  // End of frame: pending destroys, then a pending scene change.
  if (!run_.pending_destroys.empty()) RunPendingDestroys();
  RunHooks(World::Phase::EndOfFrame);
  if (!run_.scene_changes.empty()) RunSceneChanges();
  EndFrameCleanup();
}

}  // namespace engine::detail
