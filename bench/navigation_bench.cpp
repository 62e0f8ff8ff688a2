#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/navigation/navmesh_agent.h"
#include "engine/navigation/navmesh_data.h"
#include "engine/navigation/navmesh_geometry.h"
#include "engine/navigation/navmesh_source_mesh.h"
#include "engine/navigation/navmesh_surface.h"

namespace engine {
namespace {

// A 200 m terrain of 256 × 256 cells: rolling hills up to about 14 m, a steep ridge across the
// middle (too steep to walk but for a pass at its south end) and 300 trees and rocks.
constexpr int kCells = 256;
constexpr float kExtent = 200.0f;

float TerrainHeight(float x, float z) {
  float hills = 6.0f + 4.0f * std::sin(x * 0.045f) * std::cos(z * 0.05f) + 2.5f * std::sin(x * 0.11f + 1.3f) +
                1.5f * std::cos(z * 0.13f + 0.7f);
  float ridge = z < 70 ? 12.0f * std::exp(-x * x / 18.0f) : 0.0f;
  return hills + ridge;
}

const NavMeshGeometry& Terrain() {
  static const NavMeshGeometry terrain = [] {
    NavMeshGeometry g;
    g.AddHeightField({-kExtent / 2, 0, -kExtent / 2}, kCells, kCells, kExtent / kCells, TerrainHeight);
    std::mt19937 placement(7);
    std::uniform_real_distribution<float> across(-kExtent / 2 + 5, kExtent / 2 - 5);
    for (int i = 0; i < 300; ++i) {
      float x = across(placement), z = across(placement);
      Vector3 size = i % 3 == 0 ? Vector3{3, 2, 3} : Vector3{1, 6, 1};  // a rock, or a tree trunk
      g.AddBox({x, TerrainHeight(x, z) + size.y / 2 - 0.5f, z}, size);
    }
    return g;
  }();
  return terrain;
}

const NavMeshData& TerrainNavMesh() {
  static const std::unique_ptr<NavMeshData> mesh = NavMeshData::Bake(Terrain(), NavMeshBuildSettings{});
  return *mesh;
}

// One bake of the whole terrain, on the threads the machine offers.
void BM_NavMeshBakeTerrain(benchmark::State& state) {
  NavMeshBuildSettings settings;
  settings.buildThreads = static_cast<int>(state.range(0));
  int polygons = 0;
  for (auto _ : state) {
    auto mesh = NavMeshData::Bake(Terrain(), settings);
    if (!mesh) {
      state.SkipWithError("bake failed");
      return;
    }
    polygons = mesh->polygonCount();
  }
  state.counters["polygons"] = polygons;
  state.counters["triangles"] = Terrain().triangleCount();
}
BENCHMARK(BM_NavMeshBakeTerrain)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// One path query corner to corner across the terrain (about 270 m, by the ridge's pass and between
// the trees), corners included.
void BM_NavMeshPathAcrossTerrain(benchmark::State& state) {
  const NavMeshData& mesh = TerrainNavMesh();
  float edge = kExtent / 2 - 5;
  Vector3 from{-edge, TerrainHeight(-edge, -edge), -edge};
  Vector3 to{edge, TerrainHeight(edge, edge), edge};
  NavMeshPath path;
  for (auto _ : state) {
    bool found = mesh.CalculatePath(from, to, kAllAreas, path);
    benchmark::DoNotOptimize(found);
  }
  if (path.status != NavMeshPathStatus::Complete) state.SkipWithError("no complete path");
  state.counters["corners"] = static_cast<double>(path.corners.size());
  state.counters["length_m"] = path.Length();
}
BENCHMARK(BM_NavMeshPathAcrossTerrain)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// A random reachable point within 20 m, as a wandering animal would ask for.
void BM_NavMeshRandomPointInCircle(benchmark::State& state) {
  const NavMeshData& mesh = TerrainNavMesh();
  Random::InitState(1);
  NavMeshHit hit;
  for (auto _ : state) {
    bool found = mesh.RandomPointInCircle({10, TerrainHeight(10, 10), 10}, 20.0f, hit);
    benchmark::DoNotOptimize(found);
  }
}
BENCHMARK(BM_NavMeshRandomPointInCircle)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// One 60 Hz frame of 20 agents walking the terrain, each sent to a far corner again on arrival
// (the planning included).
void BM_NavMeshAgentsFrame(benchmark::State& state) {
  World::Get().Reset();
  VirtualClock clock;
  World::Get().SetClock(&clock);
  GameObject::Create("Terrain")->AddComponent<NavMeshSourceMesh>()->mesh =
      std::make_shared<const NavMeshGeometry>(Terrain());
  GameObject::Create("Navigation")->AddComponent<NavMeshSurface>();
  constexpr int kAgents = 20;
  float edge = kExtent / 2 - 10;
  std::vector<NavMeshAgent*> agents;
  for (int i = 0; i < kAgents; ++i) {
    float z = -edge + 2 * edge * i / (kAgents - 1);
    GameObject* animal = GameObject::Create("Deer");
    animal->transform().localPosition = {-edge, TerrainHeight(-edge, z), z};
    agents.push_back(animal->AddComponent<NavMeshAgent>());
    agents.back()->speed = 10;
  }
  World::Get().Step();  // bakes and places the agents
  auto send_off = [&](NavMeshAgent* agent) {
    Vector3 at = agent->transform().position();
    float x = at.x < 0 ? edge : -edge, z = -at.z;
    agent->SetDestination({x, TerrainHeight(x, z), z});
  };
  for (auto* agent : agents) send_off(agent);
  for (auto _ : state) {
    clock.Advance(1.0 / 60.0);
    World::Get().Step();
    for (auto* agent : agents) {
      if (agent->remainingDistance() < 1) send_off(agent);
    }
  }
  int walking = 0;
  for (auto* agent : agents) walking += agent->velocity().Magnitude() > 1 ? 1 : 0;
  state.counters["walking"] = walking;
  World::Get().Reset();
  World::Get().SetClock(nullptr);
}
BENCHMARK(BM_NavMeshAgentsFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace engine
