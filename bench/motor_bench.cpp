#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "engine/core/clock.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/terrain_collider.h"
#include "hunting/character_motor/ask_character_motor.h"

namespace hunt {
namespace {

// One physics step of a hunter walking and sprinting over a 512 m hill terrain: the motor's step
// with its controller move and ground contacts, and the (otherwise empty) physics step around it.
void BM_MotorStepOnTerrain(benchmark::State& state) {
  engine::VirtualClock clock;
  engine::World& world = engine::World::Get();
  world.Reset();
  world.SetClock(&clock);
  world.Step();

  auto data = std::make_shared<engine::TerrainData>();
  data->resolutionX = data->resolutionZ = 257;
  data->size = {512, 40, 512};
  for (int j = 0; j < 257; ++j) {
    for (int i = 0; i < 257; ++i) {
      float x = static_cast<float>(i) * 2, z = static_cast<float>(j) * 2;
      data->heights.push_back((20 + 8 * std::sin(x * 0.03f) * std::cos(z * 0.02f)) / 40);
    }
  }
  world.BeginBuild();
  engine::GameObject::Create("Terrain")->AddComponent<engine::TerrainCollider>()->terrainData = data;
  auto* hunter = engine::GameObject::Create("Hunter");
  hunter->transform().localPosition = {256, 30, 256};
  hunter->AddComponent<engine::CharacterController>()->center = {0, 1, 0};
  auto* motor = hunter->AddComponent<ASKCharacterMotor>();
  world.EndBuild();

  int step = 0;
  for (auto _ : state) {
    // Circle the middle so the hunter stays on the terrain however long the run.
    float heading = static_cast<float>(step++) * 0.005f;
    motor->inputMoveDirection = {std::sin(heading), 0, std::cos(heading)};
    motor->boostMults = (step / 200) % 2 ? 1.7f : 1;
    clock.Advance(0.02);
    world.Step();
  }
  benchmark::DoNotOptimize(hunter->transform().position());
  // 1 when the hunter ended on the ground, as a walk on a terrain should.
  state.counters["grounded"] = motor->grounded ? 1 : 0;
  world.Reset();
  world.SetClock(nullptr);
}
BENCHMARK(BM_MotorStepOnTerrain);

}  // namespace
}  // namespace hunt
