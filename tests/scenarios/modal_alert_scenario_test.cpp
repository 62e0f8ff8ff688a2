// The first start's reminder dialog played as a player meets it: drawn over the main menu, it takes
// every tap until one of its buttons answers it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scenarios/menu_scenario.h"

namespace scenario_test {
namespace {

TEST(ModalAlertScenario, TheMenuBehindAnOpenDialogIsBlockedUntilItsButtonAnswersIt) {
  TempFolder data;
  double t = kMenuShown;
  auto run = RunGame(data, {{"seconds", t + 2},
                            {"steps",
                             {Step(t, "click", "OpenSettingsScreen"), Step(t, "probe", "AlertDialog"),
                              Step(t + 0.5, "alert", "Not Now"), Step(t + 0.5, "probe", "AlertDialog"),
                              Step(t + 1, "click", "OpenSettingsScreen"), Step(t + 1.1, "probe", "SettingsPanel")}}});
  ASSERT_EQ(run.exit_status, 0) << run.stderr_text;
  auto clicks = run.Events("click");
  ASSERT_EQ(clicks.size(), 2u);
  EXPECT_EQ(clicks[0]["result"], "blocked");
  EXPECT_EQ(clicks[1]["result"], "ok");
  auto dialogs = ProbesOf(run, "AlertDialog");
  ASSERT_EQ(dialogs.size(), 2u);
  EXPECT_TRUE(dialogs[0]["active"]) << "the dialog is drawn while it waits";
  EXPECT_FALSE(dialogs[1]["active"]) << "its button's answer takes it away in the same frame";
  EXPECT_TRUE(ProbesOf(run, "SettingsPanel").at(0)["active"]);
}

}  // namespace
}  // namespace scenario_test
