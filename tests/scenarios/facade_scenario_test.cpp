// The development build's test buttons drive the facade as gameplay scripts do.

#include <gtest/gtest.h>

#include "scenarios/harness.h"

namespace scenario_test {
namespace {

TEST(FacadeScenario, DemoButtonsReachTheGameplayController) {
  TempFolder data;
  auto run = RunGame(data,
                     {{"seconds", 2},
                      {"start_scene", "GamePlay"},
                      {"facade", {{"Objectives", 2}}},
                      {"steps",
                       {{{"at", 0.1}, {"click", "TaskComplete"}},
                        {{"at", 0.2}, {"click", "TaskComplete"}},
                        {{"at", 0.3}, {"click", "TaskComplete"}},
                        {{"at", 0.4}, {"click", "GameLoose"}},
                        {{"at", 0.5}, {"click", "GameLoose"}},
                        {{"at", 0.6}, {"click", "OpenStore"}},
                        {{"at", 0.7}, {"probe", "GameController"}}}}},
                     {"--editor"});
  ASSERT_EQ(run.exit_status, 0) << run.stderr_text;
  for (auto& click : run.Events("click")) EXPECT_EQ(click["result"], "ok") << click.dump();
  auto probe = run.Events("probe").at(0);
  // Three objective reports (2 → 1 → 0 → 0) and one loss; the second loss only warns.
  EXPECT_EQ(probe["components"]["QNT_GameController"]["StatusChecks"], 4);
  EXPECT_EQ(probe["components"]["QNT_GameController"]["LastReasonIndex"], 0);
  EXPECT_TRUE(run.HasLog("warning", "Game loose is being called multiple times !"));
  EXPECT_TRUE(run.HasLog("warning", "StoreManager Instace not found !"));
}

TEST(FacadeScenario, DemoButtonsAreHiddenOutsideTheEditorBuild) {
  TempFolder data;
  auto run = RunGame(data, {{"seconds", 1},
                            {"start_scene", "GamePlay"},
                            {"steps", {{{"at", 0.1}, {"click", "TaskComplete"}}, {{"at", 0.2}, {"click", "Nothing"}}}}});
  ASSERT_EQ(run.exit_status, 0);
  auto clicks = run.Events("click");
  ASSERT_EQ(clicks.size(), 2u);
  EXPECT_EQ(clicks[0]["result"], "inactive");
  EXPECT_EQ(clicks[1]["result"], "not_found");
}

}  // namespace
}  // namespace scenario_test
