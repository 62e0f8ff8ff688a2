// Building the UI draw list of a loaded scene for a 1280x720 window: the CPU side of drawing a
// frame, with the run-long panels of the splash there (hidden) as in a real run.

#include <benchmark/benchmark.h>

#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/render/ui_draw_list.h"
#include "menu_run.h"

namespace {

void BM_BuildUiDrawList(benchmark::State& state, const char* scene) {
  MenuBenchRun run("draw-list");
  engine::SceneManager::LoadSceneNow(scene);
  for (int frame = 0; frame < 600; ++frame) {  // past the menu's fade-in and slide
    run.clock().Advance(1.0 / 60);
    engine::World::Get().Step();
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
}
BENCHMARK_CAPTURE(BM_BuildUiDrawList, MainMenu, "MainMenu")->Repetitions(9)->DisplayAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_BuildUiDrawList, GamePlayHud, "GamePlay")->Repetitions(9)->DisplayAggregatesOnly(true);

}  // namespace
