// The menus as a player sees them in the window: screenshots of the splash, the main menu, the
// settings panel with its drop-down open, the store, the level selection and the hunter
// selection, at two aspect ratios, each checked where the layout rule puts its widgets.

#include <gtest/gtest.h>

#include <string>

#include "window/screen_checks.h"
#include "window/window_run.h"

namespace window_test {
namespace {

// The splash hands over at about 3.5 s and the main menu is in view by 8 s. The first run asks
// about reminders at the splash; the menus take no tap until it is answered.
Json MenuSteps() {
  return Json::array({Step(1, "alert", "Not Now"), Step(2.5, "screenshot", "splash.png"), Step(2.5, "snapshot", true),
                      Step(8.5, "screenshot", "menu.png"), Step(8.5, "snapshot", true),
                      Step(8.6, "click", "OpenSettingsScreen"), Step(9.6, "screenshot", "settings.png"),
                      Step(9.6, "snapshot", true)});
}

class MenuScreens : public testing::TestWithParam<WindowSize> {};

TEST_P(MenuScreens, EachScreenDrawsItsWidgetsWhereTheirAnchorsPutThem) {
  SKIP_WITHOUT_DISPLAY();
  const auto [width, height] = GetParam();
  TempFolder data;
  auto shot = [&](const std::string& name) { return ShotPath(data, GetParam(), name); };

  // Where the drop-down is, from the same screens run headless (the layout does not depend on
  // the window's size; the pixel does).
  Json layout_scenario = {{"seconds", 10}, {"steps", MenuSteps()}};
  TempFolder layout_data;
  auto layout_run = RunHeadless(layout_data, layout_scenario);
  ASSERT_EQ(layout_run.exit_status, 0) << layout_run.stderr_text;
  const Json settings_layout = LastSnapshot(layout_run);
  auto dropdown = LayoutRect(settings_layout, PathOf(settings_layout, "GraphicsDropdown"), width, height);
  ASSERT_TRUE(dropdown);
  Json tap = {{"x", dropdown->CentreX()}, {"y", dropdown->CentreY()}};

  Json steps = MenuSteps();
  for (auto& step : steps) {
    if (step.contains("screenshot")) step["screenshot"] = shot(step["screenshot"].get<std::string>());
  }
  for (Json step :
       {Step(9.7, "pointer_down", tap), Step(9.75, "pointer_up", tap), Step(10.2, "screenshot", shot("dropdown.png")),
        Step(10.3, "pointer_down", tap), Step(10.35, "pointer_up", tap), Step(10.5, "click", "DiscardSettings"),
        Step(11, "click", "OpenGameStore"), Step(12, "screenshot", shot("store.png")), Step(12, "snapshot", true),
        Step(12.1, "click", "CloseStore"), Step(12.6, "click", "PlayLevelsMode"),
        Step(14, "screenshot", shot("levels.png")), Step(14, "snapshot", true), Step(14.3, "click", "NextButton"),
        Step(16, "screenshot", shot("hunters.png")), Step(16, "snapshot", true)}) {
    steps.push_back(step);
  }
  auto run = RunInWindow(data, {{"seconds", 16.5}, {"steps", steps}}, width, height);
  ASSERT_EQ(run.exit_status, 0) << run.stderr_text;
  ASSERT_EQ(run.Events("screenshot").size(), 7u);
  // The tap that closes the open list picks nothing; every step's tap lands.
  for (auto& click : run.Events("click")) {
    if (click["path"].get<std::string>().ends_with("GraphicsDropdown")) continue;
    EXPECT_EQ(click["result"], "ok") << click.dump();
  }
  auto snapshots = run.Events("snapshot");
  ASSERT_EQ(snapshots.size(), 6u);
  const Json &splash = snapshots[0], &menu = snapshots[1], &settings = snapshots[2], &store = snapshots[3],
             &levels = snapshots[4], &hunters = snapshots[5];

  Screen splash_shot(shot("splash.png"), splash, width, height);
  ASSERT_TRUE(splash_shot.loaded());
  EXPECT_EQ(splash_shot.png().width(), width);
  EXPECT_EQ(splash_shot.png().height(), height);
  splash_shot.ExpectDrawn("BrandLogo");

  Screen menu_shot(shot("menu.png"), menu, width, height);
  for (const char* button : {"PlayLevelsMode", "PlaySurvivalMode", "OpenGameStore", "OpenSettingsScreen"}) {
    menu_shot.ExpectBoxAt(button);
    menu_shot.ExpectLabel(button);
  }

  Screen settings_shot(shot("settings.png"), settings, width, height);
  settings_shot.ExpectBoxAt("GraphicsDropdown");
  settings_shot.ExpectLabel("GraphicsDropdown");
  Screen open_shot(shot("dropdown.png"), settings, width, height);
  // The open list lies below the drop-down; the rows above it do not change.
  auto below = *dropdown;
  below.y0 = dropdown->y1 + 2;
  below.y1 = dropdown->y1 + (dropdown->y1 - dropdown->y0) * 2;
  EXPECT_GT(ChangedFraction(settings_shot.png(), open_shot.png(), below), 0.1) << "no open list below the drop-down";
  auto above = settings_shot.RectOf("MusicSlider");
  EXPECT_LT(ChangedFraction(settings_shot.png(), open_shot.png(), above), 0.02);

  Screen store_shot(shot("store.png"), store, width, height);
  store_shot.ExpectBoxAt("CloseStore");
  store_shot.ExpectLabel("CloseStore");

  // Level 2 is locked: the back button's image colour, a disabled look.
  Screen levels_shot(shot("levels.png"), levels, width, height);
  levels_shot.ExpectBoxAt("NextButton");
  levels_shot.ExpectLabel("NextButton");
  levels_shot.ExpectDisabledLook("Canvas/LevelsPanel/2", "BackButton");

  Screen hunters_shot(shot("hunters.png"), hunters, width, height);
  hunters_shot.ExpectBoxAt("PlayLevel");
  hunters_shot.ExpectLabel("PlayLevel");
  hunters_shot.ExpectDrawn("PlayerName");
  hunters_shot.ExpectDisabledLook("PreviousPlayer", "NextPlayer");
}

INSTANTIATE_TEST_SUITE_P(TwoAspectRatios, MenuScreens, testing::ValuesIn(kWindowSizes),
                         [](const auto& info) { return info.param.Name(); });

}  // namespace
}  // namespace window_test
