// Scenario files that are not valid end the run with status 2 and a message naming the problem.

#include <gtest/gtest.h>

#include "app/scenario.h"
#include "scenarios/harness.h"

namespace scenario_test {
namespace {

// Each text breaks one rule of the format. The parser must return no scenario and leave a message
// containing the listed fragment, so wording around the fragment may change without touching this
// table.
TEST(ScenarioFormat, InvalidScenariosNameTheProblem) {
  struct Case {
    const char* text;
    const char* problem;
  };
  // The fragments carry the offending member or step index. A step without "at", for example, must
  // be reported as steps[0], so an author can find it in a long file.
  const Case cases[] = {
      {"[1, 2]", "must be a JSON object"},
      {"{\"seconds\": 3,", "not valid JSON"},
      {"{\"secnds\": 3}", "unknown member \"secnds\""},
      {"{\"seconds\": -1}", "\"seconds\" must be a positive number"},
      {"{\"steps\": [{\"click\": \"PauseGame\"}]}", "steps[0]: \"at\""},
      {"{\"steps\": [{\"at\": 1, \"jump\": true}]}", "steps[0]: unknown action \"jump\""},
      {"{\"steps\": [{\"at\": 1, \"click\": \"A\", \"probe\": \"B\"}]}", "has two actions"},
      {"{\"steps\": [{\"at\": 1, \"slider\": {\"path\": \"S\"}}]}", "\"slider\" expects"},
      {"{\"save\": {}, \"save_text\": \"x\"}", "cannot both be given"},
  };
  for (auto& c : cases) {
    // A fresh string for each case keeps an earlier message from satisfying a later check.
    std::string error;
    EXPECT_FALSE(hunt::app::ParseScenario(c.text, error).has_value()) << c.text;
    EXPECT_NE(error.find(c.problem), std::string::npos) << c.text << " gave: " << error;
  }
}

// The times run 2, 1, 3 on purpose: parsing must keep the order of the file, not sort by "at". A
// sorted result would put "probe" first.
TEST(ScenarioFormat, ValidScenarioKeepsStepsInOrder) {
  std::string error;
  auto scenario = hunt::app::ParseScenario(
      R"({"seconds": 4, "steps": [{"at": 2, "click": "A"}, {"at": 1, "probe": "B"},
          {"at": 3, "dropdown": {"path": "D", "value": "High"}}]})",
      error);
  // The steps are read through the optional below, so a failed parse has to stop the test here.
  ASSERT_TRUE(scenario) << error;
  ASSERT_EQ(scenario->steps.size(), 3u);
  EXPECT_EQ(scenario->steps[0].action, "click");
  EXPECT_EQ(scenario->steps[1].action, "probe");
  EXPECT_EQ(scenario->steps[2].argument["value"], "High");
}

TEST(ScenarioFormat, GameRefusesBadScenarioWithStatusTwo) {
  TempFolder data;
  WriteFile(data.File("bad.json"), R"({"steps": [{"at": 1, "teleport": "x"}]})");
  // The arguments are spelled out because the scenario under test is a file written by hand, and
  // its path goes to the game unchanged.
  auto run =
      RunGameArgs({"--headless", "--scenario", data.File("bad.json"), "--data-dir", data.path()}, data.File("out.txt"));
  EXPECT_EQ(run.exit_status, 2);
  EXPECT_NE(run.stderr_text.find("steps[0]: unknown action \"teleport\""), std::string::npos) << run.stderr_text;
}

// Both scenarios are well-formed JSON with known members; it is the values that name nothing in
// the game. They must still end in status 2, like a format error.
TEST(ScenarioFormat, BadFacadeFieldAndUnknownStartSceneAreRefused) {
  TempFolder data;
  auto facade = RunGame(data, {{"facade", {{"SessionStartScene", "Nowhere"}}}});
  EXPECT_EQ(facade.exit_status, 2);
  EXPECT_NE(facade.stderr_text.find("SessionStartScene must be a member name"), std::string::npos);
  auto scene = RunGame(data, {{"start_scene", "Attic"}});
  EXPECT_EQ(scene.exit_status, 2);
  EXPECT_NE(scene.stderr_text.find("unknown start scene \"Attic\""), std::string::npos);
}

}  // namespace
}  // namespace scenario_test
