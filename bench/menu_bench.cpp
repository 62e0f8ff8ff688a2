// Building each menu scene from its content data, through its first frame (the screen's
// initialisation and start), with the run-long objects of the splash already there.

#include <benchmark/benchmark.h>

#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "menu_run.h"

namespace {

void BM_BuildMenuScene(benchmark::State& state, const char* scene) {
  MenuBenchRun run("menus");
  auto& world = engine::World::Get();
  int builds = 0;
  for (auto _ : state) {
    engine::SceneManager::LoadSceneNow(scene);
    world.Step();
    builds += engine::SceneManager::activeSceneName() == scene;
  }
  // Each pass built the scene anew: its root objects are there, in the scene's name.
  state.counters["roots"] = static_cast<double>(world.roots().size());
  if (builds != static_cast<int>(state.iterations())) state.SkipWithError("the scene was not built on every pass");
}
BENCHMARK_CAPTURE(BM_BuildMenuScene, MainMenu, "MainMenu")->Repetitions(9)->DisplayAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_BuildMenuScene, LevelSelection, "LevelSelection")->Repetitions(9)->DisplayAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_BuildMenuScene, PlayerSelection, "PlayerSelection")->Repetitions(9)->DisplayAggregatesOnly(true);

}  // namespace
