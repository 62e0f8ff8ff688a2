#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/physics.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/terrain_collider.h"

namespace engine {
namespace {

// An empty world on a virtual clock whose frames are one physics step; emptied afterwards.
class PhysicsBenchWorld {
 public:
  PhysicsBenchWorld() {
    World::Get().Reset();
    World::Get().SetClock(&clock_);
    World::Get().Step();
  }
  ~PhysicsBenchWorld() {
    World::Get().Reset();
    World::Get().SetClock(nullptr);
  }
  PhysicsBenchWorld(const PhysicsBenchWorld&) = delete;
  PhysicsBenchWorld& operator=(const PhysicsBenchWorld&) = delete;

  void Step() {
    clock_.Advance(0.02);
    World::Get().Step();
  }

 private:
  VirtualClock clock_;
};

// Rolling hills of 257 × 257 samples over 512 m (a sample every 2 m), up to 30 m high.
TerrainCollider* BuildTerrain() {
  auto data = std::make_shared<TerrainData>();
  data->resolutionX = data->resolutionZ = 257;
  data->size = {512, 30, 512};
  for (int j = 0; j < 257; ++j) {
    for (int i = 0; i < 257; ++i) {
      float x = static_cast<float>(i) * 2, z = static_cast<float>(j) * 2;
      float h = 12 + 6 * std::sin(x * 0.02f) * std::cos(z * 0.015f) + 2 * std::sin(x * 0.11f + z * 0.07f);
      data->heights.push_back(h / 30);
    }
  }
  World::Get().BeginBuild();
  auto* terrain = GameObject::Create("Terrain")->AddComponent<TerrainCollider>();
  terrain->terrainData = data;
  World::Get().EndBuild();
  return terrain;
}

// One CharacterController.Move on the terrain as the motor makes it: a walk at 5 m/s, pressed
// down by the step offset, turning slowly so the path stays on the hills.
void BM_ControllerMoveOnTerrain(benchmark::State& state) {
  PhysicsBenchWorld world;
  TerrainCollider* terrain = BuildTerrain();
  World::Get().BeginBuild();
  auto* object = GameObject::Create("Walker");
  object->transform().localPosition = {256, terrain->SampleHeight({256, 0, 256}) + 0.1f, 256};
  auto* controller = object->AddComponent<CharacterController>();
  controller->center = {0, 1, 0};
  World::Get().EndBuild();
  world.Step();
  float angle = 0;
  for (auto _ : state) {
    angle += 0.002f;
    Vector3 motion{std::cos(angle) * 0.1f, -0.4f, std::sin(angle) * 0.1f};
    benchmark::DoNotOptimize(controller->Move(motion));
  }
  state.counters["grounded"] = controller->isGrounded() ? 1 : 0;
}
BENCHMARK(BM_ControllerMoveOnTerrain);

// One Physics.Raycast into 100 colliders (boxes, spheres, capsules) standing on the terrain:
// rays across the scene at head height and straight down, cycling through a fixed set.
void BM_RaycastHundredCollidersAndTerrain(benchmark::State& state) {
  PhysicsBenchWorld world;
  TerrainCollider* terrain = BuildTerrain();
  Random::InitState(11);
  World::Get().BeginBuild();
  for (int i = 0; i < 100; ++i) {
    Vector3 at{Random::Range(150.0f, 350.0f), 0, Random::Range(150.0f, 350.0f)};
    at.y = terrain->SampleHeight(at) + 1;
    auto* object = GameObject::Create("Prop");
    object->transform().localPosition = at;
    switch (i % 3) {
      case 0:
        object->AddComponent<BoxCollider>()->size = {2, 2, 2};
        break;
      case 1:
        object->AddComponent<SphereCollider>()->radius = 1;
        break;
      default:
        object->AddComponent<CapsuleCollider>();
        break;
    }
  }
  World::Get().EndBuild();
  world.Step();
  struct Ray {
    Vector3 origin, direction;
  };
  std::vector<Ray> rays;
  for (int i = 0; i < 64; ++i) {
    Vector3 origin{Random::Range(150.0f, 350.0f), 0, Random::Range(150.0f, 350.0f)};
    if (i % 2) {
      origin.y = 60;
      rays.push_back({origin, {0, -1, 0}});
    } else {
      origin.y = terrain->SampleHeight(origin) + 1.6f;
      float a = Random::Range(0.0f, 6.28f);
      rays.push_back({origin, {std::cos(a), -0.02f, std::sin(a)}});
    }
  }
  size_t next = 0;
  int64_t hits = 0;
  for (auto _ : state) {
    const Ray& ray = rays[next++ % rays.size()];
    RaycastHit hit;
    hits += Physics::Raycast(ray.origin, ray.direction, &hit, 170);
    benchmark::DoNotOptimize(hit);
  }
  state.counters["hit share"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RaycastHundredCollidersAndTerrain);

// One physics step (a whole frame of one fixed step) with 200 rigid bodies falling onto a floor
// and piling up. The pile is dropped again every 100 steps (outside the timing), so the figure is
// of bodies in motion and in contact, not of a sleeping pile.
void BM_PhysicsStepTwoHundredBodies(benchmark::State& state) {
  PhysicsBenchWorld world;
  World::Get().BeginBuild();
  auto* floor = GameObject::Create("Floor");
  floor->transform().localPosition = {0, -0.5f, 0};
  floor->AddComponent<BoxCollider>()->size = {60, 1, 60};
  std::vector<Rigidbody*> bodies;
  for (int i = 0; i < 200; ++i) {
    auto* object = GameObject::Create("Body");
    if (i % 2) {
      object->AddComponent<SphereCollider>()->radius = 0.4f;
    } else {
      object->AddComponent<BoxCollider>()->size = {0.8f, 0.8f, 0.8f};
    }
    bodies.push_back(object->AddComponent<Rigidbody>());
  }
  World::Get().EndBuild();
  auto drop = [&] {
    for (int i = 0; i < 200; ++i) {
      // A loose 10 × 20 grid, 4 layers high: they land, tumble and pile.
      Vector3 at{static_cast<float>(i % 10) * 1.1f - 5, 1 + static_cast<float>(i / 50) * 1.2f,
                 static_cast<float>((i / 10) % 5) * 1.1f - 2.5f};
      bodies[i]->transform().localPosition = at;
      bodies[i]->transform().localRotation =
          Quaternion::Euler(static_cast<float>(i * 7), static_cast<float>(i * 13), 0);
      bodies[i]->SetVelocity({});
      bodies[i]->SetAngularVelocity({});
    }
  };
  drop();
  int step = 0;
  for (auto _ : state) {
    if (++step % 100 == 0) {
      state.PauseTiming();
      drop();
      state.ResumeTiming();
    }
    world.Step();
  }
}
BENCHMARK(BM_PhysicsStepTwoHundredBodies)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace engine
