#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "engine/core/world.h"

namespace engine {
namespace {

// An empty world on a virtual clock stepped at 60 Hz; emptied again afterwards.
class BenchWorld {
 public:
  BenchWorld() {
    World::Get().Reset();
    World::Get().SetClock(&clock_);
  }
  ~BenchWorld() {
    World::Get().Reset();
    World::Get().SetClock(nullptr);
  }
  BenchWorld(const BenchWorld&) = delete;
  BenchWorld& operator=(const BenchWorld&) = delete;

  void Step() {
    clock_.Advance(1.0 / 60.0);
    World::Get().Step();
  }

 private:
  VirtualClock clock_;
};

class Trivial : public Component {
 public:
  uint64_t updates = 0;

 protected:
  void Update() override { ++updates; }
};

// Defines every per-frame hook, so each frame pass calls it.
class Busy : public Component {
 public:
  uint64_t calls = 0;

 protected:
  void FixedUpdate() override { ++calls; }
  void Update() override { ++calls; }
  void LateUpdate() override { ++calls; }
};

class Host : public Component {};

// Time per component of a whole frame (every pass over the components included).
template <class T>
void BM_UpdateDispatch(benchmark::State& state) {
  const auto count = state.range(0);
  BenchWorld world;
  std::vector<T*> components;
  for (int64_t i = 0; i < count; ++i) components.push_back(GameObject::Create("C")->AddComponent<T>());
  world.Step();  // Start pass
  for (auto _ : state) world.Step();
  benchmark::DoNotOptimize(components.back());
  state.SetItemsProcessed(state.iterations() * count);
  state.counters["per_component"] = benchmark::Counter(
      static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_UpdateDispatch<Trivial>)->Name("BM_UpdateDispatch")->Arg(10000);
BENCHMARK(BM_UpdateDispatch<Busy>)->Name("BM_UpdateDispatchAllHooks")->Arg(10000);

Routine Spin(uint64_t* resumes) {
  for (;;) {
    co_await WaitForSeconds{0};
    ++*resumes;
  }
}

// Time per resume of a routine whose timed wait is due, frame overhead shared among them.
void BM_RoutineResume(benchmark::State& state) {
  const auto count = state.range(0);
  BenchWorld world;
  auto* host = GameObject::Create("Host")->AddComponent<Host>();
  uint64_t resumes = 0;
  for (int64_t i = 0; i < count; ++i) host->StartCoroutine(Spin(&resumes));
  world.Step();
  resumes = 0;
  for (auto _ : state) world.Step();
  if (resumes != static_cast<uint64_t>(state.iterations() * count)) state.SkipWithError("routines missed frames");
  state.SetItemsProcessed(static_cast<int64_t>(resumes));
  state.counters["per_resume"] = benchmark::Counter(
      static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RoutineResume)->Arg(10000);

// Per-object cost of a teardown. Only the destroy and the frame that carries it out are timed; the
// objects are built with the timer paused.
void ReportPerObject(benchmark::State& state, int64_t objects) {
  state.SetItemsProcessed(state.iterations() * objects);
  state.counters["per_object"] = benchmark::Counter(
      static_cast<double>(objects), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// N roots, each with one child: Destroy every root, then one frame.
void BM_DestroyRoots(benchmark::State& state) {
  const auto count = state.range(0);
  BenchWorld world;
  std::vector<GameObject*> roots;
  roots.reserve(static_cast<size_t>(count));
  for (auto _ : state) {
    state.PauseTiming();
    roots.clear();
    for (int64_t i = 0; i < count; ++i) {
      auto* root = GameObject::Create("Root");
      GameObject::Create("Child", &root->transform());
      roots.push_back(root);
    }
    world.Step();
    state.ResumeTiming();
    for (auto* root : roots) Destroy(root);
    world.Step();
  }
  ReportPerObject(state, 2 * count);
}
BENCHMARK(BM_DestroyRoots)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// One parent with N children: Destroy every child, first to last, then one frame.
void BM_DestroyChildrenOfOneParent(benchmark::State& state) {
  const auto count = state.range(0);
  BenchWorld world;
  auto* parent = GameObject::Create("Parent");
  std::vector<GameObject*> children;
  children.reserve(static_cast<size_t>(count));
  for (auto _ : state) {
    state.PauseTiming();
    children.clear();
    for (int64_t i = 0; i < count; ++i) children.push_back(GameObject::Create("Child", &parent->transform()));
    world.Step();
    state.ResumeTiming();
    for (auto* child : children) Destroy(child);
    world.Step();
  }
  ReportPerObject(state, count);
}
BENCHMARK(BM_DestroyChildrenOfOneParent)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// N roots, each with one child, all removed by World::Reset (the runner's and the tests' start).
void BM_DestroyByReset(benchmark::State& state) {
  const auto count = state.range(0);
  BenchWorld world;
  for (auto _ : state) {
    state.PauseTiming();
    for (int64_t i = 0; i < count; ++i) GameObject::Create("Child", &GameObject::Create("Root")->transform());
    state.ResumeTiming();
    World::Get().Reset();
  }
  ReportPerObject(state, 2 * count);
}
BENCHMARK(BM_DestroyByReset)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// A headless frame with nothing loaded: the engine's fixed cost per frame.
void BM_EmptyFrame(benchmark::State& state) {
  BenchWorld world;
  for (auto _ : state) world.Step();
}
BENCHMARK(BM_EmptyFrame);

}  // namespace
}  // namespace engine
