// The bird-hunting level as `huntgame --headless` plays it: the real runner, scene and trace, the
// hunter walking in a wide circle and firing through the on-screen controls (auto-fire on too).
//   BM_BirdHuntFrame  one frame with a 20-bird task in flight and six protected animals;
//                     frame_median_us is the figure (goal: 1000 us or less).
//   BM_BirdHuntDay    a whole 5-minute day from the scene's load (goal: 2 s or less).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/runner.h"
#include "app/scenario.h"
#include "engine/core/application.h"
#include "engine/core/clock.h"
#include "engine/core/debug.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "flow/qnt_game_controller.h"
#include "headless_session.h"
#include "hunting/animals/animals.h"
#include "hunting/the_game_manager.h"
#include "packages/bird_flock/flock.h"
#include "packages/weapon_kit/bullet.h"

namespace {

using Json = nlohmann::ordered_json;
using Clock = std::chrono::steady_clock;

constexpr double kFramePeriod = 1.0 / 60;
constexpr double kDaySeconds = 300;

struct HuntSetup {
  int birds_per_task = 0;   // 0 keeps the shipped tasks
  int bird_hit_points = 0;  // 0 keeps the shipped birds
  double seconds = kDaySeconds;
};

// Walks forward while turning slowly (a circle some 40 m across) and pulls the right trigger four
// times a second, from the moment the level is on.
Json HunterSteps(double seconds) {
  Json steps = Json::array();
  steps.push_back({{"at", 0.5}, {"touch_axis", {{"name", "Move Joystick"}, {"x", 0}, {"y", 1}}}});
  steps.push_back({{"at", 0.5}, {"touch_axis", {{"name", "Look Touchpad"}, {"x", 0.04}, {"y", 0}}}});
  for (double at = 1; at < seconds; at += 0.25) {
    steps.push_back({{"at", at}, {"touch_down", "ShootRight"}});
    steps.push_back({{"at", at + 0.05}, {"touch_up", "ShootRight"}});
  }
  return steps;
}

hunt::app::Scenario HuntScenario(const HuntSetup& setup) {
  Json resources;
  for (const char* service : {"Project", "Mediation", "Region", "Connectivity", "Analytics", "HouseAds"}) {
    resources["Config/Servers"][service] = "";
  }
  resources["Content/GamePlay/Controller"]["EnableBriefing"] = false;
  Json& hunt = resources["Content/GamePlay/Hunt"];
  hunt["DaySeconds"] = kDaySeconds;
  if (setup.bird_hit_points > 0) hunt["Bird"]["HitPoints"] = setup.bird_hit_points;
  if (setup.birds_per_task > 0) {
    Json tasks = Json::array();
    for (const char* tag : {"Crows", "Pigeons", "Seagulls", "Sparrows", "Vultures"}) {
      tasks.push_back({{"Tag", tag}, {"Birds", setup.birds_per_task}, {"Radius", 8}, {"Height", 12}, {"Speed", 4}});
    }
    hunt["Tasks"] = tasks;
    // Six protected deer on the level, where the shipped level has three.
    resources["Content/GamePlay/World"]["Level2"]["Deer"] =
        Json::array({{20, 15}, {35, 35}, {-30, 25}, {10, 60}, {-20, 50}, {40, -5}});
  }
  Json scenario = {
      {"seconds", setup.seconds},
      {"start_scene", "GamePlay"},
      {"facade", {{"SessionStartScene", "LevelSelection"}, {"CurrentLevel", 2}, {"CurrentGameMode", "LevelMode"}}},
      {"save", {{"Tutorial", false}, {"AutoFire", true}}},
      {"resources", resources},
      {"steps", HunterSteps(setup.seconds)}};
  std::string error;
  auto parsed = hunt::app::ParseScenario(scenario.dump(), error);
  if (!parsed) engine::Debug::LogError("bird hunt bench: " + error);
  return parsed.value_or(hunt::app::Scenario{});
}

// Birds of the task in progress that are still flying.
int BirdsInFlight() {
  auto* director = hunt::TheGameManager::Instance();
  engine::GameObject* task = director ? director->CurrentTask.Get() : nullptr;
  if (!task) return 0;
  int flying = 0;
  for (auto* flight : task->GetComponentsInChildren<bird_flock::FlockFlight>()) flying += flight->enabled();
  return flying;
}

engine::GameObject* HunterInPlay() {
  auto* controller = engine::FindObjectOfType<hunt::QNT_GameController>();
  return controller ? controller->MainPlayer.Get() : nullptr;
}

// Game time of the trace's last event: how much of the day the run played.
double TracedSeconds(const std::filesystem::path& trace) {
  std::ifstream lines(trace);
  std::string line, last;
  while (std::getline(lines, line)) {
    if (!line.empty()) last = line;
  }
  auto event = Json::parse(last, nullptr, false);
  return event.is_object() && event.contains("t") && event["t"].is_number() ? event["t"].get<double>() : 0;
}

void BM_BirdHuntFrame(benchmark::State& state) {
  auto folder = BenchFolder("bird-frame");
  std::filesystem::remove_all(folder);
  engine::Debug::SetEchoToStderr(false);
  engine::Application::SetHeadless(true);
  // Birds that take ten hits each stay in flight through the measured frames.
  HuntSetup setup{.birds_per_task = 20, .bird_hit_points = 1000, .seconds = 3600};
  hunt::app::Scenario scenario = HuntScenario(setup);
  hunt::app::RunOptions options = HeadlessOptions(folder);
  {
    hunt::app::RunSession session(options, scenario);
    if (session.Start()) {
      state.SkipWithError("the run did not start");
      return;
    }
    engine::VirtualClock clock;
    session.Begin(clock);
    auto& world = engine::World::Get();
    auto frame = [&] {
      engine::Input::BeginFrame();
      world.Step();
      session.FrameDone(setup.seconds);
      clock.Advance(kFramePeriod);
    };
    // Into the level: the task is out, the hunter walking and firing.
    for (int i = 0; i < 120; ++i) frame();
    std::vector<double> micros;
    micros.reserve(static_cast<size_t>(state.max_iterations));
    int fewest_in_flight = BirdsInFlight();
    size_t most_bullets = 0;
    engine::GameObject* hunter = HunterInPlay();
    engine::Vector3 at = hunter ? hunter->transform().position() : engine::Vector3{};
    float walked = 0;
    for (auto _ : state) {
      auto start = Clock::now();
      frame();
      micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
      fewest_in_flight = std::min(fewest_in_flight, BirdsInFlight());
      most_bullets = std::max(most_bullets, engine::FindObjectsOfType<weapon_kit::Bullet>().size());
      if (hunter) {
        walked += (hunter->transform().position() - at).Magnitude();
        at = hunter->transform().position();
      }
    }
    // What the frames held: the scene is the one the figure claims.
    state.counters["animals"] = static_cast<double>(engine::FindObjectsOfType<hunt::Animals>().size());
    state.counters["bullets_alive_max"] = static_cast<double>(most_bullets);
    state.counters["hunter_walked_m"] = walked;
    std::sort(micros.begin(), micros.end());
    if (!micros.empty()) {
      state.counters["frame_median_us"] = micros[micros.size() / 2];
      state.counters["frame_p95_us"] = micros[micros.size() * 95 / 100];
    }
    state.counters["birds_in_flight"] = fewest_in_flight;
    session.Finish();
  }
  std::filesystem::remove_all(folder);
}
// Ten seconds of play, after two to get into the level.
BENCHMARK(BM_BirdHuntFrame)->Iterations(600)->Unit(benchmark::kMicrosecond);

void BM_BirdHuntDay(benchmark::State& state) {
  auto folder = BenchFolder("bird-day");
  engine::Debug::SetEchoToStderr(false);
  hunt::app::Scenario scenario = HuntScenario({.seconds = kDaySeconds + 1});
  for (auto _ : state) {
    std::filesystem::remove_all(folder);
    int status = hunt::app::RunHeadless(HeadlessOptions(folder), scenario);
    if (status != hunt::app::kExitOk) state.SkipWithError("the run failed");
  }
  state.counters["game_seconds"] = TracedSeconds(folder / "trace.jsonl");
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_BirdHuntDay)->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond);

}  // namespace
