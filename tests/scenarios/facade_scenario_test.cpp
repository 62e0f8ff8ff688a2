// The development build's test buttons drive the facade as gameplay scripts do.

#include <gtest/gtest.h>

#include "scenarios/harness.h"

namespace scenario_test {
namespace {

// Clicks the test buttons in a run with --editor and reads the effect from probes, click results
// and logged warnings. The timer is paused at 0.1 s and its text is read at 0.2 s and 1.5 s, far
// enough apart for a running timer to show a different text.
TEST(FacadeScenario, DemoButtonsReachTheGameplayController) {
  TempFolder data;
  auto run = RunGame(data,
                     {{"seconds", 2},
                      {"start_scene", "GamePlay"},
                      {"resources", {{"Content/GamePlay/Controller", {{"EnableBriefing", false}}}}},
                      {"steps",
                       {{{"at", 0.1}, {"click", "PauseTimer"}},
                        {{"at", 0.2}, {"probe", "TimerText"}},
                        {{"at", 1.5}, {"probe", "TimerText"}},
                        {{"at", 1.6}, {"click", "GameLoose"}},
                        {{"at", 1.7}, {"click", "GameLoose"}},
                        {{"at", 1.8}, {"click", "OpenStore"}},
                        {{"at", 1.9}, {"probe", "GameController"}}}}},
                     {"--editor"});
  ASSERT_EQ(run.exit_status, 0) << run.stderr_text;
  // Both GameLoose clicks must land. The repeat is turned down by the controller with a warning,
  // not by the button.
  for (auto& click : run.Events("click")) EXPECT_EQ(click["result"], "ok") << click.dump();
  auto probes = run.Events("probe");
  ASSERT_EQ(probes.size(), 3u);
  // A paused timer does not tick.
  EXPECT_EQ(probes[0]["components"]["Text"]["text"], probes[1]["components"]["Text"]["text"]);
  // The first loss counted the objective in play; the second only warns.
  EXPECT_EQ(probes[2]["components"]["QNT_GameController"]["CompletedObjectives"], 1);
  EXPECT_TRUE(run.HasLog("warning", "Game loose is being called multiple times !"));
  EXPECT_TRUE(run.HasLog("warning", "StoreManager Instace not found !"));
}

// The store button is used because its listener logs a warning at once, which gives the trace a
// line to compare with the click's own.
TEST(FacadeScenario, TapIsTracedBeforeWhatItsListenersDo) {
  TempFolder data;
  auto run = RunGame(data,
                     {{"seconds", 1},
                      {"start_scene", "GamePlay"},
                      {"resources", {{"Content/GamePlay/Controller", {{"EnableBriefing", false}}}}},
                      {"steps", {{{"at", 0.5}, {"click", "OpenStore"}}}}},
                     {"--editor"});
  ASSERT_EQ(run.exit_status, 0) << run.stderr_text;
  // The trace's size stands for "not found yet", since no event can have that index.
  size_t click = run.trace.size(), warning = run.trace.size();
  for (size_t i = 0; i < run.trace.size(); ++i) {
    const Json& event = run.trace[i];
    // Only the first click is kept, whereas the warning's index moves on to the last match.
    if (event["ev"] == "click" && click == run.trace.size()) click = i;
    if (event["ev"] == "log" && event.value("text", "").find("StoreManager Instace not found !") != std::string::npos) {
      warning = i;
    }
  }
  ASSERT_LT(warning, run.trace.size());
  EXPECT_EQ(run.trace[click]["result"], "ok");
  EXPECT_LT(click, warning);
  // Sharing a frame number shows that the listener ran within the click's frame, so the order is
  // not just that of two separate frames.
  EXPECT_EQ(run.trace[click]["f"], run.trace[warning]["f"]);
}

// This run goes without --editor. The two results differ on purpose: "inactive" means the button
// is in the scene but hidden, while "not_found" is what a name that does not exist gives.
TEST(FacadeScenario, DemoButtonsAreHiddenOutsideTheEditorBuild) {
  TempFolder data;
  auto run =
      RunGame(data, {{"seconds", 1},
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
