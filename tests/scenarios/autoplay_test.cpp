// The player bot (`huntgame --autoplay`) through the real binary, headless: it clears the
// practice and plays a bird-hunting day to its end through a person's input only, and the same
// seed makes the same decisions.

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "scenarios/harness.h"

namespace scenario_test {
namespace {

constexpr int kStartCoins = 250;
constexpr int kPracticePay = 1000;
constexpr int kSmallestTask = 3;  // the vultures' flock
constexpr const char* kPracticeSummary = " You completed the Practice & Earned 1K cash";

// A short day keeps the run quick; everything else is the shipped game.
Json BotScenario(double seconds, double day_seconds) {
  return WithoutServers({{"seconds", seconds},
                         {"save", {{"Coins", kStartCoins}}},
                         {"resources", {{"Content/GamePlay/Hunt", {{"DaySeconds", day_seconds}}}}}});
}

RunResult RunBot(const TempFolder& data, const Json& scenario, const std::string& seed = "1") {
  return RunGame(data, scenario, {"--autoplay", "--seed", seed});
}

std::vector<Json> BotLines(const RunResult& run, const std::string& why) {
  std::vector<Json> found;
  for (auto& line : run.Events("bot")) {
    if (line["why"] == why) found.push_back(line);
  }
  return found;
}

int CountPresses(const RunResult& run, const std::string& control) {
  int presses = 0;
  for (auto& line : run.Events("bot")) presses += line["input"].value("press", "") == control;
  return presses;
}

// The tasks and cash of the day's summary line, or nullopt when it is not one.
std::optional<std::pair<int, int>> DaySummary(const std::string& line) {
  int tasks = 0, cash = 0, end = 0;
  bool read = std::sscanf(line.c_str(), " You Completed %d task(s) & Earned %d cash%n", &tasks, &cash, &end) == 2;
  if (!read || end != static_cast<int>(line.size())) return std::nullopt;
  return std::pair{tasks, cash};
}

TEST(Autoplay, TheBotClearsThePracticeAndPlaysADayToItsEnd) {
  TempFolder data;
  RunResult run = RunBot(data, BotScenario(200, 90));
  ASSERT_EQ(run.exit_status, 0) << run.stderr_text;
  for (auto& click : run.Events("click")) EXPECT_EQ(click["result"], "ok") << click.dump();
  EXPECT_TRUE(BotLines(run, "no progress for 60 s: backing out to the menu").empty()) << "the bot got stuck";

  auto wins = BotLines(run, "level won: next");
  ASSERT_GE(wins.size(), 2u) << "the practice and the day";
  EXPECT_EQ(wins[0]["input"]["read"]["Achievement"], kPracticeSummary);
  EXPECT_EQ(wins[0]["input"]["read"]["HuntCounter"], "5/5");

  // The day's summary: 100 coins for every task finished that day.
  std::string summary = wins[1]["input"]["read"]["Achievement"].get<std::string>();
  auto day = DaySummary(summary);
  ASSERT_TRUE(day) << summary;
  auto [tasks, cash] = *day;
  EXPECT_GE(tasks, 1);
  EXPECT_EQ(cash, tasks * 100);
  // Each task's birds were shot and walked to: at least the smallest flock per task.
  EXPECT_GE(CountPresses(run, "Pick"), tasks * kSmallestTask);
  EXPECT_FALSE(BotLines(run, "fallen bird in reach: picking up").empty());

  Json save = SaveFile(data);
  EXPECT_GE(save["Level"].get<int>(), 2) << "the practice unlocks the bird hunt";
  EXPECT_EQ(save["Coins"].get<int>(), kStartCoins + kPracticePay + tasks * 100 + LevelRewardCoins(run));
}

TEST(Autoplay, TheSameSeedMakesTheSameDecisions) {
  auto decisions = [](const RunResult& run) {
    std::vector<std::string> lines;
    for (auto& line : run.Events("bot")) lines.push_back(line.dump());
    return lines;
  };
  TempFolder first_data, second_data;
  RunResult first = RunBot(first_data, BotScenario(75, 240), "7");
  RunResult second = RunBot(second_data, BotScenario(75, 240), "7");
  ASSERT_EQ(first.exit_status, 0) << first.stderr_text;
  ASSERT_EQ(second.exit_status, 0) << second.stderr_text;
  auto first_lines = decisions(first);
  // Past the practice and into the bird hunt, so both kinds of play are compared.
  EXPECT_FALSE(BotLines(first, "level won: next").empty());
  EXPECT_GT(CountPresses(first, "ShootRight"), 5);
  EXPECT_EQ(first_lines, decisions(second));
}

TEST(Autoplay, AStuckBotBacksOutToTheMenuAndPlaysAgain) {
  TempFolder data;
  // Time stands still in the practice: nothing the bot does can move the level on.
  Json scenario = BotScenario(150, 240);
  scenario["steps"] = Json::array({{{"at", 20}, {"timescale", 0}}});
  RunResult run = RunBot(data, scenario);
  ASSERT_EQ(run.exit_status, 0) << run.stderr_text;
  auto stuck = BotLines(run, "no progress for 60 s: backing out to the menu");
  ASSERT_FALSE(stuck.empty());
  double stuck_at = stuck[0]["t"].get<double>();
  bool menu_after = false, played_after = false;
  for (auto& event : run.trace) {
    if (event["t"].get<double>() <= stuck_at) continue;
    if (event["ev"] == "scene" && event["name"] == "MainMenu") menu_after = true;
    if (menu_after && event["ev"] == "bot" && event["goal"] == "practice") played_after = true;
  }
  EXPECT_TRUE(menu_after) << "backed out to the main menu";
  EXPECT_TRUE(played_after) << "and played the practice again";
}

TEST(Autoplay, TheBotHoldsFireOverAProtectedAnimalAndStepsAsideForAClearShot) {
  TempFolder data;
  // A deer grazing on the line from the hunter's spawn to the middle target, and the rifle's
  // auto-fire off so that every shot is the bot's.
  Json scenario = BotScenario(60, 240);
  scenario["save"]["AutoFire"] = false;
  scenario["resources"]["Content/GamePlay/World"] = {{"Level1", {{"Deer", {{0, -2}}}, {"Waypoints", {{0, -2}}}}}};
  RunResult run = RunBot(data, scenario);
  ASSERT_EQ(run.exit_status, 0) << run.stderr_text;
  EXPECT_FALSE(BotLines(run, "protected animal in line of fire: holding").empty());
  EXPECT_FALSE(BotLines(run, "protected animal in line of fire: stepping aside for a clear shot").empty());
  auto wins = BotLines(run, "level won: next");
  ASSERT_FALSE(wins.empty()) << "the practice is still cleared";
  EXPECT_EQ(wins[0]["input"]["read"]["Achievement"], kPracticeSummary);
  EXPECT_FALSE(run.HasLog("info", "Penalized"));
}

}  // namespace
}  // namespace scenario_test
