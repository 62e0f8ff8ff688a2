// What building the world draw list costs the CPU each frame (goal: 1000 us median or less).
//   BM_WorldDrawListBirdHunt  the bird-hunting level as `huntgame --headless` loads it, seen
//                             through the hunter's camera at 1280x720.
//   BM_WorldDrawListSynthetic a scene of the level's size made here (64 terrain chunks, 500 trees
//                             of 4 kinds, 500 rocks, 30 birds, 6 deer, the rifle), at the quality
//                             level given as the argument (0 Low .. 2 High).
//   BM_FirstActiveCameraSynthetic  the window's search for the camera in that scene.
// build_median_us is the figure; drawn, culled and batches say what the list held.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/runner.h"
#include "app/scenario.h"
#include "engine/core/application.h"
#include "engine/core/clock.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/quality_settings.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/world_draw_builder.h"
#include "headless_session.h"

namespace {

using Json = nlohmann::ordered_json;
using BenchClock = std::chrono::steady_clock;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr double kFramePeriod = 1.0 / 60;

// Times each build and reports the median, the 95th percentile and what the last list held.
void TimeBuilds(benchmark::State& state, const engine::Camera* camera) {
  engine::render::WorldDrawList list;
  engine::render::BuildWorldDrawList(camera, kWidth, kHeight, list);  // warm: storage grown
  if (!list.hasCamera) {
    state.SkipWithError("no active camera");
    return;
  }
  std::vector<double> micros;
  micros.reserve(static_cast<size_t>(state.max_iterations));
  for (auto _ : state) {
    auto start = BenchClock::now();
    engine::render::BuildWorldDrawList(camera, kWidth, kHeight, list);
    micros.push_back(std::chrono::duration<double, std::micro>(BenchClock::now() - start).count());
    benchmark::DoNotOptimize(list.batches.data());
  }
  std::sort(micros.begin(), micros.end());
  if (!micros.empty()) {
    state.counters["build_median_us"] = micros[micros.size() / 2];
    state.counters["build_p95_us"] = micros[micros.size() * 95 / 100];
  }
  state.counters["renderers"] = static_cast<double>(engine::MeshRenderer::Live().size());
  state.counters["drawn"] = list.drawnRenderers;
  state.counters["culled"] = list.culledRenderers;
  state.counters["batches"] = static_cast<double>(list.batches.size());
}

// --- the bird-hunting level ------------------------------------------------------------------

hunt::app::Scenario LevelScenario(double seconds) {
  Json resources;
  for (const char* service : {"Project", "Mediation", "Region", "Connectivity", "Analytics", "HouseAds"}) {
    resources["Config/Servers"][service] = "";
  }
  resources["Content/GamePlay/Controller"]["EnableBriefing"] = false;
  Json scenario = {
      {"seconds", seconds},
      {"start_scene", "GamePlay"},
      {"facade", {{"SessionStartScene", "LevelSelection"}, {"CurrentLevel", 2}, {"CurrentGameMode", "LevelMode"}}},
      {"save", {{"Tutorial", false}}},
      {"resources", resources}};
  std::string error;
  auto parsed = hunt::app::ParseScenario(scenario.dump(), error);
  if (!parsed) engine::Debug::LogError("world draw list bench: " + error);
  return parsed.value_or(hunt::app::Scenario{});
}

void BM_WorldDrawListBirdHunt(benchmark::State& state) {
  std::filesystem::path folder = BenchFolder("world-draw-list");
  std::filesystem::remove_all(folder);
  engine::Debug::SetEchoToStderr(false);
  engine::Application::SetHeadless(true);
  constexpr double kSeconds = 600;
  hunt::app::Scenario scenario = LevelScenario(kSeconds);
  hunt::app::RunOptions options = HeadlessOptions(folder);
  {
    hunt::app::RunSession session(options, scenario);
    if (session.Start()) {
      state.SkipWithError("the run did not start");
      return;
    }
    engine::VirtualClock clock;
    session.Begin(clock);
    // Two seconds into the level: the world built, the birds out.
    for (int i = 0; i < 120; ++i) {
      engine::Input::BeginFrame();
      engine::World::Get().Step();
      session.FrameDone(kSeconds);
      clock.Advance(kFramePeriod);
    }
    TimeBuilds(state, engine::FirstActiveCamera());
    session.Finish();
  }
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_WorldDrawListBirdHunt)->Iterations(2000)->Unit(benchmark::kMicrosecond);

// --- a scene of the level's size, made here --------------------------------------------------

std::shared_ptr<engine::Mesh> BoxMesh(std::string name, engine::Vector3 size) {
  auto mesh = std::make_shared<engine::Mesh>();
  mesh->name = std::move(name);
  for (int corner = 0; corner < 8; ++corner) {
    engine::MeshVertex& vertex = mesh->vertices.emplace_back();
    vertex.position = {(corner & 1 ? 0.5f : -0.5f) * size.x, (corner & 2 ? size.y : 0.0f),
                       (corner & 4 ? 0.5f : -0.5f) * size.z};
  }
  mesh->indices = {0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6, 0, 1, 4, 1, 5, 4,
                   2, 6, 3, 3, 6, 7, 0, 4, 2, 2, 4, 6, 1, 3, 5, 3, 7, 5};
  mesh->RecalculateBounds();
  return mesh;
}

engine::MeshRenderer* Place(std::shared_ptr<const engine::Mesh> mesh, engine::Vector3 at, float yaw = 0,
                            engine::Transform* parent = nullptr) {
  auto* object = engine::GameObject::Create(mesh->name, parent);
  object->transform().localPosition = at;
  object->transform().localRotation = engine::Quaternion::Euler(0, yaw, 0);
  auto* renderer = object->AddComponent<engine::MeshRenderer>();
  renderer->mesh = std::move(mesh);
  return renderer;
}

// 256 m square of terrain around the hunter, who stands in its middle looking north.
engine::Camera* BuildSyntheticLevel() {
  std::mt19937 random(7);
  std::uniform_real_distribution<float> across(-120, 120);
  std::uniform_real_distribution<float> turn(0, 360);
  std::uniform_real_distribution<float> tint(0.8f, 1.0f);

  for (int chunk = 0; chunk < 64; ++chunk) {
    // Each chunk its own heights: a mesh of its own, as the terrain's are.
    auto mesh = BoxMesh("Terrain chunk", {32, 2, 32});
    Place(mesh, {(chunk % 8) * 32.0f - 112, -2, (chunk / 8) * 32.0f - 112})->castShadows = false;
  }
  std::vector<std::shared_ptr<engine::Mesh>> trees;
  for (const char* kind : {"Pine", "Fir", "Birch", "Oak"}) trees.push_back(BoxMesh(kind, {3, 9, 3}));
  for (int i = 0; i < 500; ++i) {
    auto* tree = Place(trees[static_cast<size_t>(i) % trees.size()], {across(random), 0, across(random)}, turn(random));
    tree->vegetation = true;
    tree->color = {tint(random), tint(random), tint(random), 1};
    tree->transform().localScale = engine::Vector3::one() * tint(random);
  }
  std::vector<std::shared_ptr<engine::Mesh>> rocks;
  for (const char* kind : {"Boulder", "Stone", "Slab"}) rocks.push_back(BoxMesh(kind, {1.5f, 1, 1.2f}));
  for (int i = 0; i < 500; ++i) {
    Place(rocks[static_cast<size_t>(i) % rocks.size()], {across(random), 0, across(random)}, turn(random));
  }
  auto bird = BoxMesh("Bird", {0.6f, 0.2f, 0.4f});
  auto wing = BoxMesh("Wing", {0.5f, 0.05f, 0.3f});
  for (int i = 0; i < 30; ++i) {
    auto* body = Place(bird, {across(random) * 0.3f, 12, 20 + across(random) * 0.2f}, turn(random));
    Place(wing, {0.4f, 0, 0}, 0, &body->transform());
    Place(wing, {-0.4f, 0, 0}, 0, &body->transform());
  }
  auto deer = BoxMesh("Deer", {0.5f, 1, 1.6f});
  auto leg = BoxMesh("Deer leg", {0.1f, 0.8f, 0.1f});
  for (int i = 0; i < 6; ++i) {
    auto* body = Place(deer, {across(random) * 0.5f, 0.8f, 30 + across(random) * 0.3f}, turn(random));
    for (int l = 0; l < 4; ++l) Place(leg, {l % 2 ? 0.2f : -0.2f, -0.8f, l / 2 ? 0.6f : -0.6f}, 0, &body->transform());
  }

  auto* eye = engine::GameObject::Create("Hunter camera");
  eye->transform().localPosition = {0, 1.7f, 0};
  auto* camera = eye->AddComponent<engine::Camera>();
  auto rifle = BoxMesh("Rifle", {0.05f, 0.08f, 0.9f});
  auto flash = BoxMesh("Muzzle flash", {0.2f, 0.2f, 0.3f});
  Place(rifle, {0.2f, -0.2f, 0.3f}, 0, &eye->transform())->pass = engine::MeshRenderer::Pass::ViewModel;
  auto* muzzle = Place(flash, {0.2f, -0.15f, 0.8f}, 0, &eye->transform());
  muzzle->pass = engine::MeshRenderer::Pass::ViewModel;
  muzzle->blend = engine::MeshRenderer::Blend::Additive;
  return camera;
}

void BM_WorldDrawListSynthetic(benchmark::State& state) {
  engine::Debug::SetEchoToStderr(false);
  engine::World::Get().Reset();
  engine::QualitySettings::SetQualityLevel(static_cast<int>(state.range(0)));
  engine::Camera* camera = BuildSyntheticLevel();
  TimeBuilds(state, camera);
  engine::World::Get().Reset();
}
BENCHMARK(BM_WorldDrawListSynthetic)->Arg(0)->Arg(2)->Iterations(2000)->Unit(benchmark::kMicrosecond);

// The window finds the camera each frame among the live cameras: what that costs in a scene of the
// level's size (the synthetic one), beside the list's build.
void BM_FirstActiveCameraSynthetic(benchmark::State& state) {
  engine::Debug::SetEchoToStderr(false);
  engine::World::Get().Reset();
  engine::Camera* camera = BuildSyntheticLevel();
  for (auto _ : state) {
    if (engine::FirstActiveCamera() != camera) state.SkipWithError("another camera was found");
  }
  engine::World::Get().Reset();
}
BENCHMARK(BM_FirstActiveCameraSynthetic)->Iterations(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
