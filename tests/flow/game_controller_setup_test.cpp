// Level set-up and hunters of the gameplay controller.

#include <gtest/gtest.h>

#include "engine/core/resources.h"
#include "engine/core/time.h"
#include "engine/input/cursor.h"
#include "flow/game_controller_scene.h"

namespace hunt::test_scene {
namespace {

using engine::LogLevel;

// Builds the scene under different entry scenes, modes and faults, then checks what the controller
// has set up. Level, hunter and mode come from the facade or from the controller's own fields,
// depending on the entry scene, and the results are read back from the controller, the facade, the
// widgets and the built objects. Values that exist when Build returns are checked at once, while
// destroyed objects and the first timer tick need a frame first. Level and hunter numbers are
// 1-based, but a level's player indices are 0-based.
class GameControllerSetupTest : public GameControllerTest {};

// The first four values go in: entry scene, the facade's level and hunter, and the controller's
// StartLevel. `level` and `hunter` are the expected outcome.
struct EntryCase {
  const char* name;
  Scenes from;
  int facadeLevel;
  int facadePlayer;
  int startLevel;
  int level;
  int hunter;
};

TEST_F(GameControllerSetupTest, EntrySceneDecidesLevelAndHunter) {
  // Inputs disagree on purpose, so each row shows which one wins. In the first, hunter 3 is kept
  // although level 2's primary is hunter 2; in the last, StartLevel 3 beats the facade's level 1
  // and brings hunter 3 with it.
  const EntryCase cases[] = {
      {"chosen hunter kept", Scenes::PlayerSelection, 2, 3, 1, 2, 3},
      {"level selection plays the primary", Scenes::LevelSelection, 2, 3, 1, 2, 2},
      {"next level plays the primary", Scenes::LoadingScreen, 3, 1, 1, 3, 3},
      {"main menu plays the primary", Scenes::MainMenu, 1, 3, 2, 1, 1},
      {"direct start uses StartLevel", Scenes::GamePlay, 1, 1, 3, 3, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    NewRun();
    Facade().SessionStartScene = c.from;
    Facade().CurrentLevel = c.facadeLevel;
    Facade().CurrentPlayer = c.facadePlayer;
    auto* controller = Build([&](QNT_GameController& gc) {
      gc.StartLevel = c.startLevel;
      // Set to true so that the check below proves set-up switches it off.
      gc.DebugStartPlayer = true;
    });
    EXPECT_EQ(controller->currentLevel, c.level);
    EXPECT_EQ(controller->currentPlayer, c.hunter);
    // StartLevel and StartPlayer are overwritten with the outcome: in the main menu row StartLevel
    // goes in as 2 and comes out as 1.
    EXPECT_EQ(controller->StartLevel, c.level);
    EXPECT_EQ(controller->StartPlayer, c.hunter);
    EXPECT_EQ(Facade().CurrentLevel, c.level);
    EXPECT_FALSE(controller->DebugStartPlayer);
    EXPECT_EQ(Facade().GC(), controller);

    auto& rig = hunters[static_cast<size_t>(c.hunter - 1)].rig;
    EXPECT_EQ(controller->MainPlayer.Get(), rig.Get());
    // Spawns differ by level (x is 10 * (n + 1)), so hunter 3 on level 2 must stand at x 30, the
    // spawn of the level and not of the hunter's own number.
    EXPECT_TRUE(Near(rig->transform().position(), levels[static_cast<size_t>(c.level)].spawn->transform().position()));
    for (int n = 1; n <= kHunters; ++n) {
      EXPECT_EQ(Shown(hunters[static_cast<size_t>(n - 1)].rig), n == c.hunter) << "hunter " << n;
      // ControlsHidden is not the opposite of ControlsShown: each needs alpha, interactable and
      // blocksRaycasts to agree, so a half-switched group fails either way.
      EXPECT_EQ(n == c.hunter ? ControlsShown(n) : ControlsHidden(n), true) << "hunter " << n;
    }
  }
}

TEST_F(GameControllerSetupTest, LevelInPlayStaysAndTheOthersAndEverySpawnContainerGo) {
  // 7 differs from the three levels built here, so the PlayableLevels check below cannot pass by
  // counting levels. The override has to be in place before the controller wakes.
  engine::Resources::SetOverride("Varnel/Quennet/QNTSettings", {{"PlayableLevels", 7}});
  Facade().SessionStartScene = Scenes::LevelSelection;
  Facade().CurrentLevel = 2;
  auto* controller = Build();
  // Read before the frame ends: the item spot is a child of level 2's spawn container and is
  // destroyed with it.
  engine::Vector3 spot = levels[2].itemSpot->transform().position();
  Frame();  // destruction happens at the end of the frame

  EXPECT_TRUE(Shown(levels[2].object));
  // A Ref to a destroyed object tests false, so this asks for more than an inactive level. The
  // survival level below is the contrast: still there, only switched off.
  EXPECT_FALSE(levels[1].object);
  EXPECT_FALSE(levels[3].object);
  for (int n = 1; n <= kLevels; ++n) EXPECT_FALSE(levels[static_cast<size_t>(n)].container) << "level " << n;
  ASSERT_TRUE(levels[kSurvival].object);
  EXPECT_FALSE(levels[kSurvival].object->activeSelf());
  EXPECT_TRUE(levels[kSurvival].container);
  // The item is a root object that was moved to the spot, not attached to it, so it outlives the
  // container.
  EXPECT_TRUE(Near(levels[2].item->transform().position(), spot));

  EXPECT_EQ(controller->TotalObjectives, kObjectives);
  EXPECT_EQ(controller->CompletedObjectives, 0);
  EXPECT_EQ(controller->RemainingObjectives, kObjectives);
  EXPECT_EQ(Facade().Objectives, kObjectives);
  EXPECT_EQ(controller->ObjectiveMarkerCount, 1);
  EXPECT_EQ(widgets.objectiveText->text, "Level2 task 1");
  EXPECT_TRUE(Shown(levels[2].markers[0]));
  EXPECT_FALSE(Shown(levels[2].markers[1]));
  EXPECT_EQ(Facade().CurrentGameState, GameState::None);
  EXPECT_EQ(controller->CurrentScene, Scenes::GamePlay);
  EXPECT_EQ(controller->PlayableLevels, 7);
  for (auto* panel : {&widgets.pauseScreen, &widgets.levelBrief, &widgets.levelFailed, &widgets.levelComplete,
                      &widgets.gameComplete, &widgets.rewardsPanel, &widgets.reasonPanel}) {
    EXPECT_FALSE(Shown(*panel)) << (*panel)->name;
  }
}

TEST_F(GameControllerSetupTest, CountdownShowsTheLevelTimeThenTicksAtOnce) {
  auto* controller = Build([](QNT_GameController& gc) {
    gc.Levels[0].Minutes = 0;
    gc.Levels[0].Seconds = 90;
  });
  EXPECT_TRUE(Shown(widgets.gameTimer));
  // Before the first tick the label shows the fields as entered, 0 and 90. The tick then takes one
  // second off and splits the remaining 89 into 1 minute and 29 seconds.
  EXPECT_EQ(widgets.timerText->text, "00:90");
  EXPECT_EQ(controller->LevelTime, 90);
  Frame();
  EXPECT_EQ(widgets.timerText->text, "01:29");
  EXPECT_EQ(controller->currentTime, "01:29");
  EXPECT_EQ(controller->minutes, 1);
  EXPECT_EQ(controller->seconds, 29);
  // Ticks are one second apart and the first has just run, so 1.5 seconds hold one more: 89
  // becomes 88.
  RunFor(1.5);
  EXPECT_EQ(widgets.timerText->text, "01:28");
}

TEST_F(GameControllerSetupTest, LevelWithoutTimerHidesItAndDoesNotCount) {
  auto* controller = Build([](QNT_GameController& gc) { gc.Levels[0].EnableTimer = false; });
  RunFor(3);
  EXPECT_FALSE(Shown(widgets.gameTimer));
  EXPECT_FALSE(controller->IsInvoking("GameTimer"));
  // The 2 minutes are still turned into 120 seconds with the timer off; a running countdown would
  // have lowered this within the 3 seconds.
  EXPECT_EQ(controller->LevelTime, 120);
}

TEST_F(GameControllerSetupTest, SwitchToAMissingHunterIsReportedAndChangesNothing) {
  auto* controller = Build();
  // SwitchPlayer counts hunters from 1, so 0 is just below the range, 4 just above it, and -2 is
  // negative.
  for (int index : {0, kHunters + 1, -2}) {
    SCOPED_TRACE(index);
    logs.clear();
    controller->SwitchPlayer(index, true);
    EXPECT_TRUE(Logged(LogLevel::Error, "Player at index-> " + std::to_string(index) + " does not exist !"));
    EXPECT_EQ(controller->MainPlayer.Get(), hunters[0].rig.Get());
    EXPECT_TRUE(Shown(hunters[0].rig));
    EXPECT_TRUE(ControlsShown(1));
  }
}

TEST_F(GameControllerSetupTest, SecondarySpawnsSkipBadIndicesAndPlaceTheRest) {
  GameObject* valid = nullptr;
  auto* controller = Build([&](QNT_GameController& gc) {
    auto& level = gc.Levels[0];
    level.EnableSecondaryPlayers = true;
    auto* twin = MakeSpot("Twin", {50, 0, 0});
    valid = MakeSpot("Second", {60, 0, 7});
    // These indices count from 0: 0 is the level's primary, -1 and 3 lie outside the three
    // hunters, and 2 is hunter 3. The bad entries come first, so the valid one is reached only if
    // the loop carries on after an error.
    level.SecondaryPlayers = {{0, twin}, {-1, twin}, {kHunters, twin}, {2, valid}};
  });
  EXPECT_TRUE(Logged(LogLevel::Error, "Secondary player at Index->0 already specified as primary !"));
  EXPECT_TRUE(Logged(LogLevel::Error, "Player at Index->-1 has not been assigned in the inspector !"));
  EXPECT_TRUE(Logged(LogLevel::Error, "Player at Index->3 has not been assigned in the inspector !"));
  // The primary hunter stays on its own spawn; the valid secondary is moved but not switched on.
  EXPECT_TRUE(Near(hunters[0].rig->transform().position(), engine::Vector3{20, 0, 3}));
  EXPECT_TRUE(Near(hunters[2].rig->transform().position(), valid->transform().position()));
  EXPECT_FALSE(Shown(hunters[2].rig));
  EXPECT_EQ(controller->MainPlayer.Get(), hunters[0].rig.Get());
}

// `facade` runs before the scene is built and `scene` while it is being built. Either may be
// empty, and the step is then skipped.
struct FaultCase {
  const char* name;
  std::function<void(GameManager&)> facade;
  std::function<void(QNT_GameController&)> scene;
  LogLevel level;
  const char* message;
};

TEST_F(GameControllerSetupTest, ConfigurationFaultsAreLoggedAndSetUpGoesOn) {
  const FaultCase cases[] = {
      {"no levels",
       {},
       [](QNT_GameController& gc) { gc.Levels.clear(); },
       LogLevel::Error,
       "You have not defined any levels in the editor!"},
      {"no hunters",
       {},
       [](QNT_GameController& gc) { gc.Players.clear(); },
       LogLevel::Error,
       "No Players have been assigned in the inspector !"},
      {"chosen hunter beyond the hunters",
       [](GameManager& f) {
         f.SessionStartScene = Scenes::PlayerSelection;
         f.CurrentPlayer = 5;
       },
       {},
       LogLevel::Error,
       "Player->5 has not been assigned in the inspector !"},
      {"no secondary hunters",
       {},
       [](QNT_GameController& gc) { gc.Levels[0].EnableSecondaryPlayers = true; },
       LogLevel::Warning,
       "You have not specified any secondary players for Level->1"},
      {"empty instruction",
       {},
       [](QNT_GameController& gc) { gc.Levels[0].Objectives[1].Instruction.clear(); },
       LogLevel::Warning,
       "Please write insctruction for Level->1 Objective->2 in the inspector !"},
      {"no objectives",
       {},
       [](QNT_GameController& gc) { gc.Levels[0].Objectives.clear(); },
       LogLevel::Error,
       "No Objectives have been defined in the inspector !"},
      {"rewards enabled without rewards",
       {},
       [](QNT_GameController& gc) { gc.Levels[0].LevelRewards.clear(); },
       LogLevel::Error,
       "No Rewards have been defined in the inspector !"},
      {"level number beyond the levels",
       [](GameManager& f) {
         f.SessionStartScene = Scenes::LevelSelection;
         f.CurrentLevel = 7;
       },
       {},
       LogLevel::Error,
       "Level->7 has not been defined in the editor !"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    NewRun();
    // Cleared for each row, so the expected message must come from this row's set-up and not from
    // an earlier one.
    logs.clear();
    if (c.facade) c.facade(Facade());
    auto* controller = Build(c.scene);
    // The frame also has to run with the faulty data in place, for example with no levels or no
    // hunters.
    Frame();
    EXPECT_TRUE(Logged(c.level, c.message));
    EXPECT_EQ(controller->CurrentScene, Scenes::GamePlay);  // set-up went on past the fault
  }
}

TEST_F(GameControllerSetupTest, MissingLevelOrHunterActivatesNothing) {
  Facade().SessionStartScene = Scenes::PlayerSelection;
  Facade().CurrentLevel = 7;
  Facade().CurrentPlayer = 9;
  auto* controller = Build();
  Frame();
  EXPECT_EQ(controller->MainPlayer.Get(), nullptr);
  for (int n = 1; n <= kLevels; ++n) {
    // With no level 7 to play, the three levels are switched off but not destroyed. The assert
    // guards the dereference on the next line.
    ASSERT_TRUE(levels[static_cast<size_t>(n)].object);
    EXPECT_FALSE(levels[static_cast<size_t>(n)].object->activeSelf());
  }
  EXPECT_FALSE(controller->IsInvoking("GameTimer"));
  // A stray report finds no level to advance.
  Facade().ObjectiveComplete();
  EXPECT_TRUE(Logged(LogLevel::Error, "Level->7 has not been set up; the objective report is ignored."));
  // An ignored report must leave the count at 0 and not take it to -1.
  EXPECT_EQ(Facade().Objectives, 0);
}

TEST_F(GameControllerSetupTest, SurvivalWithBriefingStartsPausedBehindTheBrief) {
  Facade().SessionStartScene = Scenes::GamePlay;
  auto* controller = Build([](QNT_GameController& gc) {
    // On a direct start in the gameplay scene the mode comes from the controller's ModeType, which
    // set-up copies to the facade.
    gc.ModeType = GameMode::SurvivalMode;
    gc.EnableSurvivalBriefing = true;
  });
  Frame();
  EXPECT_EQ(Facade().CurrentGameMode, GameMode::SurvivalMode);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.01f);
  EXPECT_EQ(Facade().CurrentGameState, GameState::GamePaused);
  EXPECT_TRUE(Shown(widgets.levelBrief));
  EXPECT_EQ(widgets.briefingText->text, "Survive");
  EXPECT_FALSE(Shown(widgets.objectivePanel));
  // Build switches reasons on; survival set-up switches them off again.
  EXPECT_FALSE(controller->EnableReason);
  EXPECT_EQ(controller->TotalObjectives, kObjectives);
  EXPECT_EQ(Facade().Objectives, kObjectives);
  EXPECT_EQ(controller->ObjectiveMarkerCount, 0);  // no first objective in survival
  EXPECT_EQ(widgets.timerText->text, "00:30");     // paused: the first tick changed nothing
  EXPECT_TRUE(Shown(levels[kSurvival].object));
  for (int n = 1; n <= kLevels; ++n) EXPECT_FALSE(levels[static_cast<size_t>(n)].object);
  // Survival destroys the numbered levels but keeps the spawn containers, so the item spot can
  // still be read after the frame, unlike in level mode.
  for (int n = 0; n <= kLevels; ++n) EXPECT_TRUE(levels[static_cast<size_t>(n)].container) << n;
  EXPECT_TRUE(Near(levels[kSurvival].item->transform().position(), levels[kSurvival].itemSpot->transform().position()));
}

TEST_F(GameControllerSetupTest, SurvivalChosenInTheMenuSpawnsAtTheSurvivalSpawn) {
  Facade().SessionStartScene = Scenes::MainMenu;
  // Coming from the menu, the facade's mode decides; the controller's ModeType is left alone here.
  Facade().CurrentGameMode = GameMode::SurvivalMode;
  auto* controller = Build();
  EXPECT_EQ(controller->MainPlayer.Get(), hunters[0].rig.Get());
  // The survival spawn is at x 10 and level 1's at x 20, so this tells the two apart although
  // hunter 1 is the primary of both.
  EXPECT_TRUE(Near(hunters[0].rig->transform().position(), levels[kSurvival].spawn->transform().position()));
  EXPECT_EQ(Facade().CurrentGameState, GameState::None);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(GameControllerSetupTest, BriefingPausesTheLevelUntilTheBriefIsDismissed) {
  // The cursor's state is static, so it is reset first; the hidden, locked cursor checked below
  // then comes from this run.
  engine::Cursor::ResetForRun();
  auto* controller = Build([](QNT_GameController& gc) { gc.EnableBriefing = true; });
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.01f);
  EXPECT_EQ(Facade().CurrentGameState, GameState::GamePaused);
  EXPECT_TRUE(Shown(widgets.levelBrief));
  EXPECT_EQ(widgets.briefingText->text, "Brief of Level1");
  // The first objective is already on the label behind the brief, so dismissing the brief does not
  // have to start it.
  EXPECT_EQ(widgets.objectiveText->text, "Level1 task 1");
  // At scale 0.01 these 2 seconds are only 0.02 of game time, enough for the first tick, which
  // finds the game paused and leaves the time alone.
  RunFor(2);
  EXPECT_EQ(controller->LevelTime, 120);  // paused ticks do nothing

  controller->HideLevelBrief();
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_EQ(Facade().CurrentGameState, GameState::GameResumed);
  EXPECT_FALSE(Shown(widgets.levelBrief));
  EXPECT_FALSE(engine::Cursor::visible());
  EXPECT_EQ(engine::Cursor::lockState(), engine::CursorLockMode::Locked);
  // The tick that was due while paused comes within the next game-time second and counts.
  RunFor(1.1);
  // Game time is now about 1.12 seconds, past the second tick but short of the third, so exactly
  // one second is gone.
  EXPECT_EQ(controller->LevelTime, 119);
}

}  // namespace
}  // namespace hunt::test_scene
