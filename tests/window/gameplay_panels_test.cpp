// The hunting scene's panels in the window: the level brief, the pause panel and the result
// panel of a won level, each checked where the layout rule puts its buttons and texts.

#include <gtest/gtest.h>

#include <string>

#include "window/screen_checks.h"
#include "window/window_run.h"

namespace window_test {
namespace {

class GameplayPanels : public testing::TestWithParam<WindowSize> {};

TEST_P(GameplayPanels, BriefPauseAndResultPanelsDrawTheirButtonsWhereTheirAnchorsPutThem) {
  SKIP_WITHOUT_DISPLAY();
  const auto [width, height] = GetParam();
  TempFolder data;
  auto shot = [&](const std::string& name) { return ShotPath(data, GetParam(), name); };
  // Level 1 entered from the level selection; the development build's buttons win it.
  Json scenario = {
      {"seconds", 11.5},
      {"start_scene", "GamePlay"},
      {"facade", {{"SessionStartScene", "LevelSelection"}, {"CurrentLevel", 1}, {"CurrentGameMode", "LevelMode"}}},
      {"steps",
       {Step(2, "screenshot", shot("brief.png")), Step(2, "snapshot", true), Step(2.2, "click", "HideLevelBrief"),
        Step(3, "click", "PauseGame"), Step(4, "screenshot", shot("pause.png")), Step(4, "snapshot", true),
        Step(4.2, "click", "Canvas/PauseScreen/ResumeGame"), Step(5, "click", "TaskComplete"),
        Step(11, "screenshot", shot("result.png")), Step(11, "snapshot", true)}}};
  auto run = RunInWindow(data, scenario, width, height, {"--editor"});
  ASSERT_EQ(run.exit_status, 0) << run.stderr_text;
  ASSERT_EQ(run.Events("screenshot").size(), 3u);
  for (auto& click : run.Events("click")) EXPECT_EQ(click["result"], "ok") << click.dump();
  auto snapshots = run.Events("snapshot");
  ASSERT_EQ(snapshots.size(), 3u);

  Screen brief(shot("brief.png"), snapshots[0], width, height);
  ASSERT_TRUE(brief.loaded());
  brief.ExpectBoxAt("HideLevelBrief");
  brief.ExpectLabel("HideLevelBrief");
  brief.ExpectDrawn("BriefingText");

  Screen pause(shot("pause.png"), snapshots[1], width, height);
  for (const char* button : {"ResumeGame", "LoadCurrentLevel"}) {
    pause.ExpectBoxAt(std::string("Canvas/PauseScreen/") + button);
    pause.ExpectLabel(std::string("Canvas/PauseScreen/") + button);
  }
  pause.ExpectDrawn("Canvas/PauseScreen/Title");

  Screen result(shot("result.png"), snapshots[2], width, height);
  // Next stands apart from its neighbours by its colour (at 4:3 the three buttons touch).
  result.ExpectBoxAt("Canvas/LevelComplete/LoadNextLevel");
  for (const char* button : {"LoadNextLevel", "LoadCurrentLevel", "LoadPreviousLevel"}) {
    result.ExpectLabel(std::string("Canvas/LevelComplete/") + button);
  }
  result.ExpectDrawn("RewardsText0");
}

INSTANTIATE_TEST_SUITE_P(TwoAspectRatios, GameplayPanels, testing::ValuesIn(kWindowSizes),
                         [](const auto& info) { return info.param.Name(); });

}  // namespace
}  // namespace window_test
