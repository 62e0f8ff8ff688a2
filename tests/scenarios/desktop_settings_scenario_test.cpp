// The settings panel's controls and display page as a player uses it from the main menu: the
// choices kept in their own file, read again at the next start.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scenarios/menu_scenario.h"

namespace scenario_test {
namespace {

// Reads the state of the settings rows from a probe of GameSettings; index picks among the probes
// of that run. The test changes settings by clicks in one run, compares the saved file, then
// starts a second run on the same folder and reads the rows again.
Json Rows(const RunResult& run, size_t index) {
  return ProbedComponent(run, "GameSettings", "DesktopSettingsRows", index);
}

TEST(DesktopSettingsScenario, ThePagesChoicesAreSavedWithThePanelAndReadAtTheNextStart) {
  TempFolder data;
  auto first = RunGame(
      data,
      {{"seconds", 9},
       {"steps",
        {AnswerReminderPrompt(), Step(kMenuReady, "click", "OpenSettingsScreen"), Step(6.2, "click", "DesktopSettings"),
         Step(6.3, "slider", {{"path", "SensitivitySlider"}, {"value", 2.5}}), Step(6.4, "click", "InvertLookToggle"),
         Step(6.5, "dropdown", {{"path", "FrameRateDropdown"}, {"value", "144 fps"}}), Step(6.6, "click", "ClosePage"),
         Step(6.7, "click", "SaveSettings"), Step(7, "probe", "GameSettings")}}});
  ASSERT_EQ(first.exit_status, 0) << first.stderr_text;
  ExpectEveryClickOk(first);
  auto file = Json::parse(ReadFile(data.File("DesktopSettings.json")));
  // The whole file is compared, so the two settings the steps left alone must be written too. The
  // "144 fps" choice is stored as the number 144.
  EXPECT_EQ(file, Json({{"MouseSensitivity", 2.5},
                        {"InvertLook", true},
                        {"FieldOfView", 60.0},
                        {"Fullscreen", false},
                        {"FrameRateCap", 144}}));
  EXPECT_FALSE(Rows(first, 0)["open"]) << "the page closed";

  // This run clicks nothing, so the changed values can only have come from the folder the first
  // run left.
  auto second = RunGame(data, {{"seconds", 4}, {"steps", {Step(3, "probe", "GameSettings")}}});
  ASSERT_EQ(second.exit_status, 0) << second.stderr_text;
  auto rows = Rows(second, 0);
  EXPECT_EQ(rows["MouseSensitivity"], 2.5);
  EXPECT_EQ(rows["InvertLook"], true);
  EXPECT_EQ(rows["FrameRateCap"], 144);
}

}  // namespace
}  // namespace scenario_test
