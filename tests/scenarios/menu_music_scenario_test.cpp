// What a player hears through the menus: one menu loop from the main menu to the loading screen,
// cross-faded into the hunt's music there.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scenarios/menu_scenario.h"

namespace scenario_test {
namespace {

TEST(MenuMusicScenario, OneMenuLoopPlaysAcrossTheMenusAndCrossFadesIntoTheHunt) {
  TempFolder data;
  double t = kMenuShown;
  auto run = RunGame(
      data, {{"seconds", t + 12},
             {"steps",
              {AnswerReminderPrompt(), Step(t - 0.1, "probe", "BGAudioSource"), Step(t, "click", "PlayLevelsMode"),
               Step(t + 1.5, "probe", "BGAudioSource"), Step(t + 1.6, "click", "NextButton"),
               Step(t + 3, "probe", "BGAudioSource"), Step(t + 3.1, "click", "PlayLevel")}}});
  ASSERT_EQ(run.exit_status, 0) << run.stderr_text;
  ExpectEveryClickOk(run);

  // Music requests until the hunting scene opens.
  std::vector<std::string> music;
  for (auto& event : run.trace) {
    if (event["ev"] == "scene" && event["name"] == "GamePlay") break;
    if (event["ev"] != "sound" || event["source"] != "BGAudioSource") continue;
    std::string clip = event["clip"].is_string() ? event["clip"].get<std::string>() : "-";
    music.push_back(event["action"].get<std::string>() + " " + clip);
  }
  EXPECT_EQ(music,
            (std::vector<std::string>{"resume -", "play MenusMusic", "continue MenusMusic", "continue MenusMusic",
                                      "crossfade GamePlayMusic", "fade_in GamePlayMusic", "fade_done GamePlayMusic"}));

  // The same loop, never restarted: its time only grows from screen to screen.
  double last = -1;
  for (size_t i = 0; i < 3; ++i) {
    auto source = ProbedComponent(run, "BGAudioSource", "AudioSource", i);
    EXPECT_TRUE(source["isPlaying"]) << i;
    EXPECT_TRUE(source["loop"]) << i;
    EXPECT_EQ(source["clip"], "MenuLoop") << i;
    EXPECT_GT(source["time"].get<double>(), last) << i;
    last = source["time"].get<double>();
  }
  // Each press sounded once.
  EXPECT_EQ(test_support::CountCalls(CallsOf(run), "sound play ButtonPress"), 3);
}

}  // namespace
}  // namespace scenario_test
