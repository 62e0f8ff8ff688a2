// What the gameplay controller asks of the sound controller, the ads facade and the clock, in the
// order it asks: the trace records every such call, whatever the services behind them do.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flow/game_controller_scene.h"
#include "flow/trace_capture.h"
#include "services/sound/qnt_sfx_controller.h"

namespace hunt::test_scene {
namespace {

using test_support::CallsInOrder;

// Fixture for the call order tests. Where a test opens its TraceCapture decides what it sees:
// before the build it also records the calls of the scene start, after the build and first frame
// it leaves them out.
class GameControllerCallsTest : public GameControllerTest {
 protected:
  // Level 1 without a countdown, with the run-long sound controller of a real run.
  QNT_GameController* BuildWithSound(const std::function<void(QNT_GameController&)>& tweak = {}) {
    // The sound controller is created inside the build callback, so it is in the scene before the
    // first frame. The test's own tweak runs last and can override the settings made here.
    auto* controller = Build([&](QNT_GameController& gc) {
      GameObject::Create("SFXController")->AddComponent<QNT_SFXController>();
      gc.Levels[0].EnableTimer = false;
      if (tweak) tweak(gc);
    });
    Frame();
    return controller;
  }
  void Win() {
    // Reports each objective of the level; the last report is the one that wins.
    for (int i = 0; i < kObjectives; ++i) Facade().ObjectiveComplete();
  }
};

TEST_F(GameControllerCallsTest, SceneStartHidesTheBannerReportsTheLevelAndKeepsTheMenuMusic) {
  // Opened before the build, because the calls under test are made while the scene starts.
  test_support::TraceCapture trace;
  BuildWithSound();
  EXPECT_TRUE(CallsInOrder(
      trace.Calls(), {"ad HideBanner", "ad LevelStartEvent 1", "sound play MenusMusic", "ad SceneLoadEvent GamePlay"}));
}

TEST_F(GameControllerCallsTest, ResultSequencesMakeTheirCallsInOrder) {
  struct Case {
    const char* name;
    GameMode mode;
    bool win;
    std::vector<std::string> calls;
    // Calls that must not appear at all. The ordered list names only the calls that are wanted, so
    // it would not reveal one that belongs to the other outcome.
    std::vector<std::string> never;
  };
  // Both survival cases end with an "ad ShowAds LevelComplete", the lost one too, because a
  // survival run closes on the level complete panel whatever its outcome. The won case therefore
  // lists that call twice, and only wins contain "save".
  const Case cases[] = {
      {"level won",
       GameMode::LevelMode,
       true,
       {"sound stop", "sound play LevelComplete", "save", "ad LevelCompletedEvent 1", "ad ShowAds LevelComplete",
        "timescale 0.01"},
       {"sound play LevelFailed", "ad LevelFailedEvent 1", "ad ShowAds LevelFailed"}},
      {"level lost",
       GameMode::LevelMode,
       false,
       {"sound stop", "sound play LevelFailed", "ad LevelFailedEvent 1", "ad ShowAds LevelFailed", "timescale 0.01"},
       {"save", "sound play LevelComplete", "ad LevelCompletedEvent 1", "ad ShowAds LevelComplete"}},
      {"survival lost",
       GameMode::SurvivalMode,
       false,
       {"sound stop", "sound play LevelFailed", "ad LevelFailedEvent 1", "ad ShowAds LevelFailed",
        "ad ShowAds LevelComplete", "timescale 0.01"},
       {"save", "sound play LevelComplete"}},
      {"survival won",
       GameMode::SurvivalMode,
       true,
       {"sound stop", "sound play LevelComplete", "save", "ad LevelCompletedEvent 1", "ad ShowAds LevelComplete",
        "ad ShowAds LevelComplete", "timescale 0.01"},
       {"sound play LevelFailed", "ad ShowAds LevelFailed"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    NewRun();
    Facade().SessionStartScene = Scenes::MainMenu;
    Facade().CurrentGameMode = c.mode;
    // The base helper switches off the timer of level 1 only. Survival has a level of its own,
    // whose countdown must be switched off as well.
    BuildWithSound([](QNT_GameController& gc) { gc.SurvivalLevel.EnableTimer = false; });
    // Opened after the build, so the sounds and ads of the scene start do not mix with those of
    // the result.
    test_support::TraceCapture trace;
    if (c.win) {
      Win();
    } else {
      Facade().GameLoose(0);
    }
    // Long enough for the whole sequence, whose last step is the slowdown to 0.01.
    RunFor(5);
    auto calls = trace.Calls();
    EXPECT_TRUE(CallsInOrder(calls, c.calls));
    for (auto& call : c.never) EXPECT_EQ(test_support::CountCalls(calls, call), 0) << call;
    // The panel's analytics event and its interstitial are a second of game time apart.
    auto ads = trace.Events("ad");
    // Times of the result's analytics event and of the ads shown after it, in trace order. The
    // first two entries are the event and its own ad; survival adds a later ad that is not
    // measured.
    std::vector<double> at;
    for (auto& ad : ads) {
      if (ad["call"] == "LevelCompletedEvent" || ad["call"] == "LevelFailedEvent" || ad["call"] == "ShowAds") {
        at.push_back(ad["t"].get<double>());
      }
    }
    ASSERT_GE(at.size(), 2u);
    EXPECT_NEAR(at[1] - at[0], 1.0, 0.05);
  }
}

TEST_F(GameControllerCallsTest, PauseAndResumeCallsFollowTheButtons) {
  auto* controller = BuildWithSound();
  test_support::TraceCapture trace;
  controller->PauseGame();
  EXPECT_TRUE(CallsInOrder(trace.Calls(), {"sound play ButtonPress", "ad ShowAds PauseScreen", "ad ShowBanner MainMenu",
                                           "sound pause", "timescale 0.01"}));
  // Cleared so that the click of the pause cannot be taken for the click of the resume.
  trace.Clear();
  controller->ResumeGame();
  EXPECT_TRUE(
      CallsInOrder(trace.Calls(), {"timescale 1.00", "sound play ButtonPress", "ad HideBanner", "sound resume"}));
  trace.Clear();
  controller->PauseGame();
  controller->HideLevelBrief();  // the brief's button resumes play as well
  // The click of the pause itself comes before its 0.01, so the click expected after 1.00 is the
  // one from the brief.
  EXPECT_TRUE(CallsInOrder(trace.Calls(), {"timescale 0.01", "timescale 1.00", "sound play ButtonPress"}));
}

TEST_F(GameControllerCallsTest, OnlyTheFirstLeaveRequestClicksAndRestoresTime) {
  auto* controller = BuildWithSound();
  // Pausing slows time to 0.01, which gives the leave request something to restore. The trace
  // opens afterwards, so the click of the pause is not counted.
  controller->PauseGame();
  test_support::TraceCapture trace;
  controller->LoadNextLevel();
  controller->LoadNextLevel();
  controller->LoadCurrentLevel();
  auto calls = trace.Calls();
  EXPECT_TRUE(CallsInOrder(calls, {"timescale 1.00", "sound play ButtonPress"}));
  // Three requests were made, the last of a different kind, and still there is one click and one
  // change of the time scale.
  EXPECT_EQ(test_support::CountCalls(calls, "sound play ButtonPress"), 1);
  EXPECT_EQ(test_support::CountCalls(calls, "timescale 1.00"), 1);
}

TEST_F(GameControllerCallsTest, CountdownSoundPlaysOnEveryTickOfTheLastFifteenSeconds) {
  // Built without BuildWithSound, which would switch off the countdown this test listens to.
  Build([](QNT_GameController& gc) {
    GameObject::Create("SFXController")->AddComponent<QNT_SFXController>();
    // Eighteen seconds leave two silent ticks, 17 and 16, before the first one with sound at 15.
    gc.Levels[0].Minutes = 0;
    gc.Levels[0].Seconds = 18;
  });
  test_support::TraceCapture trace;
  Frame();
  RunFor(1.5);  // ticks to 17 and 16
  EXPECT_EQ(trace.Count("sound play CountDown"), 0);
  RunFor(3);  // 15, 14, 13
  EXPECT_EQ(trace.Count("sound play CountDown"), 3);
}

}  // namespace
}  // namespace hunt::test_scene
