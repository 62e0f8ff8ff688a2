// Building each menu scene from its content data, through its first frame (the screen's
// initialisation and start), with the run-long objects of the splash already there.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "content/content.h"
#include "engine/core/application.h"
#include "engine/core/clock.h"
#include "engine/core/debug.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "flow/game_manager.h"
#include "services/save/save_data.h"

namespace {

std::filesystem::path BenchFolder() {
  std::filesystem::path shm("/dev/shm");
  std::error_code error;
  auto base = std::filesystem::is_directory(shm, error) ? shm : std::filesystem::temp_directory_path();
  return base / "huntgame-bench-menus";
}

void BM_BuildMenuScene(benchmark::State& state, const char* scene) {
  std::string folder = BenchFolder().string();
  std::filesystem::create_directories(folder);
  engine::Application::SetPersistentDataPath(folder);
  engine::Application::SetHeadless(true);
  engine::Debug::SetEchoToStderr(false);
  engine::VirtualClock clock;
  auto& world = engine::World::Get();
  world.Reset();
  world.SetClock(&clock);
  hunt::content::RegisterContent();
  hunt::GameManager::Instance();
  // The splash leaves the sound controller, settings panel and store behind; its clock never
  // reaches the hand-over here.
  engine::SceneManager::LoadSceneNow("SplashScreen");
  world.Step();

  int builds = 0;
  for (auto _ : state) {
    engine::SceneManager::LoadSceneNow(scene);
    world.Step();
    builds += engine::SceneManager::activeSceneName() == scene;
  }
  // Each pass built the scene anew: its root objects are there, in the scene's name.
  state.counters["roots"] = static_cast<double>(world.roots().size());
  if (builds != static_cast<int>(state.iterations())) state.SkipWithError("the scene was not built on every pass");

  world.Reset();
  world.SetClock(nullptr);
  hunt::GameManager::DropInstance();
  hunt::SaveData::ResetInstance();
  engine::Application::SetHeadless(false);
  std::filesystem::remove_all(folder);
}
BENCHMARK_CAPTURE(BM_BuildMenuScene, MainMenu, "MainMenu")->Repetitions(9)->DisplayAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_BuildMenuScene, LevelSelection, "LevelSelection")->Repetitions(9)->DisplayAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_BuildMenuScene, PlayerSelection, "PlayerSelection")->Repetitions(9)->DisplayAggregatesOnly(true);

}  // namespace
