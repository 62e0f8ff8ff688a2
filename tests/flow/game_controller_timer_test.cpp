// The countdown: ticks, the red label, running out in level and survival mode, and pausing.

#include <gtest/gtest.h>

#include "engine/core/math.h"
#include "engine/core/time.h"
#include "flow/game_controller_scene.h"
#include "flow/trace_capture.h"
#include "foundation/shared_utils.h"
#include "services/sound/qnt_sfx_controller.h"

namespace hunt::test_scene {
namespace {

// Runs the countdown on the virtual clock and compares LevelTime, the label and the game state
// between ticks. The first tick comes in the first frame and later ones a game-time second apart,
// so the tests stop halfway between two to avoid landing on one. What happens at zero depends on
// the mode: a level is lost, while survival reports an objective. Pausing acts twice, through a
// state that makes ticks do nothing and a time scale that makes them rare.
class GameControllerTimerTest : public GameControllerTest {
 protected:
  // Level 1 with `seconds` on the clock. Returns half a second after the first tick, so later
  // whole-second runs end between ticks.
  QNT_GameController* StartWith(int seconds) {
    auto* controller = Build([seconds](QNT_GameController& gc) {
      gc.Levels[0].Minutes = 0;
      gc.Levels[0].Seconds = seconds;
    });
    // The first tick falls in this frame, so StartWith(17) returns with 16 seconds left.
    Frame();
    RunFor(0.5);
    return controller;
  }
  bool Red() const { return widgets.timerText->color == engine::Color{1, 0, 0, 1}; }
};

TEST_F(GameControllerTimerTest, LabelTurnsRedInTheLastFifteenSecondsAndStaysRed) {
  auto* controller = StartWith(17);
  EXPECT_EQ(controller->LevelTime, 16);
  EXPECT_FALSE(Red());
  RunFor(1);
  EXPECT_EQ(controller->LevelTime, 15);
  // The limit is inclusive: 16 is still the normal colour, 15 is red.
  EXPECT_TRUE(Red());
  RunFor(5);
  EXPECT_EQ(widgets.timerText->text, "00:10");
  EXPECT_TRUE(Red());
  controller->IncreaseTime();
  RunFor(1);
  // 10 seconds plus 30 from IncreaseTime, less one tick, gives 39. That is well above 15, yet
  // nothing turns the label back.
  EXPECT_EQ(controller->LevelTime, 39);
  EXPECT_TRUE(Red());
}

TEST_F(GameControllerTimerTest, RunningOutInALevelLosesWithReasonZero) {
  auto* controller = StartWith(3);
  RunFor(1);
  EXPECT_EQ(controller->LevelTime, 1);
  EXPECT_NE(Facade().CurrentGameState, GameState::GameLoose);
  // The loss comes on the tick that reaches 0, not on the one after it.
  RunFor(1);
  EXPECT_EQ(controller->LevelTime, 0);
  EXPECT_EQ(widgets.timerText->text, "00:00");
  EXPECT_EQ(Facade().CurrentGameState, GameState::GameLoose);
  EXPECT_TRUE(Shown(widgets.reasonPanel));
  EXPECT_EQ(widgets.reasonText->text, "Time is up");
  EXPECT_EQ(widgets.reasonIcon->sprite->name, "clock");
  EXPECT_FALSE(controller->IsInvoking("GameTimer"));
  EXPECT_FALSE(Shown(widgets.levelFailed));  // after GameLooseDelay
  // The loss was half a second ago, so this passes the 1-second GameLooseDelay. The reason panel,
  // in contrast, was there at once.
  RunFor(1.05);
  EXPECT_TRUE(Shown(widgets.levelFailed));
  EXPECT_FALSE(Shown(widgets.levelComplete));
  RunFor(1.5);
  EXPECT_FALSE(Shown(widgets.rewardsPanel));
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.01f);
  // The repeating tick was cancelled at the loss, so the time cannot go below 0 as it does in
  // survival.
  EXPECT_EQ(controller->LevelTime, 0);
}

TEST_F(GameControllerTimerTest, RunningOutInSurvivalCompletesAnObjectiveThenShowsMinusOne) {
  Facade().SessionStartScene = Scenes::MainMenu;
  Facade().CurrentGameMode = GameMode::SurvivalMode;
  auto* controller = Build([](QNT_GameController& gc) { gc.SurvivalLevel.Seconds = 2; });
  Frame();
  RunFor(1.5);
  EXPECT_EQ(controller->LevelTime, 0);
  // The survival level has two objectives; the timer completes the first and leaves one, so the
  // level does not end.
  EXPECT_EQ(Facade().Objectives, 1);
  EXPECT_EQ(controller->CompletedObjectives, 1);
  EXPECT_EQ(fired[kSurvival][0], 1);
  EXPECT_NE(Facade().CurrentGameState, GameState::GameLoose);
  RunFor(1);
  // The tick after zero still counts down once, to -1. From then on the ticks keep coming but
  // change nothing, so no second objective is completed.
  EXPECT_EQ(controller->LevelTime, -1);
  EXPECT_EQ(widgets.timerText->text, "00:-01");
  RunFor(3);
  EXPECT_EQ(controller->LevelTime, -1);
  EXPECT_EQ(widgets.timerText->text, "00:-01");
  EXPECT_TRUE(controller->IsInvoking("GameTimer"));
  EXPECT_FALSE(Shown(widgets.levelComplete));
}

TEST_F(GameControllerTimerTest, TicksWhilePausedOrLostChangeNothing) {
  for (auto state : {GameState::GamePaused, GameState::GameLoose}) {
    SCOPED_TRACE(EnumName(state));
    NewRun();
    auto* controller = StartWith(60);
    // Only the state is set, and the time scale stays at 1. Three ticks therefore come due, and
    // the state alone must stop them.
    Facade().CurrentGameState = state;
    RunFor(3);
    EXPECT_EQ(controller->LevelTime, 59);
    EXPECT_EQ(widgets.timerText->text, "00:59");
    EXPECT_TRUE(controller->IsInvoking("GameTimer"));
  }
}

TEST_F(GameControllerTimerTest, PauseSlowsTheGameAndResumeRestoresIt) {
  auto* controller = StartWith(60);
  controller->PauseGame();
  EXPECT_EQ(Facade().CurrentGameState, GameState::GamePaused);
  EXPECT_TRUE(Shown(widgets.pauseScreen));
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.01f);
  RunFor(230);  // several game-time seconds at the pause scale: the ticks come and do nothing
  EXPECT_EQ(controller->LevelTime, 59);

