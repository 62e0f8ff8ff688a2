// Screenshots and the window where there is none: a headless run writes no PNG and says so, a
// file name a screenshot cannot have is refused with the scenario, and a run that asks for a
// window where none can open runs headless.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "scenarios/harness.h"

namespace scenario_test {
namespace {

TEST(ScreenshotScenario, AHeadlessRunWritesNoPngAndLogsOneLinePerStep) {
  TempFolder data;
  std::string file = data.File("shot.png");
  auto run = RunGame(data, {{"seconds", 1}, {"steps", {{{"at", 0.5}, {"screenshot", file}}}}},
                     {"--screenshot-at", "0.2", data.File("at.png")});
  ASSERT_EQ(run.exit_status, 0) << run.stderr_text;
  EXPECT_FALSE(std::filesystem::exists(file));
  EXPECT_FALSE(std::filesystem::exists(data.File("at.png")));
  EXPECT_TRUE(run.Events("screenshot").empty());
  EXPECT_TRUE(run.HasLog("info", "\"screenshot\" writes nothing in a headless run"));
  EXPECT_TRUE(run.HasLog("warning", "--screenshot-at: a headless run has no window"));
}

TEST(ScreenshotScenario, AFileNameWithAControlCharacterIsRefusedWithTheScenario) {
  for (std::string name : {std::string("shot\n.png"), std::string("shot\x1b[2J.png"), std::string()}) {
    TempFolder data;
    auto run = RunGame(data, {{"steps", {{{"at", 0}, {"screenshot", name}}}}});
    EXPECT_EQ(run.exit_status, 2) << testing::PrintToString(name);
    EXPECT_NE(run.stderr_text.find("screenshot"), std::string::npos) << run.stderr_text;
    EXPECT_TRUE(run.trace.empty());
  }
}

TEST(ScreenshotScenario, WithoutAWindowTheGameSaysSoAndRunsHeadless) {
  TempFolder data;
  // The test environment's dummy video driver has no OpenGL, like a machine without a display.
  auto run = RunGameArgs({"--data-dir", data.path(), "--seconds", "1", "--trace", "-"}, data.File("trace.jsonl"));
  ASSERT_EQ(run.exit_status, 0) << run.stderr_text;
  EXPECT_NE(run.stderr_text.find("no window can be opened here"), std::string::npos) << run.stderr_text;
  EXPECT_NE(run.stderr_text.find("running headless"), std::string::npos);
  ASSERT_FALSE(run.trace.empty());
  EXPECT_EQ(run.Scenes().at(0), "SplashScreen");
}

}  // namespace
}  // namespace scenario_test
