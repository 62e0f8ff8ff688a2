// The gameplay controller's per-second work: one countdown tick plus one objective completion
// reported through the facade (callbacks, markers, the objective label).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/application.h"
#include "engine/core/clock.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_event.h"
#include "engine/core/world.h"
#include "engine/ui/text.h"
#include "flow/game_manager.h"
#include "flow/qnt_game_controller.h"
#include "services/save/save_data.h"

namespace {

using engine::GameObject;

// Sets both the size of the built scene and the length of a round in the benchmark loop, which
// makes kObjectives - 1 = 63 passes.
constexpr int kObjectives = 64;
// Far more than the 63 ticks of one round, so the countdown never nears its end before LevelTime
// is set back to this value.
constexpr int kLevelSeconds = 600;

// The error_code overload makes a missing /dev/shm answer false instead of throwing, and the
// system's temporary folder is used then.
std::filesystem::path BenchFolder() {
  std::filesystem::path shm("/dev/shm");
  std::error_code error;
  auto base = std::filesystem::is_directory(shm, error) ? shm : std::filesystem::temp_directory_path();
  return base / "huntgame-bench-controller";
}

// A level of kObjectives objectives, each with a marker and one bound callback, and a hunter.
hunt::QNT_GameController* BuildScene(int& callbacksRun) {
  auto& world = engine::World::Get();
  world.BeginBuild();
  auto* holder = GameObject::Create("GameController");
  holder->tag = "GameController";
  auto* controller = holder->AddComponent<hunt::QNT_GameController>();
  controller->StartLevel = 1;
  auto* canvas = GameObject::Create("Canvas");
  controller->Interface.GameTimer = GameObject::Create("GameTimer", &canvas->transform());
  controller->Interface.TimerText =
      GameObject::Create("TimerText", &controller->Interface.GameTimer->transform())->AddComponent<engine::Text>();
  controller->Interface.ObjectiveText =
      GameObject::Create("ObjectiveText", &canvas->transform())->AddComponent<engine::Text>();
  auto* rig = GameObject::Create("Hunter1");
  controller->Players.push_back({rig, nullptr});

  hunt::LevelData level;
  level.LevelObject = GameObject::Create("Level1");
  level.PrimaryPlayer = {0, GameObject::Create("Primary", &GameObject::Create("Spawns")->transform())};
  level.EnableTimer = true;
  level.Seconds = kLevelSeconds;
  for (int k = 0; k < kObjectives; ++k) {
    auto callbacks = std::make_shared<engine::SceneEvent>();
    // The listener keeps a reference to the caller's counter, so that int has to outlive the
    // controller and its levels.
    callbacks->AddListener([&callbacksRun] { ++callbacksRun; });
    auto* marker = GameObject::Create("Marker" + std::to_string(k), &level.LevelObject->transform());
    level.Objectives.push_back({"Kill and retrieve crow " + std::to_string(k + 1), marker, callbacks});
  }
  controller->Levels.push_back(std::move(level));
  world.EndBuild();
  return controller;
}

void BM_ControllerTickAndObjective(benchmark::State& state) {
  std::string folder = BenchFolder().string();
  std::filesystem::create_directories(folder);
  // Set before the scene and the facade are created, so anything they keep under the persistent
  // path lands in the folder removed at the end.
  engine::Application::SetPersistentDataPath(folder);
  engine::Debug::SetEchoToStderr(false);
  engine::VirtualClock clock;
  auto& world = engine::World::Get();
  world.Reset();
  // The world is given the address of a local clock, which is why it is detached again before this
  // function returns.
  world.SetClock(&clock);

  int callbacksRun = 0;
  auto* controller = BuildScene(callbacksRun);
  auto& facade = hunt::GameManager::Instance();
  int left = 0;
  for (auto _ : state) {
    // left starts at 0, so the first pass also goes through this set-up. It runs inside the timed
    // loop, but its few assignments are shared among 63 passes. With 64 objectives and 63
    // completions, one objective is still open whenever the counts are set back.
    if (left == 0) {
      // A fresh round of the level, so every completion advances a real objective and every tick
      // counts down outside the last fifteen seconds.
      left = kObjectives - 1;
      controller->LevelTime = kLevelSeconds;
      controller->CompletedObjectives = 0;
      controller->ObjectiveMarkerCount = 1;
      // The facade keeps its own objective count beside the controller's, so both are put back
      // together.
      facade.Objectives = kObjectives;
    }
    // Called directly: the loop neither advances the clock nor steps the world, so no frame cost
    // enters the figure.
    controller->GameTimer();
    facade.ObjectiveComplete();
    --left;
  }
  benchmark::DoNotOptimize(callbacksRun);

  // Empties the world while callbacksRun and clock still exist, since the listeners refer to the
  // one and the world to the other.
  world.Reset();
  world.SetClock(nullptr);
  hunt::GameManager::DropInstance();
  hunt::SaveData::ResetInstance();
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_ControllerTickAndObjective);

}  // namespace
