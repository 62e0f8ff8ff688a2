/*
 * Feeds the frame counter hand-picked frame lengths and reads the label it writes to the Text on
 * its own object. The counter gathers frames until half a second of real time has passed, then
 * shows frames divided by time. Changing the mode discards what was gathered, and Off also hides
 * the label.
 */
#include "packages/fps_counter/fps_counter.h"

#include <gtest/gtest.h>

#include "engine/core/clock.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/ui/text.h"

namespace fps_counter {
namespace {

class FpsCounterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::World::Get().Reset();
    engine::World::Get().SetClock(&clock_);
    engine::World::Get().Step();
    auto* object = engine::GameObject::Create("FrameRateCounter");
    text_ = object->AddComponent<engine::Text>();
    counter_ = object->AddComponent<FpsCounter>();
  }
  void TearDown() override {
    engine::World::Get().Reset();
    // The world outlives the fixture that owns the clock, so the pointer is taken back before the
    // clock is destroyed.
    engine::World::Get().SetClock(nullptr);
  }
  void Frames(int count, double seconds) {
    for (int i = 0; i < count; ++i) {
      clock_.Advance(seconds);
      engine::World::Get().Step();
    }
  }

  engine::VirtualClock clock_;
  engine::Text* text_ = nullptr;
  FpsCounter* counter_ = nullptr;
};

TEST_F(FpsCounterTest, ShowsTheAverageOverHalfASecondOfRealTime) {
  EXPECT_EQ(text_->text, "-- FPS");
  Frames(29, 1.0 / 60);
  EXPECT_EQ(text_->text, "-- FPS") << "no figure before half a second has passed";
  // 29 frames make 0.483 s and 31 make 0.517 s, which avoids testing right on the half-second
  // edge.
  Frames(2, 1.0 / 60);
  EXPECT_EQ(text_->text, "60 FPS");

  // An uneven half-second: fifteen frames in 0.54 s of real time.
  counter_->SetMode(CounterMode::Normal);
  engine::Time::SetTimeScale(0);  // real time still counts
  // 10 × 0.02 + 4 × 0.06 is 0.44 s, still too short. The last 0.1 s makes 0.54 s, and 15 / 0.54 is
  // 27.8, shown as 28. Averaging the per-frame rates would give about 38.
  Frames(10, 0.02);
  Frames(4, 0.06);
  EXPECT_EQ(text_->text, "-- FPS");
  Frames(1, 0.1);
  EXPECT_EQ(text_->text, "28 FPS");
  EXPECT_NEAR(counter_->framesPerSecond(), 15 / 0.54, 1e-3);
}

TEST_F(FpsCounterTest, OffHidesTheLabelAndNormalStartsAFreshAverage) {
  Frames(30, 1.0 / 60);
  counter_->SetMode(CounterMode::Off);
  EXPECT_FALSE(text_->enabled());
  Frames(30, 1.0 / 30);
  EXPECT_EQ(counter_->framesPerSecond(), 0) << "nothing is counted while off";

  counter_->SetMode(CounterMode::Normal);
  EXPECT_TRUE(text_->enabled());
  EXPECT_EQ(text_->text, "-- FPS");
  // 16 frames at 1/30 s make 0.533 s. A clean 30 shows that none of the earlier 60 FPS frames were
  // carried over.
  Frames(16, 1.0 / 30);
  EXPECT_EQ(text_->text, "30 FPS");
}

}  // namespace
}  // namespace fps_counter
