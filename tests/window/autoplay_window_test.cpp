// The player bot in the window: `huntgame --autoplay` plays the practice range on the real clock
// with the world drawn, wins it, is paid for it, and the save unlocks the next level.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "window/window_run.h"

namespace window_test {
namespace {

constexpr int kStartCoins = 250;
constexpr int kPracticePay = 1000;
constexpr const char* kPracticeSummary = " You completed the Practice & Earned 1K cash";

std::vector<Json> BotLines(const RunResult& run, const std::string& why) {
  std::vector<Json> found;
  for (auto& line : run.Events("bot")) {
    if (line.value("why", "") == why) found.push_back(line);
  }
  return found;
}

TEST(AutoplayWindow, TheBotWinsThePracticeInTheWindowAndTheSaveUnlocksTheNextLevel) {
  SKIP_WITHOUT_DISPLAY();
  TempFolder data;
  // Straight onto the range from the level selection: the menus are another test's.
  Json scenario = scenario_test::WithoutServers(
      {{"save", {{"Coins", kStartCoins}}},
       {"start_scene", "GamePlay"},
       {"facade", {{"SessionStartScene", "LevelSelection"}, {"CurrentLevel", 1}, {"CurrentGameMode", "LevelMode"}}}});
  auto run = RunInWindow(data, scenario, 1280, 720, {"--autoplay", "--seed", "1", "--seconds", "20"});
  ASSERT_EQ(run.exit_status, 0) << run.stderr_text;

  auto wins = BotLines(run, "level won: next");
  ASSERT_FALSE(wins.empty()) << "the bot did not win the practice within 20 s";
  EXPECT_EQ(wins[0]["input"]["read"]["Achievement"], kPracticeSummary);
  EXPECT_EQ(wins[0]["input"]["read"]["HuntCounter"], "5/5");

  Json save = scenario_test::SaveFile(data);
  EXPECT_GE(save["Level"].get<int>(), 2) << "the practice unlocks the bird hunt";
  int reward = scenario_test::LevelRewardCoins(run);
  EXPECT_GT(reward, 0) << "the level's own reward was paid";
  EXPECT_EQ(save["Coins"].get<int>(), kStartCoins + kPracticePay + reward);
}

}  // namespace
}  // namespace window_test
