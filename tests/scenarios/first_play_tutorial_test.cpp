// The first-play tutorial over the gameplay scene, played as a new player would: its pages follow
// one another with their buttons, the last one closes it for good, and a player who finished it
// never sees it again.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "scenarios/harness.h"

namespace scenario_test {
namespace {

constexpr const char* kPanel = "Canvas/FirstPlayTutorial";

Json Scenario(Json save) {
  Json steps = Json::array({{{"at", 1.0}, {"probe", kPanel}}});
  // Four pages; each button is pressed once its page has faded in.
  for (int page = 1; page <= 4; ++page) {
    steps.push_back({{"at", 1.0 + page * 1.5}, {"click", fmt::format("{}/Page{}/Next", kPanel, page)}});
  }
  steps.push_back({{"at", 9.0}, {"probe", kPanel}});
  Json scenario = {
      {"seconds", 10},
      {"start_scene", "GamePlay"},
      {"facade", {{"SessionStartScene", "LevelSelection"}, {"CurrentLevel", 2}, {"CurrentGameMode", "LevelMode"}}},
      {"resources", {{"Content/GamePlay/Controller", {{"EnableBriefing", false}}}}},
      {"steps", steps}};
  if (!save.is_null()) scenario["save"] = save;
  return scenario;
}

std::vector<std::string> ClickResults(const RunResult& run) {
  std::vector<std::string> results;
  for (const auto& click : run.Events("click")) results.push_back(click["result"]);
  return results;
}

TEST(FirstPlayTutorial, ItsPagesFollowOneAnotherAndTheLastClosesItForGood) {
  TempFolder data;
  RunResult run = RunGame(data, Scenario(nullptr));
  ASSERT_EQ(run.exit_status, 0) << run.stderr_text;
  EXPECT_FALSE(run.HasLog("error", ""));
  const Json* shown = run.Find("probe", "path", kPanel);
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ((*shown)["active"], true);
  EXPECT_EQ((*shown)["components"]["UM_TutorialController"]["ChildCount"], 4);
  EXPECT_EQ(ClickResults(run), (std::vector<std::string>{"ok", "ok", "ok", "ok"}));
  auto probes = run.Events("probe");
  ASSERT_EQ(probes.size(), 2u);
  EXPECT_EQ(probes[1]["active"], false) << "closed after the last page";

  std::ifstream file(data.path() + "/SavedGame.json");
  std::stringstream text;
  text << file.rdbuf();
  EXPECT_EQ(Json::parse(text.str())["Tutorial"], false) << "the flag was saved";
}

TEST(FirstPlayTutorial, APlayerWhoFinishedItNeverSeesIt) {
  TempFolder data;
  RunResult run = RunGame(data, Scenario({{"Tutorial", false}}));
  ASSERT_EQ(run.exit_status, 0) << run.stderr_text;
  const Json* probe = run.Find("probe", "path", kPanel);
  ASSERT_NE(probe, nullptr);
  EXPECT_EQ((*probe)["active"], false);
  EXPECT_EQ(ClickResults(run)[0], "inactive");
}

}  // namespace
}  // namespace scenario_test
