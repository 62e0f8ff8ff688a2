// Options and scenario files a user can get wrong: each ends the run at once with status 2 and a
// message naming the problem, never a hang, an abort or a silently changed value.

#include <gtest/gtest.h>

#include <string>

#include "scenarios/harness.h"

namespace scenario_test {
namespace {

// Returns raw JSON text rather than a Json value, so the game has to parse the depth itself.
// Nested("save", 2) gives {"save": [[]]}, so a depth of 100 is well past the limit of 64 levels.
std::string Nested(const std::string& member, int depth) {
  return "{\"" + member + "\": " + std::string(depth, '[') + std::string(depth, ']') + "}";
}

TEST(BadInput, OptionsOutOfRangeAreRefusedWithStatusTwo) {
  struct Case {
    std::vector<std::string> args;
    const char* problem;
  };
  // Standard number parsing accepts "nan" and "inf", and a NaN fails every ordered comparison, so
  // a plain below-minimum test would let it through. 18446744073709551616 is 2 to the 64th, one
  // more than an unsigned 64-bit integer can hold.
  const Case cases[] = {
      {{"--seconds", "nan"}, "--seconds: must be a number of seconds"},
      {{"--seconds", "1e400"}, "--seconds: must be a number of seconds"},
      {{"--seconds", "inf"}, "--seconds: must be a number of seconds"},
      {{"--seconds", "0"}, "--seconds: must be a number of seconds"},
      {{"--frame-rate", "nan"}, "--frame-rate: must be a number of frames per second from 1"},
      {{"--frame-rate", "1e400"}, "--frame-rate: must be a number of frames per second"},
      {{"--frame-rate", "0.5"}, "--frame-rate: must be a number of frames per second"},
      {{"--seed", "-1"}, "--seed: must be a whole number"},
      {{"--seed", "18446744073709551616"}, "--seed: must be a whole number"},
  };
  TempFolder data;
  for (auto& c : cases) {
    SCOPED_TRACE(c.args[0] + " " + c.args[1]);
    std::vector<std::string> args = {"--headless", "--data-dir", data.path()};
    args.insert(args.end(), c.args.begin(), c.args.end());
    auto run = RunGameArgs(args, data.File("out.txt"));
    EXPECT_EQ(run.exit_status, 2);
    EXPECT_NE(run.stderr_text.find(c.problem), std::string::npos) << run.stderr_text;
  }
}

TEST(BadInput, ScenarioValuesOutOfRangeAreRefusedWithStatusTwo) {
  struct Case {
    std::string text;
    const char* problem;
  };
  // 1e400 is beyond a double, so parsing itself fails, while 1e300 parses and has to be caught by
  // the range check. 4294967297 is 2 to the 32nd plus 1 and would turn into 1, a believable level,
  // if cut to 32 bits. 1e39 fits a double but exceeds the largest float, about 3.4e38.
  const Case cases[] = {
      {R"({"seconds": 1e400})", "number overflow parsing '1e400'"},
      {R"({"seconds": 1e300})", "\"seconds\" must be a positive number, at most"},
      {Nested("resources", 100), "nests deeper than 64 levels"},
      {Nested("facade", 100), "nests deeper than 64 levels"},
      {Nested("save", 100000), "nests deeper than 64 levels"},
      {R"({"facade": {"CurrentLevel": 4294967297}})", "CurrentLevel must be a whole number within 32 bits"},
      {R"({"facade": {"Objectives": -2147483649}})", "Objectives must be a whole number within 32 bits"},
      {R"({"save": {"Level": 4294967297}})", "\"save\": member \"Level\""},
      {R"({"save": {"Sensitivity": 1e39}})", "\"save\": member \"Sensitivity\""},
      {R"({"prefs": {"Volume": 1e39}})", "prefs \"Volume\" must be"},
      {R"({"prefs": {"Runs": 4294967297}})", "prefs \"Runs\" must be"},
      {R"({"steps": [{"at": 1, "timescale": 1e39}]})", "steps[0]: \"timescale\" expects"},
      {R"({"steps": [{"at": 1, "slider": {"path": "S", "value": 1e39}}]})", "steps[0]: \"slider\" expects"},
      {R"({"steps": [{"at": 1, "dropdown": {"path": "D", "value": 4294967297}}]})", "steps[0]: \"dropdown\" expects"},
      {R"({"steps": [{"at": 1e400, "quit": true}]})", "number overflow"},
  };
  TempFolder data;
  for (auto& c : cases) {
    // Cut to 80 characters because the deepest case is over 200,000 characters long.
    SCOPED_TRACE(c.text.substr(0, 80));
    // Written as text because a Json value could not hold 1e400 as a finite number.
    WriteFile(data.File("bad.json"), c.text);
    auto run = RunGameArgs({"--headless", "--scenario", data.File("bad.json"), "--data-dir", data.path()},
                           data.File("out.txt"));
    EXPECT_EQ(run.exit_status, 2);
    EXPECT_NE(run.stderr_text.find(c.problem), std::string::npos) << run.stderr_text;
  }
}

// The accepting side of the limits: both ends of the 32-bit integers, a float at the top of its
// range and a seed of 2 to the 64th minus 1 must run, so a check that is one step too strict fails
// here.
TEST(BadInput, LargestValuesInRangeStillRun) {
  TempFolder data;
  auto run = RunGame(data,
                     {{"seconds", 0.1},
                      {"facade", {{"Objectives", 2147483647}}},
                      {"prefs", {{"Big", 3.4028234e38}, {"Runs", -2147483648}}},
                      {"steps", {{{"at", 0}, {"timescale", 0}}}}},
                     {"--seed", "18446744073709551615", "--frame-rate", "1000"});
  ASSERT_EQ(run.exit_status, 0) << run.stderr_text;
  const Json* runs = run.Find("prefs", "key", "Runs");
  ASSERT_NE(runs, nullptr);
  EXPECT_EQ((*runs)["value"], -2147483648);
  const Json* big = run.Find("prefs", "key", "Big");
  ASSERT_NE(big, nullptr);
  EXPECT_FLOAT_EQ((*big)["value"].get<float>(), 3.4028234e38f);
}

}  // namespace
}  // namespace scenario_test
