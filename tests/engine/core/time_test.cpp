/*
 * Drives the engine clock frame by frame and checks game time, unscaled time, real time and the
 * number of fixed steps against each other. CoreTime puts a StepCounter in the scene and runs one
 * frame, so each test starts with a frame behind it and no game time. Tests then set the scale or
 * the limits, call Frame, and compare the counter before and after. Sixty frames of kFrame make
 * one second.
 */
#include <limits>
#include <vector>

#include "engine/core/core_test_fixture.h"

namespace engine::testing_core {
namespace {

class StepCounter : public Component {
 public:
  int fixed_steps = 0;
  std::vector<float> fixed_deltas;

 protected:
  void FixedUpdate() override {
    ++fixed_steps;
    // Inside FixedUpdate, deltaTime gives the fixed step, not the length of the frame; a later
    // test expects 0.02 in every entry.
    fixed_deltas.push_back(Time::deltaTime());
  }
};

class CoreTime : public CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    counter_ = GameObject::Create("Counter")->AddComponent<StepCounter>();
    Frame();  // the first frame has no delta
  }
  StepCounter* counter_ = nullptr;
};

TEST_F(CoreTime, DeltaTimeFollowsTheTimeScaleAndUnscaledTimeDoesNot) {
  EXPECT_EQ(Time::deltaTime(), 0.0f);
  Time::SetTimeScale(0.5f);
  double game_before = Time::timeAsDouble();
  Frame();
  // With a frame of 1/60 s and a scale of 0.5, game time moves by 1/120 s.
  EXPECT_FLOAT_EQ(Time::deltaTime(), static_cast<float>(kFrame / 2));
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), static_cast<float>(kFrame));
  EXPECT_NEAR(Time::timeAsDouble() - game_before, kFrame / 2, 1e-9);
}

TEST_F(CoreTime, TimeScaleOutOfRangeIsRefusedOrClamped) {
  struct Case {
    float requested;
    float expected;
    LogLevel logged;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // NaN, infinities and negative values are refused and keep the old scale. A finite value that is
  // too large is clamped with a warning, and the limit itself passes; Info stands for no message
  // expected.
  for (Case c : {Case{nan, 0.5f, LogLevel::Error}, Case{inf, 0.5f, LogLevel::Error}, Case{-inf, 0.5f, LogLevel::Error},
                 Case{-3, 0.5f, LogLevel::Error}, Case{1e30f, Time::kMaxTimeScale, LogLevel::Warning},
                 Case{Time::kMaxTimeScale, Time::kMaxTimeScale, LogLevel::Info}}) {
    SCOPED_TRACE(c.requested);
    // Starting from 0.5 makes a refusal visible. The logs are cleared afterwards, so only the next
    // call counts.
    Time::SetTimeScale(0.5f);
    logs_.clear();
    Time::SetTimeScale(c.requested);
    EXPECT_EQ(Time::timeScale(), c.expected);
    EXPECT_EQ(CountLogs(LogLevel::Error, "Time scale"), c.logged == LogLevel::Error ? 1 : 0);
    EXPECT_EQ(CountLogs(LogLevel::Warning, "Time scale"), c.logged == LogLevel::Warning ? 1 : 0);
  }
  // The refusal names where it was refused.
  Time::SetTimeScale(-1);
  // The last case of the loop cleared the logs and added none, so the single match comes from the
  // call above.
  EXPECT_EQ(CountLogs(LogLevel::Error, "src/engine/core/time.cpp:"), 1);
}

TEST_F(CoreTime, HugeTimeScaleRunsABoundedNumberOfFixedStepsPerFrame) {
  Time::SetTimeScale(1e30f);
  int before = counter_->fixed_steps;
  Frame();
  // A frame's game time is capped at maximumDeltaTime: 0.333 s in 0.02 s steps.
  EXPECT_FLOAT_EQ(Time::deltaTime(), Time::maximumDeltaTime());
  // The cap of 1/3 s holds 16 whole steps of 0.02 s, 0.32 s in all; the rest waits for a later
  // frame.
  EXPECT_EQ(counter_->fixed_steps - before, 16);

  // However long a frame may be, it runs at most its allowance of fixed steps and drops the rest.
  Time::SetMaximumDeltaTime(100);
  before = counter_->fixed_steps;
  // A hundred seconds of game time would need 5000 steps, far above the 1001 allowed below.
  Frame(100);
  int ran = counter_->fixed_steps - before;
  EXPECT_GT(ran, 0);
  EXPECT_LE(ran, 1001);
  // Fixed time ends less than one step behind game time, so the dropped steps are not owed. The
  // next frame therefore runs only its own share, plus at most one for the remainder.
  EXPECT_LT(Time::timeAsDouble() - Time::fixedTime(), Time::fixedDeltaTime());
  before = counter_->fixed_steps;
  Frame();
  EXPECT_LE(counter_->fixed_steps - before, Time::kMaxTimeScale * kFrame / 0.02 + 1);

  // Refused settings leave the step as it was.
  for (float bad : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
    Time::SetFixedDeltaTime(bad);
    Time::SetMaximumDeltaTime(bad);
  }
  EXPECT_EQ(Time::fixedDeltaTime(), 0.02f);
  EXPECT_EQ(Time::maximumDeltaTime(), 100.0f);
  // Three bad values through two setters give six errors.
  EXPECT_EQ(CountLogs(LogLevel::Error, "delta time"), 6);
}

TEST_F(CoreTime, MaximumDeltaTimeClampsALongFrame) {
  Frame(1.0);
  EXPECT_FLOAT_EQ(Time::deltaTime(), Time::maximumDeltaTime());
  EXPECT_NEAR(Time::maximumDeltaTime(), 0.333, 0.001);
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 1.0f);
  EXPECT_EQ(counter_->fixed_steps, 16);  // 0.333 s of game time in 0.02 s steps
  EXPECT_NEAR(Time::timeAsDouble(), 1.0 / 3.0, 1e-6);
  // Real time includes the frame run in SetUp and is not capped, while game time above counts
  // neither that frame nor the excess.
  EXPECT_NEAR(Time::realtimeAsDouble(), kFrame + 1.0, 1e-9);
}

