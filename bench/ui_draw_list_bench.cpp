// Building the UI draw list of a loaded scene for a 1280x720 window: the CPU side of drawing a
// frame, with the run-long panels of the splash there (hidden) as in a real run.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "content/content.h"
#include "engine/core/application.h"
#include "engine/core/clock.h"
#include "engine/core/debug.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/render/ui_draw_list.h"
#include "flow/game_manager.h"
#include "services/save/save_data.h"

namespace {

std::filesystem::path BenchFolder() {
  std::filesystem::path shm("/dev/shm");
  std::error_code error;
  auto base = std::filesystem::is_directory(shm, error) ? shm : std::filesystem::temp_directory_path();
  return base / "huntgame-bench-draw-list";
}

void BM_BuildUiDrawList(benchmark::State& state, const char* scene) {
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
  engine::SceneManager::LoadSceneNow("SplashScreen");
  world.Step();
  engine::SceneManager::LoadSceneNow(scene);
  for (int frame = 0; frame < 600; ++frame) {  // past the menu's fade-in and slide
    clock.Advance(1.0 / 60);
    world.Step();
  }

  engine::render::DrawList list;
  engine::render::BuildUiDrawList(1280, 720, list);  // the glyphs rasterized once, as after the first frame
  for (auto _ : state) {
    engine::render::BuildUiDrawList(1280, 720, list);
    benchmark::DoNotOptimize(list.vertices.data());
  }
  state.counters["vertices"] = static_cast<double>(list.vertices.size());
  state.counters["batches"] = static_cast<double>(list.batches.size());
  if (list.vertices.empty()) state.SkipWithError("the scene drew nothing");

  world.Reset();
  world.SetClock(nullptr);
  hunt::GameManager::DropInstance();
  hunt::SaveData::ResetInstance();
  engine::Application::SetHeadless(false);
  std::filesystem::remove_all(folder);
}
BENCHMARK_CAPTURE(BM_BuildUiDrawList, MainMenu, "MainMenu")->Repetitions(9)->DisplayAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_BuildUiDrawList, GamePlayHud, "GamePlay")->Repetitions(9)->DisplayAggregatesOnly(true);

}  // namespace
