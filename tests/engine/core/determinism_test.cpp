/*
 * Checks that a seed fixes everything that happens in a world. Wanderers draw from the shared
 * random generator in Update, in a repeating call and in a coroutine, so a change in the order
 * these run shifts the later draws and with them the recorded lines. Run plays 300 frames on its
 * own clock and returns the record, and the test compares whole records. A second, smaller test
 * checks the generator's bounds and its seeding directly.
 */
#include <fmt/format.h>

#include <string>
#include <vector>

#include "engine/core/core_test_fixture.h"
#include "engine/core/random.h"

namespace engine::testing_core {
namespace {

using Record = std::vector<std::string>;

// A bird that wanders on random waits and sometimes spawns a follower.
class Wanderer : public Component {
 public:
  explicit Wanderer(Record* record) : record_(record) {}

 protected:
  void Start() override {
    StartCoroutine(Wander());
    InvokeRepeating(
        "Call", [this] { Note("call", Random::Range(0, 100)); }, Random::Range(0.0f, 0.3f), 0.4f);
  }
  void Update() override {
    // The draw comes before the child count, so each Update uses one number even when the bird
    // already has three children.
    if (Random::value() < 0.02f && gameObject().transform().childCount() < 3) {
      GameObject::Create(fmt::format("Chick{}", Time::frameCount()), &transform())->AddComponent<Wanderer>(record_);
    }
  }
  void OnDestroy() override { Note("gone", 0); }

 private:
  Routine Wander() {
    for (int hop = 0; hop < 6; ++hop) {
      co_await WaitForSeconds{Random::Range(0.05f, 0.5f)};
      Note("hop", hop);
      if (Random::Range(0, 4) == 0) co_await WaitForFixedUpdate{};
    }
    Destroy(&gameObject(), Random::Range(0.0f, 0.2f));
  }
  void Note(const char* what, int value) {
    record_->push_back(
        fmt::format("{} {} {} {:.4f} {}", Time::frameCount(), gameObject().name, what, Time::time(), value));
  }
  // Not owned, and shared with the spawned children; it must outlive them all, since OnDestroy
  // still writes to it.
  Record* record_;
};

class CoreDeterminism : public CoreFixture {
 protected:
  Record Run(uint64_t seed) {
    World::Get().Reset();
    // A new clock for each run, so that times and frame deltas do not depend on what ran before.
    VirtualClock clock;
    World::Get().SetClock(&clock);
    Random::InitState(seed);
    Record record;
    World::Get().BeginBuild();
    for (int i = 0; i < 3; ++i) GameObject::Create(fmt::format("Crow{}", i))->AddComponent<Wanderer>(&record);
    World::Get().EndBuild();
    for (int frame = 0; frame < 300; ++frame) {
      // Slowing time partway puts waits that are already running under a changed time scale as
      // well.
      if (frame == 120) Time::SetTimeScale(0.5f);
      clock.Advance(kFrame);
      World::Get().Step();
    }
    // Destroys the birds that are left while `record` and the local clock still exist, which also
    // adds their "gone" lines. The fixture's clock goes back in before the local one ends.
    World::Get().Reset();
    World::Get().SetClock(&clock_);
    return record;
  }
};

TEST_F(CoreDeterminism, SameSeedGivesTheSameSequence) {
  Record first = Run(7);
  Record second = Run(7);
  Record other_seed = Run(8);
  // Two empty records would be equal too, so the run must first have produced a fair amount.
  ASSERT_GT(first.size(), 40u);
  EXPECT_EQ(first, second);
  EXPECT_NE(first, other_seed);
}

}  // namespace
}  // namespace engine::testing_core

namespace engine::testing_core {
namespace {

TEST(CoreRandom, RangesKeepTheirBoundsAndASeedRepeats) {
  Random::InitState(42);
  std::vector<int> seen(5, 0);
  bool floats_in_range = true;
  for (int i = 0; i < 2000; ++i) {
    int value = Random::Range(0, 4);  // max exclusive
    ASSERT_GE(value, 0);
    ASSERT_LT(value, 4);
    ++seen[value];
    float f = Random::Range(-1.5f, 2.5f);
    float v = Random::value();
    floats_in_range = floats_in_range && f >= -1.5f && f <= 2.5f && v >= 0 && v <= 1;
  }
  EXPECT_TRUE(floats_in_range);
  // 2000 draws over four values average 500 each; 300 leaves wide room for chance but still
  // catches a value that is hardly drawn.
  for (int i = 0; i < 4; ++i) EXPECT_GT(seen[i], 300) << i;
  // An empty range gives back its bound instead of failing.
  EXPECT_EQ(Random::Range(3, 3), 3);
  EXPECT_EQ(Random::Range(2.0f, 2.0f), 2.0f);

  Random::InitState(42);
  int first = Random::Range(0, 1000000);
  Random::InitState(42);
  EXPECT_EQ(Random::Range(0, 1000000), first);
}

}  // namespace
}  // namespace engine::testing_core
