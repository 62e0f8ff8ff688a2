// Objective progress, win and loss, the result sequence and rewards.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/resources.h"
#include "engine/core/time.h"
#include "flow/game_controller_scene.h"
#include "flow/qnt_demo.h"
#include "services/save/qnt_save_system.h"
#include "services/save/save_data.h"

namespace hunt::test_scene {
namespace {

using engine::LogLevel;

// Fixture for progress, results and rewards. Reports go through the facade as in play, and the
// tests then read the widgets, the save data and the log. Much of it relies on timing: a win shows
// its panel after two seconds and a loss after one.
class GameControllerOutcomeTest : public GameControllerTest {
 protected:
  // Level 1 without a countdown, so the time left is whatever the test sets.
  QNT_GameController* BuildUntimed(const std::function<void(QNT_GameController&)>& tweak = {}) {
    return Build([&](QNT_GameController& gc) {
      gc.Levels[0].EnableTimer = false;
      if (tweak) tweak(gc);
    });
  }
  void Win() {
    for (int i = 0; i < kObjectives; ++i) Facade().ObjectiveComplete();
  }
};

TEST_F(GameControllerOutcomeTest, ObjectivesAdvanceInOrderAndTheLastOneWins) {
  // A third objective gives the level a middle step, which is neither the first report nor the
  // winning one.
  auto* controller = BuildUntimed([this](QNT_GameController& gc) { AddObjective(gc, 1); });
  auto& markers = levels[1].markers;

  // One report fires the event of the current objective, hides its marker and shows the next. With
  // three objectives, two remain, and the marker count goes to 2 because the second one is now on
  // show.
  Facade().ObjectiveComplete();
  EXPECT_EQ(fired[1][0], 1);
  EXPECT_EQ(fired[1][1], 0);
  EXPECT_FALSE(Shown(markers[0]));
  EXPECT_TRUE(Shown(markers[1]));
  EXPECT_EQ(widgets.objectiveText->text, "Level1 task 2");
  EXPECT_EQ(controller->RemainingObjectives, 2);
  EXPECT_EQ(controller->ObjectiveMarkerCount, 2);

  Facade().ObjectiveComplete();
  EXPECT_EQ(widgets.objectiveText->text, "Level1 task 3");
  EXPECT_TRUE(Shown(markers[2]));
  // Longer than the two seconds after which a win would show its panel.
  RunFor(3);
  EXPECT_FALSE(Shown(widgets.levelComplete));  // progress is not a result

  Facade().ObjectiveComplete();
  // Each event has fired exactly once; a report that fired an earlier objective again would give a
  // 2.
  EXPECT_EQ((std::vector<int>{fired[1][0], fired[1][1], fired[1][2]}), (std::vector<int>{1, 1, 1}));
  for (auto& marker : markers) EXPECT_FALSE(Shown(marker));
  EXPECT_EQ(controller->CompletedObjectives, 3);
  EXPECT_EQ(controller->RemainingObjectives, 0);
  RunFor(2.1);
  EXPECT_TRUE(Shown(widgets.levelComplete));
}

// One reward table and what it must pay. labels holds one text per reward entry, while coinsGained
// sums only those paid in coins.
struct RewardCase {
  const char* name;
  int timeLeft;  // of 120 seconds
  std::vector<RewardData> rewards;
  std::vector<std::string> labels;
  int coinsGained;
  float percent;
};

TEST_F(GameControllerOutcomeTest, RewardsFollowTheShareOfTimeLeft) {
  // A bracket holds the lowest percentage, the highest and the amount, both ends included. 30 of
  // 120 seconds is 25 percent, which fits 0 to 30 and 20 to 60, so the later one pays 200. In the
  // second case the first entry finds nothing and pays 0, the next pays 70, and the last finds
  // nothing and repeats 70, making 140. 120 seconds is 100 percent, which 0 to 99 misses. 59
  // seconds is 49.17 percent, matched as 49 and so paying 11, while TimePerct keeps the fraction.
  const RewardCase cases[] = {
      {"later matching bracket wins", 30, {{CurrencyTypes::Coins, {{0, 30, 100}, {20, 60, 200}}}}, {"200"}, 200, 25},
      {"no match repeats the amount found before",
       30,
       {{CurrencyTypes::Coins, {{50, 100, 500}}},
        {CurrencyTypes::Coins, {{0, 30, 70}}},
        {CurrencyTypes::Coins, {{90, 100, 9}}}},
       {"0", "70", "70"},
       140,
       25},
      {"other currency is shown, not stored",
       60,
       {{CurrencyTypes::Coins, {{0, 100, 100}}}, {CurrencyTypes::Other, {{0, 100, 40}}}},
       {"100", "40"},
       100,
       50},
      {"countdown never ran", 120, {{CurrencyTypes::Coins, {{0, 99, 1}, {100, 100, 300}}}}, {"300"}, 300, 100},
      {"percentage truncated", 59, {{CurrencyTypes::Coins, {{49, 49, 11}, {50, 50, 22}}}}, {"11"}, 11, 49.166668f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    NewRun();
    logs.clear();
    auto* controller = BuildUntimed([&](QNT_GameController& gc) { gc.Levels[0].LevelRewards = c.rewards; });
    // Starting from 1000 shows that rewards are added to the balance and do not replace it.
    SaveData::Instance()->Coins = 1000;
    // Must be set before the win, because the last objective works out the rewards at once. No
    // frame runs between the win and the checks below.
    controller->LevelTime = c.timeLeft;
    Win();
    for (size_t i = 0; i < c.labels.size(); ++i) EXPECT_EQ(widgets.rewardsText[i]->text, c.labels[i]) << "label " << i;
    EXPECT_EQ(SaveData::Instance()->Coins, 1000 + c.coinsGained);
    EXPECT_FLOAT_EQ(controller->TimePerct, c.percent);
    for (size_t i = 0; i < c.labels.size(); ++i) {
      std::string line =
          "Reward # " + std::to_string(i) + "-> " + c.labels[i] + " " + std::string(EnumName(c.rewards[i].RewardType));
      EXPECT_TRUE(Logged(LogLevel::Info, line)) << line;
    }
  }
}

TEST_F(GameControllerOutcomeTest, WinIsSavedAndPaidOnceHoweverOftenItIsReported) {
  BuildUntimed();
  Win();
  EXPECT_EQ(SaveData::Instance()->Coins, 100);
  Facade().ObjectiveComplete();  // a late report after the win
  EXPECT_EQ(SaveData::Instance()->Coins, 100);
  // Runs through the whole result sequence, which must not pay a second time.
  RunFor(4);

  // An empty instance takes the place of the one in memory, so the 100 coins found after loading
  // can only come from the saved progress.
  SaveData::SetInstance(std::make_unique<SaveData>());
  QNT_SaveSystem::LoadProgress();
  EXPECT_EQ(SaveData::Instance()->Coins, 100);
}

// A level, the number of playable levels, and whether winning that level completes the game.
struct PanelCase {
  int level;
  int playable;
  bool gameComplete;
};

TEST_F(GameControllerOutcomeTest, ResultSequenceShowsTheWinPanelThenRewardsThenSlowsTheGame) {
  // Level 2 of 2 is the last one and shows the game complete panel instead of the level complete
  // one. Level 3 of 10 does not, although the scene itself has no level 4: the PlayableLevels
  // setting decides.
  const PanelCase cases[] = {{2, 2, true}, {1, 2, false}, {3, 10, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    NewRun();
    engine::Resources::SetOverride("Varnel/Quennet/QNTSettings", {{"PlayableLevels", c.playable}});
    Facade().SessionStartScene = Scenes::LevelSelection;
    Facade().CurrentLevel = c.level;
    auto* controller = Build();
    Frame();
    Win();
    // The countdown stops with the win itself, before any further frame, so the time left cannot
    // change during the sequence.
    EXPECT_FALSE(controller->IsInvoking("GameTimer"));
    // The checks bracket each step of the sequence: nothing at 1.9 seconds, the win panel at 2.1,
    // the rewards at 3.1, and the slowdown by 3.6. Up to the rewards the game runs at full speed.
    RunFor(1.9);
    EXPECT_FALSE(Shown(widgets.levelComplete) || Shown(widgets.gameComplete));
    RunFor(0.2);
    EXPECT_EQ(Shown(widgets.gameComplete), c.gameComplete);
    EXPECT_EQ(Shown(widgets.levelComplete), !c.gameComplete);
    EXPECT_FALSE(Shown(widgets.rewardsPanel));
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    RunFor(1);
    EXPECT_TRUE(Shown(widgets.rewardsPanel));
    RunFor(0.5);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.01f);
    EXPECT_FALSE(Shown(widgets.levelFailed));
  }
}

struct ReasonCase {
  int index;
  bool enableReason;
  const char* shownText;  // null: no reason panel
  bool reported;
};

TEST_F(GameControllerOutcomeTest, LossShowsItsReasonWhenThereIsOne) {
  // Index 1 has a text. 5 and -1 lie beyond either end of the list and are logged as errors. With
  // EnableReason off, index 0 shows no panel although it has a text, and nothing is logged.
  const ReasonCase cases[] = {
      {1, true, "You shot a protected animal", false},
      {5, true, nullptr, true},
      {-1, true, nullptr, true},
      {0, false, nullptr, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.index);
    NewRun();
    logs.clear();
    BuildUntimed([&](QNT_GameController& gc) { gc.EnableReason = c.enableReason; });
    Facade().GameLoose(c.index);
    // The reason appears with the loss itself, before the delay of the failed panel.
    EXPECT_EQ(Shown(widgets.reasonPanel), c.shownText != nullptr);
    if (c.shownText) {
      EXPECT_EQ(widgets.reasonText->text, c.shownText);
    }
    EXPECT_EQ(Logged(LogLevel::Error, "Game over reason for index " + std::to_string(c.index) + " does not exist !"),
              c.reported);
    // Just past the one-second delay of the failed panel.
    RunFor(1.1);
    EXPECT_TRUE(Shown(widgets.levelFailed));  // the loss goes on
  }
}

TEST_F(GameControllerOutcomeTest, ObjectiveReportedAfterALossRunsTheLossPathAgain) {
  auto* controller = BuildUntimed();
  Facade().GameLoose(1);
  EXPECT_EQ(fired[1][0], 1);  // the loss counts the current objective too
  RunFor(3);
  ASSERT_TRUE(Shown(widgets.levelFailed));
  // Both panels are hidden by hand, so finding them shown again proves that the loss path ran a
  // second time.
  widgets.levelFailed->SetActive(false);
  widgets.reasonPanel->SetActive(false);

  Facade().ObjectiveComplete();
  EXPECT_EQ(fired[1][1], 1);
  // Both objectives of the level are now counted, one by the loss and one by the report, and still
  // the level does not turn into a win.
  EXPECT_EQ(controller->CompletedObjectives, 2);
  EXPECT_TRUE(Shown(widgets.reasonPanel));
  EXPECT_EQ(widgets.reasonText->text, "Time is up");  // the facade reports objectives with reason 0
  EXPECT_EQ(controller->ObjectiveMarkerCount, 1);     // no further objective is shown
  RunFor(115);  // the first sequence left the game slowed to 0.01: GameLooseDelay takes 100 s
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.01f);
  EXPECT_TRUE(Shown(widgets.levelFailed));
  EXPECT_FALSE(Shown(widgets.levelComplete));
}

// Each case resumes play by a different route while the loss delay is running. A resume that put
// the game back into its playing state would let the objectives reported later win the level, pay
// coins and save.
TEST_F(GameControllerOutcomeTest, ALostLevelStaysLostThroughPauseAndResumeAndLaterReports) {
  struct Case {
    const char* name;
    std::function<void(QNT_GameController&)> pause_and_resume;
  };
  const Case cases[] = {
      {"pause screen",
       [](QNT_GameController& gc) {
         gc.PauseGame();
         gc.ResumeGame();
       }},
      {"settings panel",
       [](QNT_GameController& gc) {
         gc.OpenSettings();
         QNT_GameSettings::Instance()->CloseSettings();
       }},
      {"level brief", [](QNT_GameController& gc) { gc.HideLevelBrief(); }},
      {"facade timer",
       [this](QNT_GameController&) {
         Facade().PauseTimer();
         Facade().ResumeTimer();
       }},
      {"demo buttons",
       [](QNT_GameController& gc) {
         auto* demo = gc.gameObject().AddComponent<QNT_Demo>();
         demo->PauseTimer();
         demo->ResumeTimer();
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    NewRun();
    // The settings component is needed by the settings panel case, which closes the panel through
    // its instance. The other cases simply carry it along.
    auto* controller =
        BuildUntimed([](QNT_GameController&) { GameObject::Create("GameSettings")->AddComponent<QNT_GameSettings>(); });
    Facade().GameLoose(1);
    RunFor(0.5);  // inside the loss delay
    c.pause_and_resume(*controller);
    // Checked right after the resume, before a frame could set the state again.
    EXPECT_EQ(Facade().CurrentGameState, GameState::GameLoose);
    RunFor(3);
    EXPECT_TRUE(Shown(widgets.levelFailed));
    EXPECT_FALSE(Shown(widgets.rewardsPanel));

    // Every objective reported after the loss: still a loss, nothing paid or saved as a win.
    for (int i = 0; i < kObjectives; ++i) Facade().ObjectiveComplete();
    EXPECT_EQ(Facade().CurrentGameState, GameState::GameLoose);
    // Rewards are paid in the same call as a win, so a wrong payment would already show here.
    EXPECT_EQ(SaveData::Instance()->Coins, 0);
    RunFor(5);
    EXPECT_FALSE(Shown(widgets.levelComplete));
    EXPECT_FALSE(Shown(widgets.rewardsPanel));
    // Loads the stored progress into an empty instance, which shows that no win was saved either.
    SaveData::SetInstance(std::make_unique<SaveData>());
    QNT_SaveSystem::LoadProgress();
    EXPECT_EQ(SaveData::Instance()->Coins, 0);
  }
}

TEST_F(GameControllerOutcomeTest, AWonLevelIgnoresALaterLoss) {
  BuildUntimed();
  Win();
  // Reported in the same frame as the win, before the win panel is up, so the loss has every
  // chance to take over.
  Facade().GameLoose(1);
  EXPECT_NE(Facade().CurrentGameState, GameState::GameLoose);
  EXPECT_FALSE(Shown(widgets.reasonPanel));
  RunFor(4);
  EXPECT_TRUE(Shown(widgets.levelComplete));
  EXPECT_TRUE(Shown(widgets.rewardsPanel));
  EXPECT_FALSE(Shown(widgets.levelFailed));
  // The reward of the win is kept, and paid once.
  EXPECT_EQ(SaveData::Instance()->Coins, 100);
}

TEST_F(GameControllerOutcomeTest, AReportForALevelThatWasNotSetUpCountsNothing) {
  // The levels set up are 1 to 3, so these lie just below, just above and far above the range.
  for (int level : {0, 4, 99}) {
    SCOPED_TRACE(level);
    NewRun();
    Facade().SessionStartScene = Scenes::LevelSelection;
    Facade().CurrentLevel = level;
    // With a count of 1, a single report would bring it to zero and look like a win.
    Facade().Objectives = 1;  // left over from the level played before
    auto* controller = Build();
    Frame();
    Facade().ObjectiveComplete();
    // Long enough for a win to show both its panel and its rewards.
    RunFor(4);
    EXPECT_EQ(controller->CompletedObjectives, 0);
    EXPECT_FALSE(Shown(widgets.levelComplete));
    EXPECT_FALSE(Shown(widgets.gameComplete));
    EXPECT_FALSE(Shown(widgets.rewardsPanel));
    // A loss still ends such a level.
    Facade().GameLoose(0);
    RunFor(2.1);
    EXPECT_TRUE(Shown(widgets.levelFailed));
  }
}

// A lost survival run goes through both panels: failed after one second, level complete after two,
// rewards after three and the slowdown soon after. Level mode stops at the failed panel.
TEST_F(GameControllerOutcomeTest, SurvivalRunEndsOnTheLevelCompletePanelAfterALoss) {
  Facade().SessionStartScene = Scenes::MainMenu;
  Facade().CurrentGameMode = GameMode::SurvivalMode;
  // The rewards panel at the end depends on this switch of the survival level.
  Build([](QNT_GameController& gc) { gc.SurvivalLevel.EnableRewards = true; });
  Facade().GameLoose(1);
  EXPECT_FALSE(Shown(widgets.reasonPanel));  // survival shows no reason
  RunFor(1.1);
  EXPECT_TRUE(Shown(widgets.levelFailed));
  RunFor(1);
  EXPECT_TRUE(Shown(widgets.levelComplete));
  EXPECT_FALSE(Shown(widgets.gameComplete));
  EXPECT_FALSE(Shown(widgets.rewardsPanel));
  RunFor(1);
  EXPECT_TRUE(Shown(widgets.rewardsPanel));
  RunFor(0.5);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.01f);
}

// An empty reward list must cost only the payment. The error names the level in level mode and the
// survival level otherwise, and the sequence still reaches its panel.
TEST_F(GameControllerOutcomeTest, MissingRewardsAreReportedAndTheWinGoesOn) {
  struct Case {
    GameMode mode;
    const char* message;
  };
  const Case cases[] = {
      {GameMode::LevelMode, "No rewards have been defined in the inspector for Level: 1 !"},
      {GameMode::SurvivalMode, "No rewards have been defined in the inspector for Survival Level !"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(EnumName(c.mode));
    NewRun();
    logs.clear();
    Facade().SessionStartScene = Scenes::MainMenu;
    Facade().CurrentGameMode = c.mode;
    // Empties the lists of both modes, so one build serves either case. Survival also needs its
    // rewards switched on, so that the list is looked at, and its own timer switched off.
    BuildUntimed([](QNT_GameController& gc) {
      gc.Levels[0].LevelRewards.clear();
      gc.SurvivalLevel.LevelRewards.clear();
      gc.SurvivalLevel.EnableRewards = true;
      gc.SurvivalLevel.EnableTimer = false;
    });
    Win();
    // Logged during the win call itself, like the payment it replaces.
    EXPECT_TRUE(Logged(LogLevel::Error, c.message));
    EXPECT_EQ(SaveData::Instance()->Coins, 0);
    RunFor(2.1);
    EXPECT_TRUE(Shown(widgets.levelComplete));
  }
}

}  // namespace
}  // namespace hunt::test_scene
