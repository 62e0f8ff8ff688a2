// The menu screens played as a player would, from the splash to the hunt and back, with what each
// step hands on through the facade.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scenarios/menu_scenario.h"

namespace scenario_test {
namespace {

using test_support::CallsInOrder;

// One run makes the whole journey, with presses starting at 8 s when the menu takes taps.
// MainMenu, LevelSelection and PlayerSelection are each probed twice, before and after a press, so
// the checks below can compare what the press changed.
TEST(MenuFlowScenario, FromTheSplashThroughEveryScreenToTheChosenLevelAndHunter) {
  TempFolder data;
  double t = kMenuShown;
  auto run = RunGame(data, {{"seconds", 30},
                            {"save", {{"Level", 2}}},
                            {"steps",
                             {AnswerReminderPrompt(), Step(t, "probe", "MainMenu"),
                              Step(t + 0.1, "click", "PlayLevelsMode"), Step(t + 0.1, "probe", "MainMenu"),
                              Step(t + 2, "probe", "LevelSelection"), Step(t + 2.1, "click", "Canvas/LevelsPanel/2"),
                              Step(t + 2.2, "probe", "LevelSelection"), Step(t + 2.2, "probe", "InfoText"),
                              Step(t + 2.3, "click", "NextButton"), Step(t + 4, "probe", "PlayerSelection"),
                              Step(t + 4.1, "click", "NextPlayer"), Step(t + 4.2, "click", "PlayLevel"),
                              Step(t + 4.2, "probe", "PlayerSelection"), Step(t + 16, "probe", "GameController")}}});
  ASSERT_EQ(run.exit_status, 0) << run.stderr_text;
  ExpectEveryClickOk(run);
  EXPECT_EQ((std::vector<std::string>{"SplashScreen", "MainMenu", "LevelSelection", "PlayerSelection", "LoadingScreen",
                                      "GamePlay"}),
            run.Scenes());

  // The last argument picks among the probes of one path in trace order: 0 is the one at 8.0 s, 1
  // the one taken with the press at 8.1 s. Plain auto copies the component, which matters because
  // ProbedComponent returns a reference into a static list that its next call replaces.
  auto menu_before = ProbedComponent(run, "MainMenu", "QNT_MainMenu", 0);
  EXPECT_FALSE(menu_before["StartLoadNextScene"]);
  EXPECT_EQ(menu_before["Facade"]["CurrentLevel"], 2);  // the saved level, set when the menu starts
  auto menu_after = ProbedComponent(run, "MainMenu", "QNT_MainMenu", 1);
  EXPECT_TRUE(menu_after["StartLoadNextScene"]);
  // The screen being left writes its own name here. The same field reads LevelSelection on the
  // hunter screen and PlayerSelection once PlayLevel is pressed.
  EXPECT_EQ(menu_after["Facade"]["SessionStartScene"], "MainMenu");
  EXPECT_EQ(menu_after["Facade"]["CurrentGameMode"], "LevelMode");

  // Opened on the highest unlocked level, then level 2 was picked with its description.
  auto levels = ProbedComponent(run, "LevelSelection", "QNT_LevelSelection", 0);
  EXPECT_EQ(levels["Facade"]["CurrentLevel"], 2);
  EXPECT_EQ(levels["LevelButtons"].size(), 6u);
  // With a start position of 0, rfind can match at the very beginning alone, so this is a "starts
  // with" check and the rest of the description may change freely.
  EXPECT_EQ(ProbedComponent(run, "InfoText", "Text")["text"].get<std::string>().rfind("Crow Fields", 0), 0u);

  auto hunters = ProbedComponent(run, "PlayerSelection", "QNT_PlayerSelection", 0);
  EXPECT_EQ(hunters["Facade"]["SessionStartScene"], "LevelSelection");
  EXPECT_EQ(hunters["currentPlayer"], 0);
  auto chosen = ProbedComponent(run, "PlayerSelection", "QNT_PlayerSelection", 1);
  // The screen's currentPlayer counts from 0 while the facade counts from 1: it opens at 0, one
  // NextPlayer press moves to the second hunter, and PlayLevel hands on 2, which the hunt turns up
  // as Players/Hunter2.
  EXPECT_EQ(chosen["Facade"]["CurrentPlayer"], 2);
  EXPECT_EQ(chosen["Facade"]["SessionStartScene"], "PlayerSelection");
  // LoadingScreen is the scene that opens next, yet the facade already names GamePlay, the scene
  // that follows it.
  EXPECT_EQ(chosen["Facade"]["NextSceneToLoad"], "GamePlay");

  // Probed at 24 s, almost 12 s after PlayLevel, to leave time for the loading screen. These
  // values show that the picks outlived the scene changes.
  auto controller = ProbedComponent(run, "GameController", "QNT_GameController");
  EXPECT_EQ(controller["currentLevel"], 2);
  EXPECT_EQ(controller["currentPlayer"], 2);
  EXPECT_EQ(controller["MainPlayer"], "Players/Hunter2");

  // The order matters around the scene change: the menu's cross-promotion icon and video are
  // hidden after its SceneLoadEvent and before the level selection shows its own ads.
  EXPECT_TRUE(CallsInOrder(
      CallsOf(run), {"ad ShowAds MainMenu", "ad ShowBanner MainMenu", "ad ShowCrosspromoIcon", "ad ShowCrosspromoVideo",
                     "ad SceneLoadEvent MainMenu", "ad HideCrosspromoIcon", "ad HideCrosspromoVideo",
                     "ad ShowAds LevelSelection", "ad SceneLoadEvent LevelSelection", "ad ShowAds PlayerSelection",
                     "ad SceneLoadEvent PlayerSelection", "ad ShowAds LoadingScreen"}));
}

// Both Back presses are paired with a forward press at the same moment, at 9.5 s and 14 s. Other
// presses are 1.5 s apart so that the new screen has faded in before it is tapped.
TEST(MenuFlowScenario, BackButtonsReturnOneScreenAtATime) {
  TempFolder data;
  double t = kMenuShown;
  auto run = RunGame(data, {{"seconds", t + 9},
                            {"steps",
                             {AnswerReminderPrompt(), Step(t, "click", "PlayLevelsMode"),
                              Step(t + 1.5, "click", "BackButton"), Step(t + 1.5, "click", "NextButton"),
                              Step(t + 3, "click", "PlayLevelsMode"), Step(t + 4.5, "click", "NextButton"),
                              Step(t + 6, "click", "BackButton"), Step(t + 6, "click", "PlayLevel")}}});
  ASSERT_EQ(run.exit_status, 0) << run.stderr_text;
  // The ignored forward presses must report ok as well, since the buttons do take the tap. The
  // scene list is therefore what proves they had no effect: had NextButton won at 9.5 s,
  // PlayerSelection would come straight after the first LevelSelection.
  ExpectEveryClickOk(run);
  // The second press in the same frame as a back press starts nothing.
  EXPECT_EQ((std::vector<std::string>{"SplashScreen", "MainMenu", "LevelSelection", "MainMenu", "LevelSelection",
                                      "PlayerSelection", "LevelSelection"}),
            run.Scenes());
}

TEST(MenuFlowScenario, SurvivalStartsFromTheMainMenuAndItsBackLeadsToTheMenu) {
  TempFolder data;
  double t = kMenuShown;
  // The briefing is switched off because no step here deals with one, and the timer is expected to
  // be running 3 s after the press.
  auto run =
      RunGame(data, {{"seconds", t + 5},
                     {"resources", {{"Content/GamePlay/Controller", {{"EnableSurvivalBriefing", false}}}}},
                     {"steps",
                      {AnswerReminderPrompt(), Step(t, "click", "PlaySurvivalMode"), Step(t, "probe", "MainMenu"),
                       Step(t + 3, "probe", "ObjectivePanel"), Step(t + 3, "probe", "GameController")}}});
  ASSERT_EQ(run.exit_status, 0) << run.stderr_text;
  ExpectEveryClickOk(run);
  // Survival goes straight from the menu to the hunt, with no level, hunter or loading screen
  // between.
  EXPECT_EQ((std::vector<std::string>{"SplashScreen", "MainMenu", "GamePlay"}), run.Scenes());
  auto facade = ProbedComponent(run, "MainMenu", "QNT_MainMenu")["Facade"];
  EXPECT_EQ(facade["CurrentGameMode"], "SurvivalMode");
  EXPECT_EQ(facade["SessionStartScene"], "MainMenu");
  // Survival has no objective line.
  EXPECT_FALSE(ProbesOf(run, "ObjectivePanel").at(0)["active"]);
  EXPECT_TRUE(ProbedComponent(run, "GameController", "QNT_GameController")["timerRunning"]);

  // A second folder keeps the first run's saved data out of this one. Starting on the hunter
  // screen with the mode preset isolates the Back rule: in survival it leads to MainMenu, while in
  // level mode the same button leads to LevelSelection.
  TempFolder second;
  auto back = RunGame(second, {{"seconds", 3},
                               {"start_scene", "PlayerSelection"},
                               {"facade", {{"CurrentGameMode", "SurvivalMode"}}},
                               {"steps", {Step(0.5, "click", "BackButton")}}});
  ASSERT_EQ(back.exit_status, 0) << back.stderr_text;
  EXPECT_EQ((std::vector<std::string>{"PlayerSelection", "MainMenu"}), back.Scenes());
}

// Each panel is probed 0.1 s after its button is pressed and closed before the next one opens, so
// neither can cover the other's buttons.
TEST(MenuFlowScenario, TheMenusSettingsAndStoreOpenOverItWithoutStoppingTime) {
  TempFolder data;
  double t = kMenuShown;
  auto run = RunGame(data, {{"seconds", t + 2},
                            {"steps",
                             {AnswerReminderPrompt(), Step(t, "click", "OpenSettingsScreen"),
                              Step(t + 0.1, "probe", "SettingsPanel"), Step(t + 0.2, "click", "DiscardSettings"),
                              Step(t + 0.3, "click", "OpenGameStore"), Step(t + 0.4, "probe", "StorePanel"),
                              Step(t + 0.5, "click", "CloseStore"), Step(t + 0.6, "probe", "MainMenu")}}});
  ASSERT_EQ(run.exit_status, 0) << run.stderr_text;
  ExpectEveryClickOk(run);
  EXPECT_TRUE(ProbesOf(run, "SettingsPanel").at(0)["active"]);
  EXPECT_TRUE(ProbesOf(run, "StorePanel").at(0)["active"]);
  EXPECT_TRUE(run.Events("timescale").empty());
  // This flag turns true when PlayLevelsMode is pressed; opening and closing panels must leave it
  // false, or the menu would be on its way to another scene.
  EXPECT_FALSE(ProbedComponent(run, "MainMenu", "QNT_MainMenu")["StartLoadNextScene"]);
  EXPECT_EQ((std::vector<std::string>{"SplashScreen", "MainMenu"}), run.Scenes());
}

}  // namespace
}  // namespace scenario_test
