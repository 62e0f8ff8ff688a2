// A huge time scale, from a scenario step or from the authored default, must not stall a frame:
// the run ends on time, the scale held at the engine's largest.

#include <gtest/gtest.h>

#include "scenarios/harness.h"

namespace scenario_test {
namespace {

TEST(TimeScaleScenario, AHugeTimeScaleIsHeldAtTheLargestAndTheRunEnds) {
  const Json cases[] = {
      {{"seconds", 3},
       {"start_scene", "GamePlay"},
       {"steps", {{{"at", 0.5}, {"timescale", 1e30}}, {{"at", 2.9}, {"probe", "TheGameManager"}}}}},
      {{"seconds", 3},
       {"start_scene", "GamePlay"},
       {"resources", {{"Varnel/Quennet/QNTSettings", {{"DefaultTimeScale", 1e30}}}}},
       {"steps", {{{"at", 2.9}, {"probe", "TheGameManager"}}}}},
  };
  for (const auto& scenario : cases) {
    SCOPED_TRACE(scenario.dump());
    TempFolder data;
    auto run = RunGame(data, scenario);
    ASSERT_EQ(run.exit_status, 0) << run.stderr_text;
    EXPECT_TRUE(run.HasLog("warning", "Time scale 1e+30 is above the largest, 100; using 100."));
    ASSERT_NE(run.Find("timescale", "value", 100.0), nullptr);
    // Frames kept coming after the scale was set: the late probe ran.
    auto probes = run.Events("probe");
    ASSERT_EQ(probes.size(), 1u);
    EXPECT_NEAR(probes[0]["rt"].get<double>(), 2.9, 0.02);
    for (auto& event : run.Events("timescale")) EXPECT_LE(event["value"].get<double>(), 100.0);
  }
}

}  // namespace
}  // namespace scenario_test
