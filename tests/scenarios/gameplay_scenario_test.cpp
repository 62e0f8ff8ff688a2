// The hunting scene's countdown, outcome and rewards, driven the way a QA engineer plays it:
// a headless run that starts in GamePlay with a chosen facade state.

#include <gtest/gtest.h>

#include "scenarios/harness.h"

namespace scenario_test {
namespace {

// Briefings off, so play starts at once; level mode entered from the level selection.
Json GameplayScenario(double seconds, Json steps, Json facade = Json::object(), Json resources = Json::object()) {
  Json merged = {{"Content/GamePlay/Controller", {{"EnableBriefing", false}, {"EnableSurvivalBriefing", false}}}};
  for (auto& [path, members] : resources.items()) {
    for (auto& [key, value] : members.items()) merged[path][key] = value;
  }
  Json start = {{"SessionStartScene", "LevelSelection"}, {"CurrentLevel", 1}, {"CurrentGameMode", "LevelMode"}};
  for (auto& [key, value] : facade.items()) start[key] = value;
  return {{"seconds", seconds}, {"start_scene", "GamePlay"}, {"facade", start}, {"resources", merged},
          {"steps", std::move(steps)}};
}

Json Step(double at, const std::string& action, Json argument) { return {{"at", at}, {action, std::move(argument)}}; }

const Json& Component(const Json& probe, const std::string& type) { return probe.at("components").at(type); }

std::vector<Json> Probes(const RunResult& run, const std::string& path) {
  std::vector<Json> found;
  for (auto& p : run.Events("probe")) {
    if (p["path"] == path) found.push_back(p);
  }
  return found;
}

TEST(GameplayScenario, CountdownShowsMinutesAndSecondsAndTurnsRedInTheLastFifteen) {
  TempFolder data;
  // Level 1 runs 3:00; the first tick runs at once.
  auto run = RunGame(data, GameplayScenario(166, {Step(0.5, "probe", "TimerText"), Step(163.5, "probe", "TimerText"),
                                                  Step(165.5, "probe", "TimerText")}));
  ASSERT_EQ(run.exit_status, 0) << run.stderr_text;
  auto probes = Probes(run, "TimerText");
  ASSERT_EQ(probes.size(), 3u);
  EXPECT_EQ(Component(probes[0], "Text")["text"], "02:59");
  EXPECT_EQ(Component(probes[1], "Text")["text"], "00:16");
  EXPECT_NE(Component(probes[1], "Text")["color"], Json::array({1.0, 0.0, 0.0, 1.0}));
  EXPECT_EQ(Component(probes[2], "Text")["text"], "00:14");
  EXPECT_EQ(Component(probes[2], "Text")["color"], Json::array({1.0, 0.0, 0.0, 1.0}));
}

TEST(GameplayScenario, RunningOutOfTimeInLevelModeLosesWithReasonZero) {
  TempFolder data;
  auto run = RunGame(data, GameplayScenario(186, {Step(185, "probe", "LevelFailed"), Step(185, "probe", "ReasonText"),
                                                  Step(185, "probe", "GameController")}));
  ASSERT_EQ(run.exit_status, 0) << run.stderr_text;
  EXPECT_TRUE(Probes(run, "LevelFailed").at(0)["active"]);
  EXPECT_EQ(Component(Probes(run, "ReasonText").at(0), "Text")["text"], "Time is up!");
  auto controller = Component(Probes(run, "GameController").at(0), "QNT_GameController");
  EXPECT_EQ(controller["LevelTime"], 0);
}

TEST(GameplayScenario, SurvivalCompletesAnObjectiveAtZeroThenShowsMinusOne) {
  TempFolder data;
  Json survival = {{"Minutes", 0}, {"Seconds", 5},
                   {"Objectives", {{{"Instruction", "Hold out"}}, {{"Instruction", "Hold out longer"}}}}};
  auto run = RunGame(data, GameplayScenario(8, {Step(4.5, "probe", "GameController"), Step(7.5, "probe", "TimerText"),
                                                Step(7.5, "probe", "GameController")},
                                            {{"CurrentGameMode", "SurvivalMode"}, {"SessionStartScene", "MainMenu"}},
                                            {{"Content/GamePlay/SurvivalLevel", survival}}));
  ASSERT_EQ(run.exit_status, 0) << run.stderr_text;
  auto at_zero = Component(Probes(run, "GameController").at(0), "QNT_GameController");
  EXPECT_EQ(at_zero["LevelTime"], 0);
  EXPECT_EQ(at_zero["CompletedObjectives"], 1);
  EXPECT_EQ(Component(Probes(run, "TimerText").at(0), "Text")["text"], "00:-01");
  EXPECT_EQ(Component(Probes(run, "GameController").at(1), "QNT_GameController")["LevelTime"], -1);
  EXPECT_FALSE(run.Find("probe", "path", "LevelFailed"));
}

TEST(GameplayScenario, PausedTicksChangeNothing) {
  TempFolder data;
  auto run = RunGame(data, GameplayScenario(30, {Step(2.5, "click", "PauseGame"), Step(2.6, "probe", "TimerText"),
                                                 Step(29, "probe", "TimerText"), Step(29, "probe", "PauseScreen")}));
  ASSERT_EQ(run.exit_status, 0) << run.stderr_text;
  EXPECT_EQ(run.Events("click").at(0)["result"], "ok");
  auto probes = Probes(run, "TimerText");
  EXPECT_EQ(Component(probes[0], "Text")["text"], Component(probes[1], "Text")["text"]);
  EXPECT_TRUE(Probes(run, "PauseScreen").at(0)["active"]);
}

TEST(GameplayScenario, WinPaysTheMatchingBracketAndOtherRewardsStayOutOfTheSave) {
  TempFolder data;
  // Won after 10 s of 180: 94 % left, the (70, 100) bracket pays 150 coins; the Other entry pays 3.
  auto run = RunGame(data, GameplayScenario(16, {Step(10.2, "click", "TaskComplete"), Step(15, "probe", "RewardsPanel"),
                                                 Step(15, "snapshot", true)},
                                            {}, Json::object()),
                     {"--editor"});
  ASSERT_EQ(run.exit_status, 0) << run.stderr_text;
  EXPECT_TRUE(Probes(run, "RewardsPanel").at(0)["active"]);
  Json save = Json::parse(ReadFile(data.File("SavedGame.json")));
  EXPECT_EQ(save["Coins"], 150);
  EXPECT_TRUE(run.HasLog("info", "Reward # 0-> 150 Coins"));
  EXPECT_TRUE(run.HasLog("info", "Reward # 1-> 3 Other"));
  const Json* complete = nullptr;
  auto snapshots = run.Events("snapshot");
  ASSERT_EQ(snapshots.size(), 1u);
  for (auto& object : snapshots[0]["objects"]) {
    if (object["path"].get<std::string>().ends_with("/LevelComplete")) complete = &object;
  }
  ASSERT_NE(complete, nullptr);
  EXPECT_TRUE((*complete)["active"]);
}

TEST(GameplayScenario, WinningTheLastPlayableLevelShowsGameComplete) {
  TempFolder data;
  auto run = RunGame(data, GameplayScenario(8, {Step(1, "click", "TaskComplete"), Step(7, "probe", "GameComplete"),
                                                Step(7, "probe", "LevelComplete")},
                                            {}, {{"Varnel/Quennet/QNTSettings", {{"PlayableLevels", 1}}}}),
                     {"--editor"});
  ASSERT_EQ(run.exit_status, 0) << run.stderr_text;
  EXPECT_TRUE(Probes(run, "GameComplete").at(0)["active"]);
  EXPECT_FALSE(Probes(run, "LevelComplete").at(0)["active"]);
}

TEST(GameplayScenario, PressingNextTwiceStartsOneSceneChange) {
  TempFolder data;
  auto run = RunGame(data, GameplayScenario(12, {Step(1, "click", "TaskComplete"),
                                                 Step(6, "click", "Canvas/LevelComplete/LoadNextLevel"),
                                                 Step(6.02, "click", "Canvas/LevelComplete/LoadNextLevel")}),
                     {"--editor"});
  ASSERT_EQ(run.exit_status, 0) << run.stderr_text;
  auto scenes = run.Scenes();
  ASSERT_EQ(scenes.size(), 2u) << run.stderr_text;
  EXPECT_EQ(scenes[1], "LoadingScreen");
}

TEST(GameplayScenario, ObjectiveReportedAfterALossRunsTheLossPathAgain) {
  TempFolder data;
  auto run = RunGame(data, GameplayScenario(12, {Step(1, "click", "GameLoose"), Step(1.5, "click", "TaskComplete"),
                                                 Step(11, "probe", "GameController"), Step(11, "probe", "LevelFailed")}),
                     {"--editor"});
  ASSERT_EQ(run.exit_status, 0) << run.stderr_text;
  auto controller = Component(Probes(run, "GameController").at(0), "QNT_GameController");
  // Both reports counted an objective; neither was a win.
  EXPECT_EQ(controller["CompletedObjectives"], 1);
  EXPECT_TRUE(Probes(run, "LevelFailed").at(0)["active"]);
  Json save = Json::parse(ReadFile(data.File("SavedGame.json")));
  EXPECT_EQ(save["Coins"], 0);
}

}  // namespace
}  // namespace scenario_test