TEST_F(CoreTime, TimeScaleZeroStopsGameTimeAndFixedStepsButNotRealTime) {
  // Ten frames give 0.167 s, which is 8 steps and a remainder. Pausing must keep that remainder: a
  // further second reaches 1.167 s, or 58 steps, hence the 50 at the end.
  Frames(10);
  Time::SetTimeScale(0);
  int steps = counter_->fixed_steps;
  float game = Time::time();
  float unscaled = Time::unscaledTime();
  float real = Time::realtimeSinceStartup();
  Frames(60);
  EXPECT_EQ(counter_->fixed_steps, steps);
  EXPECT_EQ(Time::time(), game);
  EXPECT_EQ(Time::deltaTime(), 0.0f);
  EXPECT_NEAR(Time::unscaledTime() - unscaled, 1.0, 1e-4);
  EXPECT_NEAR(Time::realtimeSinceStartup() - real, 1.0, 1e-4);

  Time::SetTimeScale(1);
  Frames(60);
  EXPECT_EQ(counter_->fixed_steps - steps, 50);
}

TEST_F(CoreTime, FixedStepsOfTwentyMillisecondsCatchUpWithGameTime) {
  std::vector<int> per_frame;
  for (int i = 0; i < 60; ++i) {
    int before = counter_->fixed_steps;
    Frame();
    per_frame.push_back(counter_->fixed_steps - before);
  }
  EXPECT_EQ(counter_->fixed_steps, 50);  // one second of game time
  // A frame of 16.7 ms is shorter than a step, so no frame runs two, and ten of the sixty run
  // none. The fiftieth step falls due right at the last frame, where a small rounding error could
  // lose it.
  for (int steps : per_frame) EXPECT_LE(steps, 1);
  for (float delta : counter_->fixed_deltas) EXPECT_FLOAT_EQ(delta, 0.02f);
  EXPECT_NEAR(Time::fixedTime(), 1.0, 1e-6);
  EXPECT_EQ(Time::fixedDeltaTime(), 0.02f);
  EXPECT_FALSE(Time::inFixedTimeStep());
}

}  // namespace
}  // namespace engine::testing_core
