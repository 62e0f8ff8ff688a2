// The world's public face: hooks, the clock, the exception guard and the reset. The frame is in
// frame_phases.cpp, objects coming and going in object_lifecycle.cpp, routines in
// routine_scheduler.cpp, invokes in invokes.cpp and lookups in lookups.cpp.

#include "engine/core/world.h"

#include <algorithm>
#include <exception>
#include <utility>

#include <fmt/format.h>

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/instance_registry.h"
#include "engine/core/time.h"
#include "engine/core/world_internal.h"

namespace engine {
namespace {

std::string Describe(const Component* component) {
  if (!component) return "engine";
  return fmt::format("{} on '{}'", component->TypeName(), component->gameObject().Path());
}

}  // namespace

World& World::Get() {
  static World world;
  return world;
}

World::World() : internal_(std::make_unique<detail::WorldInternal>()) {}

World::~World() = default;

int World::AddHook(Phase phase, std::function<void()> hook) {
  int handle = internal_->next_hook_++;
  internal_->hooks_.push_back(
      std::make_unique<detail::WorldInternal::Hook>(detail::WorldInternal::Hook{handle, phase, std::move(hook)}));
  return handle;
}

void World::RemoveHook(int handle) {
  auto& hooks = internal_->hooks_;
  for (auto& hook : hooks) {
    if (hook->handle == handle) hook->removed = true;
  }
  // A running hook may be the one removed: it is erased after the pass.
  if (internal_->hooks_running_ == 0) std::erase_if(hooks, [](auto& h) { return h->removed; });
}

void World::SetClock(Clock* clock) {
  internal_->clock_ = clock ? clock : &internal_->steady_clock_;
  internal_->run_.first_frame = true;
}

void World::Guarded(const Component* component, const char* where, const std::function<void()>& call) {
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

void World::Reset() {
  auto& world = *internal_;
  HUNT_FAIL_IF(world.run_.stepping, "World::Reset was called during a frame; the call is ignored.");
  // Every object goes, persistent ones too, with their teardown callbacks; then every routine frame
  // and pending call, and what the run had gathered. Hooks and the clock stay.
  world.DestroyRoots(detail::WorldInternal::Persistent::Destroy);
  world.routines.Clear();
  world.invokes.Clear();
  world.roots_.CloseHoles();
  {
    // Swapped out before it is freed: a destructor that reaches the world finds the fresh state.
    auto finished = std::exchange(world.run_, {});
  }
  Time::Reset();
  ResetRegisteredInstances();
}

}  // namespace engine
