// A bird-hunting day in the real game, headless: the first task flies as the level starts,
// announced on the objective line, and the day's timer ends the day once.

#include <gtest/gtest.h>

#include <string>

#include "scenarios/menu_scenario.h"

namespace scenario_test {
namespace {

TEST(HuntDayScenario, TheFirstTaskFliesAtTheStartAndTheTimerEndsTheDay) {
  TempFolder data;
  Json scenario = {
      {"seconds", 7},
      {"prefs", {{"ConsentGiven", 1}}},
      {"start_scene", "GamePlay"},
      {"facade", {{"SessionStartScene", "LevelSelection"}, {"CurrentLevel", 2}, {"CurrentGameMode", "LevelMode"}}},
      {"resources",
       {{"Content/GamePlay/Controller", {{"EnableBriefing", false}, {"EnableSurvivalBriefing", false}}},
        {"Content/GamePlay/Hunt", {{"DaySeconds", 4}}}}},
      {"steps",
       {Step(2, "probe", "TheGameManager"), Step(2, "probe", "ObjectiveText"), Step(6, "probe", "TheGameManager"),
        Step(6, "probe", "DayTimerText")}}};
  auto run = RunGame(data, scenario);
  ASSERT_EQ(run.exit_status, 0) << run.stderr_text;
  auto probes = run.Events("probe");
  ASSERT_EQ(probes.size(), 4u) << run.stderr_text;

  const Json& early = probes[0]["components"]["TheGameManager"];
  ASSERT_TRUE(early["CurrentTask"].is_string()) << early.dump();
  EXPECT_FALSE(early["HasDayEnded"].get<bool>());
  int birds = early["TotalBirdCount"].get<int>();
  EXPECT_GT(birds, 0);
  std::string objective = probes[1]["components"]["Text"]["text"].get<std::string>();
  EXPECT_EQ(objective.rfind("Kill & Retrieve " + std::to_string(birds) + " ", 0), 0u) << objective;

  const Json& late = probes[2]["components"]["TheGameManager"];
  EXPECT_TRUE(late["HasDayEnded"].get<bool>());
  EXPECT_EQ(late["CurrentTask"], early["CurrentTask"]);  // the day's last task waits to be finished
  EXPECT_EQ(probes[3]["components"]["Text"]["text"], "00:00");
  EXPECT_FALSE(run.HasLog("error", "")) << run.stderr_text;
}

}  // namespace
}  // namespace scenario_test
