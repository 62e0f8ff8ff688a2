// Menu content and services that are not as they should be: the screens say so and carry on.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scenarios/menu_scenario.h"

namespace scenario_test {
namespace {

// The override supplies one LevelInfo entry for a screen of six level buttons. The press at 0.5 s
// picks level 1, the one level that entry could describe, and the label is probed 0.1 s later, so
// an empty text shows that a wrong count drops the descriptions altogether and not just the
// missing ones.
TEST(MenuFailuresScenario, TooFewLevelDescriptionsWarnOnEverySelectionAndShowNone) {
  TempFolder data;
  auto run = RunGame(data, {{"seconds", 2},
                            {"start_scene", "LevelSelection"},
                            {"resources", {{"Content/LevelSelection/LevelSelection", {{"LevelInfo", {"only one"}}}}}},
                            {"steps", {Step(0.5, "click", "Canvas/LevelsPanel/1"), Step(0.6, "probe", "InfoText")}}});
  ASSERT_EQ(run.exit_status, 0) << run.stderr_text;
  int warnings = 0;
  for (auto& log : run.Events("log")) {
    // Each comparison adds 1 when the message occurs in the log line and 0 when it does not, so
    // the sum counts matching lines.
    warnings += log["text"].get<std::string>().find(
                    "LevelInfo text string must be equal to the number of levels "
                    "defined.") != std::string::npos;
  }
  // Six buttons set up, the final selection, and the press.
  EXPECT_EQ(warnings, 8);
  EXPECT_EQ(ProbedComponent(run, "InfoText", "Text")["text"], "");
}

// The first error belongs to the hunter shown when the screen opens; the second needs the
// NextPlayer press, which shows that the check runs again when the page turns. The messages and
// object paths must agree letter for letter with the game's own.
TEST(MenuFailuresScenario, MismatchedAttributeBarsAreReportedAndLeftEmpty) {
  TempFolder data;
  auto run = RunGame(
      data,
      {{"seconds", 2},
       {"start_scene", "PlayerSelection"},
       {"resources", {{"Content/PlayerSelection/PlayerSelection", {{"AttributeNames", {"Accuracy", "Stamina"}}}}}},
       {"steps", {Step(0.5, "probe", "AtrributeFillBars0"), Step(0.5, "click", "NextPlayer")}}});
  ASSERT_EQ(run.exit_status, 0) << run.stderr_text;
  EXPECT_TRUE(run.HasLog("error", "Quanitity of UI attribute fillbars and Player # 1 atrributes do not match !"));
  EXPECT_TRUE(run.HasLog("error", "Quanitity of UI attribute fillbars and Player # 2 atrributes do not match !"));
  // The probe is listed ahead of the press at the same 0.5 s, so this is the first hunter's bar.
  EXPECT_EQ(ProbedComponent(run, "AtrributeFillBars0", "Image")["fillAmount"], 0.0);
  ExpectEveryClickOk(run);
}

// The presses wait until 5 s because the menu's panels need about 4.3 s to come into view.
// PlayLevelsMode at 5.5 s leaves 1.5 s for the scene change before the run ends.
TEST(MenuFailuresScenario, WithoutTheSplashTheMenuHasNoSoundOrStoreAndStillWorks) {
  TempFolder data;
  auto run = RunGame(data, {{"seconds", 7},
                            {"start_scene", "MainMenu"},
                            {"steps",
                             {Step(5, "click", "OpenGameStore"), Step(5.1, "click", "OpenSettingsScreen"),
                              Step(5.2, "click", "OpenExitScreen"), Step(5.3, "probe", "ExitScreen"),
                              Step(5.4, "click", "CloseExitScreen"), Step(5.5, "click", "PlayLevelsMode")}}});
  ASSERT_EQ(run.exit_status, 0) << run.stderr_text;
  // The store button counts as pressed even though no store opens; the log line checked next is
  // what tells the two apart.
  ExpectEveryClickOk(run);
  EXPECT_TRUE(run.HasLog("info", "QNT_StoreManager is not present in the scene or it is disabled: OpenGameStore()"));
  EXPECT_TRUE(ProbesOf(run, "ExitScreen").at(0)["active"]);
  EXPECT_TRUE(run.Events("sound").empty());
  EXPECT_EQ((std::vector<std::string>{"MainMenu", "LevelSelection"}), run.Scenes());
}

TEST(MenuFailuresScenario, BadMenuDataIsLoggedAndTheScreensKeepTheirDefaults) {
  TempFolder data;
  auto run = RunGame(
      data, {{"seconds", 2},
             {"start_scene", "PlayerSelection"},
             {"resources",
              {{"Content/PlayerSelection/PlayerSelection",
                {{"NextScene", "Nowhere"},
                 {"Hunters",
                  {{{"Name", "Hunter1"}, {"Attributes", {150, -5, 40}}, {"VirtualItemPrice", -1}}, "not a hunter"}}}}}},
             {"steps",
              {Step(0.5, "probe", "PlayerSelection"), Step(0.5, "probe", "AtrributeFillBars0"),
               Step(0.5, "probe", "AtrributeFillBars1")}}});
  ASSERT_EQ(run.exit_status, 0) << run.stderr_text;
  auto screen = ProbedComponent(run, "PlayerSelection", "QNT_PlayerSelection");
  // "Nowhere" is refused with a warning and the field keeps GamePlay, so one bad member does not
  // stop the rest of the block from being read.
  EXPECT_EQ(screen["NextScene"], "GamePlay");
  EXPECT_EQ(screen["PlayerCount"], 2);  // the bad entry keeps its place
  EXPECT_TRUE(run.HasLog("warning", "member \"NextScene\" is not"));
  EXPECT_TRUE(run.HasLog("error", "VirtualItemPrice -1 is outside"));
  // Ratings beyond the bar are held to it.
  EXPECT_EQ(ProbedComponent(run, "AtrributeFillBars0", "Image")["fillAmount"], 1.0);
  // The ratings are 150, -5 and 40: the first ends as a full bar of 1.0, the second is held at 0.0
  // here.
  EXPECT_EQ(ProbedComponent(run, "AtrributeFillBars1", "Image")["fillAmount"], 0.0);
}

}  // namespace
}  // namespace scenario_test