  controller->ResumeGame();
  EXPECT_EQ(Facade().CurrentGameState, GameState::GameResumed);
  EXPECT_FALSE(Shown(widgets.pauseScreen));
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
  RunFor(2);
  // The ticks spent in the pause are not made up afterwards: two seconds take 59 to 57.
  EXPECT_EQ(controller->LevelTime, 57);
}

TEST_F(GameControllerTimerTest, SettingsPauseUntilThePanelCloses) {
  auto* controller = StartWith(60);
  SharedUtils::EnableLogs = true;  // the missing panel is reported on the kit log
  controller->OpenSettings();
  EXPECT_TRUE(
      Logged(engine::LogLevel::Info, "QNT_GameSettings is not present in the scene or it is disabled: OpenSettings()"));
  // With no settings panel to open, the game must not be left paused, as nothing could close it
  // again.
  EXPECT_EQ(Facade().CurrentGameState, GameState::None);

  auto* settings = engine::GameObject::Create("GameSettings")->AddComponent<QNT_GameSettings>();
  engine::GameObject::Create("SFXController")->AddComponent<QNT_SFXController>();
  // Gives the new components a frame to start before the panel is opened.
  Frame();
  test_support::TraceCapture trace;
  controller->OpenSettings();
  EXPECT_EQ(Facade().CurrentGameState, GameState::GamePaused);
  // The panel opens with time stopped: the music is held and the game slowed to the pause scale.
  EXPECT_TRUE(test_support::CallsInOrder(trace.Calls(), {"sound pause", "timescale 0.01"}));
  RunFor(2);
  EXPECT_EQ(controller->LevelTime, 59);
  // Cleared so that the closing order is judged on its own calls: time is restored first, then the
  // music.
  trace.Clear();
  settings->CloseSettings();
  EXPECT_EQ(Facade().CurrentGameState, GameState::GameResumed);
  EXPECT_TRUE(test_support::CallsInOrder(trace.Calls(), {"timescale 1.00", "sound resume"}));
}

}  // namespace
}  // namespace hunt::test_scene
