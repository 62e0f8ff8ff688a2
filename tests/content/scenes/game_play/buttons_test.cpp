// The gameplay scene's buttons, pressed through the pointer's checks: each reaches the controller
// operation it is named after, and the panels they sit on cover what lies below.

#include <string>

#include "content/scenes/game_play/fixture.h"
#include "engine/core/application.h"
#include "engine/core/resources.h"
#include "engine/core/time.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer.h"
#include "engine/ui/text.h"
#include "flow/trace_capture.h"
#include "mediation/brokett.h"
#include "services/save/save_data.h"

namespace hunt {
namespace {

using engine::ClickResult;

// Buttons are named by their path in the scene, so renaming or moving an object there breaks these
// tests.
class GamePlayButtonsTest : public GamePlayFixture {
 protected:
  // Opens a level and dismisses its brief with the brief's own button.
  QNT_GameController* Play(int level, GameMode mode = GameMode::LevelMode) {
    auto* controller = Open(level, mode);
    // A fatal ASSERT cannot be used in a function that returns a value, so a failed press is
    // reported here and the test goes on.
    EXPECT_EQ(Press("Canvas/LevelBrief/HideLevelBrief"), ClickResult::Ok);
    return controller;
  }
};

TEST_F(GamePlayButtonsTest, TheBriefCoversTheHuntUntilItsButtonDismissesIt) {
  Open(1);
  ASSERT_TRUE(Shown("Canvas/LevelBrief"));
  EXPECT_EQ(GameManager::Instance().CurrentGameState, GameState::GamePaused);
  // Blocked, not Inactive: the pause button is there, but the brief lies over it.
  EXPECT_EQ(Press("Canvas/HUD/PauseGame"), ClickResult::Blocked);

  EXPECT_EQ(Press("Canvas/LevelBrief/HideLevelBrief"), ClickResult::Ok);
  EXPECT_FALSE(Shown("Canvas/LevelBrief"));
  EXPECT_EQ(GameManager::Instance().CurrentGameState, GameState::GameResumed);
  // The game state alone is not enough; time must also run at normal speed again.
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(GamePlayButtonsTest, PauseAndResumeButtonsDriveThePauseScreen) {
  Play(1);
  ASSERT_EQ(Press("Canvas/HUD/PauseGame"), ClickResult::Ok);
  EXPECT_TRUE(Shown("Canvas/PauseScreen"));
  EXPECT_EQ(GameManager::Instance().CurrentGameState, GameState::GamePaused);
  // The pause screen catches the pointer over the whole hunt.
  EXPECT_EQ(Press("Canvas/HUD/PauseGame"), ClickResult::Blocked);
  // No settings panel in this scene: the press is taken and the game stays paused.
  EXPECT_EQ(Press("Canvas/PauseScreen/OpenSettings"), ClickResult::Ok);
  EXPECT_TRUE(Shown("Canvas/PauseScreen"));

  ASSERT_EQ(Press("Canvas/PauseScreen/ResumeGame"), ClickResult::Ok);
  EXPECT_FALSE(Shown("Canvas/PauseScreen"));
  EXPECT_EQ(GameManager::Instance().CurrentGameState, GameState::GameResumed);
}

TEST_F(GamePlayButtonsTest, LeaveButtonsOfThePauseScreenGoThroughTheLoadingScreen) {
  struct Case {
    const char* button;
    Scenes target;
  };
  const Case cases[] = {{"Canvas/PauseScreen/LoadCurrentLevel", Scenes::GamePlay},
                        {"Canvas/PauseScreen/LoadPreviousLevel", Scenes::MainMenu}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    // The first round ends in the loading screen, so the second needs a reset run and its content
    // registered again.
    ResetRun();
    content::RegisterContent();
    auto* controller = Play(1);
    ASSERT_EQ(Press("Canvas/HUD/PauseGame"), ClickResult::Ok);
    ASSERT_EQ(Press(c.button), ClickResult::Ok);
    // The press itself sets the flag and the target. The active scene is checked after the run has
    // gone on for a while.
    EXPECT_TRUE(controller->StartLoadNextScene);
    EXPECT_EQ(GameManager::Instance().NextSceneToLoad, c.target);
    RunFor(1.5);
    EXPECT_EQ(engine::SceneManager::activeSceneName(), "LoadingScreen");
  }
}

TEST_F(GamePlayButtonsTest, ALossShowsTheReasonAndTheFailedPanelsButtons) {
  // The demo buttons are inactive outside editor runs, so without this the GameLoose press would
  // fail.
  engine::Application::SetEditor(true);
  Play(1);
  ASSERT_EQ(Press("Canvas/QNT_Demo/GameLoose"), ClickResult::Ok);
  // Gives the loss time to bring up its panels before they are looked for.
  RunFor(3);
  ASSERT_TRUE(Shown("Canvas/LevelFailed"));
  ASSERT_TRUE(Shown("Canvas/ReasonPanel"));
  EXPECT_EQ(At("Canvas/ReasonPanel/ReasonText")->GetComponent<engine::Text>()->text, "Time is up!");
  EXPECT_EQ(At("Canvas/ReasonPanel/ReasonIcon")->GetComponent<engine::Image>()->sprite,
            engine::Resources::LoadTexture("Content/GamePlay/ReasonIcons/TimeUp"));
  // The reason box lies over the panel but leaves its buttons free.
  ASSERT_EQ(Press("Canvas/LevelFailed/LoadCurrentLevel"), ClickResult::Ok);
  EXPECT_EQ(GameManager::Instance().NextSceneToLoad, Scenes::GamePlay);
}

TEST_F(GamePlayButtonsTest, AWinPaysTheShownRewardAndNextLeavesForTheNextScene) {
  engine::Application::SetEditor(true);
  Play(1);
  // The balance is compared before and after the win, so the coins the save starts with do not
  // matter.
  int coins_before = SaveData::Instance()->Coins;
  ASSERT_EQ(Press("Canvas/QNT_Demo/TaskComplete"), ClickResult::Ok);
  RunFor(4);
  ASSERT_TRUE(Shown("Canvas/LevelComplete"));
  EXPECT_FALSE(Shown("Canvas/GameComplete"));
  ASSERT_TRUE(Shown("Canvas/RewardsPanel"));
  // This is a reference into the panel's text, so it is read before the press below leaves the
  // scene. std::stoi throws if the text does not start with a number, which also fails the test.
  const std::string& shown = At("Canvas/RewardsPanel/RewardsText0")->GetComponent<engine::Text>()->text;
  // Without this, a shown reward of 0 and no payment would agree with each other and pass.
  EXPECT_GT(std::stoi(shown), 0);
  EXPECT_EQ(SaveData::Instance()->Coins - coins_before, std::stoi(shown));

  ASSERT_EQ(Press("Canvas/LevelComplete/LoadNextLevel"), ClickResult::Ok);
  EXPECT_EQ(GameManager::Instance().SessionStartScene, Scenes::LoadingScreen);
  EXPECT_EQ(GameManager::Instance().NextSceneToLoad, Scenes::LevelSelection);
}

TEST_F(GamePlayButtonsTest, WinningTheLastPlayableLevelShowsGameComplete) {
  engine::Application::SetEditor(true);
  // The scene holds three levels.
  engine::Resources::SetOverride("Varnel/Quennet/QNTSettings", {{"PlayableLevels", 3}});
  // With the limit overridden to 3, level 3 is the last one, so the win must show GameComplete in
  // place of LevelComplete. The override is set before the level opens.
  Play(3);
  ASSERT_EQ(Press("Canvas/QNT_Demo/TaskComplete"), ClickResult::Ok);
  RunFor(4);
  ASSERT_TRUE(Shown("Canvas/GameComplete"));
  EXPECT_FALSE(Shown("Canvas/LevelComplete"));
  ASSERT_EQ(Press("Canvas/GameComplete/LoadPreviousLevel"), ClickResult::Ok);
  EXPECT_EQ(GameManager::Instance().NextSceneToLoad, Scenes::MainMenu);
}

TEST_F(GamePlayButtonsTest, HintButtonAsksForARewardedVideo) {
  // Both kinds of run ask for the video once; they differ in whether a handler is left waiting for
  // it to complete.
  for (bool editor : {false, true}) {
    SCOPED_TRACE(editor ? "editor run" : "player run");
    ResetRun();
    content::RegisterContent();
    engine::Application::SetEditor(editor);
    Play(2);
    // Capturing starts after the level is open, so the count covers just what the press causes.
    test_support::TraceCapture trace;
    ASSERT_EQ(Press("Canvas/HUD/RewardVideoButton/WatchRewardedVideo"), ClickResult::Ok);
    EXPECT_EQ(trace.Count("ad ShowRewardedVideo"), 1);
    // A player's reward waits for the video to complete; an editor run grants it at once.
    EXPECT_EQ(Brokett::OnRewardedVideoCompleted.Count(), editor ? 0u : 1u);
    // The player round leaves its handler registered. Clearing it keeps it out of the next round
    // and of later tests.
    Brokett::OnRewardedVideoCompleted.Clear();
  }
}

TEST_F(GamePlayButtonsTest, DemoButtonsExistOnlyInEditorRuns) {
  Play(1);
  EXPECT_EQ(Press("Canvas/QNT_Demo/TaskComplete"), ClickResult::Inactive);
  // The refused press must not have completed anything: the one objective is still open.
  EXPECT_EQ(GameManager::Instance().Objectives, 1);
}

}  // namespace
}  // namespace hunt
