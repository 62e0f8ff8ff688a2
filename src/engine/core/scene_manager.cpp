/*
 * Maps scene names to builder functions and swaps the running scene by destroying the
 * non-persistent roots and running the new builder. LoadScene hands the swap to the world as a
 * request, while LoadSceneAsync adds an operation that an end-of-frame hook advances; both finish
 * in LoadSceneNow. Reset drops pending loads, listeners and the hook but keeps the registered
 * builders.
 */
#include "engine/core/scene_manager.h"

#include <map>

#include <fmt/format.h>

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/instance_registry.h"
#include "engine/core/trace.h"
#include "engine/core/world.h"
#include "engine/core/world_internal.h"

namespace engine {
namespace {

// The builders map is sorted by name, so order keeps the sequence of registration. A poll_hook of
// 0 means no hook is installed.
struct SceneState {
  std::map<std::string, SceneManager::Builder, std::less<>> builders;
  std::vector<std::string> order;
  std::string active;
  Event<std::string, std::string> changed;
  std::vector<std::shared_ptr<AsyncOperation>> loading;
  int poll_hook = 0;
  bool change_pending = false;
};

SceneState& SceneData() {
  static SceneState state;
  return state;
}

// A held-back load advances by this much per frame until 0.9.
constexpr float kLoadStepPerFrame = 0.3f;

void ReportUnknown(std::string_view name) {
  Debug::LogError(
      fmt::format("Scene '{}' couldn't be loaded because it has not been added to the build settings.", name));
}

}  // namespace

void SceneManager::Register(std::string name, Builder builder) {
  auto& state = SceneData();
  // Registering a name again replaces its builder but keeps its place.
  if (!state.builders.contains(name)) state.order.push_back(name);
  state.builders[std::move(name)] = std::move(builder);
}

bool SceneManager::IsRegistered(std::string_view name) { return SceneData().builders.contains(name); }

std::vector<std::string> SceneManager::RegisteredScenes() { return SceneData().order; }

void SceneManager::LoadSceneNow(std::string_view name) {
  auto& state = SceneData();
  auto it = state.builders.find(name);
  if (it == state.builders.end()) {
    ReportUnknown(name);
    return;
  }
  World& world = World::Get();
  // Everything that is not persistent goes.
  detail::WorldInternal::Get().DestroyRoots(detail::WorldInternal::Persistent::Keep);
  // Copied before active is overwritten, since listeners get both names; it is empty for the first
  // scene.
  std::string previous = state.active;
  state.active = std::string(name);
  if (Trace::Enabled()) Trace::Emit("scene", {{"name", state.active}});
  world.BeginBuild();
  World::Guarded(nullptr, "scene builder", it->second);
  world.EndBuild();
  state.changed.Invoke(previous, state.active);
}

void SceneManager::LoadScene(std::string_view name) {
  if (!IsRegistered(name)) {
    ReportUnknown(name);
    return;
  }
  // The request owns a copy of the name, since the caller's view may be gone when it runs.
  detail::WorldInternal::Get().RequestSceneChange([scene = std::string(name)] { LoadSceneNow(scene); });
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
  if (!IsRegistered(name)) {
    ReportUnknown(name);
    return nullptr;
  }
  auto& state = SceneData();
  auto operation = std::make_shared<AsyncOperation>();
  operation->scene_ = std::string(name);
  state.loading.push_back(operation);
  // One hook serves every pending load and stays until Reset.
  if (!state.poll_hook) {
    state.poll_hook = World::Get().AddHook(World::Phase::EndOfFrame, [] {
      auto& s = SceneData();
      // A copy, because activating a load removes its entry and a scene builder may add new ones.
      auto loading = s.loading;
      for (auto& op : loading) {
        if (op->done_) continue;
        if (op->progress_ < 0.9f) {
          // From 0 the progress goes 0.3, 0.6, 0.9 in three frames; activation can happen from the
          // fourth.
          op->progress_ = std::min(0.9f, op->progress_ + kLoadStepPerFrame);
          continue;
        }
        if (op->allowSceneActivation) {
          std::erase(s.loading, op);
          LoadSceneNow(op->scene_);
          // Marked done only after LoadSceneNow returns, so whoever waits on the operation finds
          // the new scene already active.
          op->progress_ = 1.0f;
          op->done_ = true;
        }
      }
    });
  }
  return operation;
}

const std::string& SceneManager::activeSceneName() { return SceneData().active; }

Event<std::string, std::string>& SceneManager::activeSceneChanged() { return SceneData().changed; }

void SceneManager::Reset() {
  auto& state = SceneData();
  state.active.clear();
  state.loading.clear();
  state.changed.Clear();
  if (state.poll_hook) World::Get().RemoveHook(state.poll_hook);
  state.poll_hook = 0;
}
const ResetHook kResetOnReset{"SceneManager", &SceneManager::Reset};

}  // namespace engine
