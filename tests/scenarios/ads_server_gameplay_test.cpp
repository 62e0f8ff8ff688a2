// The rewarded video behind the hunt's hint button, in the real game against huntgame-server: it
// covers the hunt, blocks its buttons, and pays the hunt director only once closed after its
// countdown.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scenarios/harness.h"
#include "scenarios/menu_scenario.h"
#include "server/server_process.h"

namespace scenario_test {
namespace {

using huntserver::testing::ServerProcess;

TEST(AdsServerGameplay, TheRewardedVideoCoversTheHuntAndPaysWhenClosedAfterItsCountdown) {
  ServerProcess server({"--port", "0"});
  TempFolder data;
  Json steps = {Step(3, "click", "WatchRewardedVideo"), Step(7, "probe", "TheGameManager"),
                Step(7, "click", "PauseGame"),  // under the video
                Step(8.5, "click", "AdClose"), Step(9, "probe", "TheGameManager")};
  Json scenario = {
      {"seconds", 10},
      {"prefs", {{"ConsentGiven", 1}}},
      {"start_scene", "GamePlay"},
      {"facade", {{"SessionStartScene", "LevelSelection"}, {"CurrentLevel", 1}, {"CurrentGameMode", "LevelMode"}}},
      {"resources", {{"Content/GamePlay/Controller", {{"EnableBriefing", false}, {"EnableSurvivalBriefing", false}}}}},
      {"steps", steps}};
  auto run = RunGame(data, scenario, {"--server", server.baseUrl()});
  ASSERT_EQ(run.exit_status, 0) << run.stderr_text;

  EXPECT_EQ(run.Clicks(), (std::vector<std::string>{"WatchRewardedVideo ok", "PauseGame blocked", "AdClose ok"}));
  std::vector<int> rewards;
  for (auto& probe : run.Events("probe")) rewards.push_back(probe["components"]["TheGameManager"]["RewardsGranted"]);
  EXPECT_EQ(rewards, (std::vector<int>{0, 1}));
  EXPECT_NE(run.Find("ad", "sdk", "ShowRewardedVideo"), nullptr);
  EXPECT_TRUE(run.HasLog("info", "Coinwright: RewardedVideo completed."));
}

}  // namespace
}  // namespace scenario_test
