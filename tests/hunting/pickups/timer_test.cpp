// The countdown display: its text, its colours in the last 15 and 10 seconds, and its one end.

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/ui/text.h"
#include "hunting/pickups/timer.h"
#include "support/game_fixture.h"

namespace hunt::test_hunt {
namespace {

// Differs from the yellow and the red the timer switches to, so a match with it shows that the
// timer left the scene's colour alone.
constexpr engine::Color kSceneColour{0.2f, 0.9f, 0.3f, 1};

class TimerTest : public test_support::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    Frame();  // the first frame has no delta
  }

  void Build(float seconds) {
    engine::World::Get().BeginBuild();
    auto* object = engine::GameObject::Create("GameTimer");
    text = object->AddComponent<engine::Text>();
    text->color = kSceneColour;
    timer = object->AddComponent<Timer>();
    timer->timerText = text;
    timer->timeValue = seconds;
    // Both listeners go on inside the build block, before a frame runs, so the start event of the
    // first frame is counted.
    timer->OnTimerStart.Add([this] { ++starts; });
    timer->OnTimerEnd.Add([this] { ++ends; });
    engine::World::Get().EndBuild();
  }

  engine::Text* text = nullptr;
  Timer* timer = nullptr;
  int starts = 0;
  int ends = 0;
};

TEST_F(TimerTest, CountsDownTurningYellowThenRedAndEndsOnce) {
  Build(75);
  engine::Time::SetTimeScale(0);  // time stands: the display shows the start
  Frame();
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(text->text, "01:15");
  EXPECT_EQ(text->color, kSceneColour);
  engine::Time::SetTimeScale(1);

  struct Case {
    float before;  // timeValue before a 0.1 s frame
    const char* shown;
    engine::Color colour;
  };
  // Each value loses 0.1 s before it is shown, and the display drops the fraction: 16.1 becomes
  // 16.0 and keeps the scene colour, 14.6 becomes 14.5 and reads 00:14 in yellow, 10.0 becomes 9.9
  // and reads 00:09 in red.
  const Case cases[] = {
      {16.1f, "00:16", kSceneColour}, {14.6f, "00:14", {1, 0.92f, 0.016f, 1}}, {10.0f, "00:09", engine::Color::red()}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    timer->timeValue = c.before;
    Frame(0.1);
    EXPECT_EQ(text->text, c.shown);
    EXPECT_EQ(text->color, c.colour);
  }
  EXPECT_EQ(ends, 0);

  // About 9.9 s are left from the last case, so the run goes some 2 s past zero: the end must fire
  // once and the value must stop at 0, not go negative.
  RunFor(12);
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(timer->timeValue, 0);
  EXPECT_EQ(text->text, "00:00");
  EXPECT_EQ(text->color, engine::Color::red());
  EXPECT_EQ(starts, 1);
}

TEST_F(TimerTest, ATimerStartingAtZeroNeverEnds) {
  Build(0);
  RunFor(2);
  EXPECT_EQ(ends, 0);
  EXPECT_EQ(text->text, "00:00");
  EXPECT_EQ(text->color, engine::Color::red());
}

}  // namespace
}  // namespace hunt::test_hunt
