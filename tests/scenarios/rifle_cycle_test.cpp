// The hunter's rifle in the real gameplay scene, fired with the on-screen button: the shot empties
// the chamber, the bolt is worked after the cool-down from the magazine, and the bullet flies off
// along the view.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "scenarios/gameplay_paths.h"
#include "scenarios/harness.h"

namespace scenario_test {
namespace {

constexpr const char* kCamera = "Players/Hunter1/Camera";

Json FireOnceScenario() {
  Json steps = Json::array({{{"at", 2.0}, {"touch_down", "ShootRight"}},
                            {{"at", 2.1}, {"touch_up", "ShootRight"}},
                            {{"at", 2.1}, {"probe", kRifle}},
                            {{"at", 2.1}, {"probe", "Bullet"}},
                            {{"at", 2.1}, {"probe", kCamera}},
                            {{"at", 2.5}, {"probe", kRifle}},
                            {{"at", 4.0}, {"probe", kRifle}}});
  return {{"seconds", 4.2},
          {"start_scene", "GamePlay"},
          {"save", {{"Tutorial", false}, {"AutoFire", false}}},
          {"facade", {{"SessionStartScene", "LevelSelection"}, {"CurrentLevel", 2}, {"CurrentGameMode", "LevelMode"}}},
          {"resources", {{"Content/GamePlay/Controller", {{"EnableBriefing", false}}}}},
          {"steps", steps}};
}

Json GunAt(const RunResult& run, double at) {
  for (const auto& probe : run.Events("probe")) {
    if (probe["path"] == kRifle && std::abs(probe["t"].get<double>() - at) < 0.05) return probe["components"]["Gun"];
  }
  ADD_FAILURE() << "no probe of the rifle at " << at;
  return Json::object();
}

TEST(RifleCycle, AButtonShotEmptiesTheChamberAndTheBoltReloadsItFromTheMagazine) {
  TempFolder data;
  RunResult run = RunGame(data, FireOnceScenario());
  ASSERT_EQ(run.exit_status, 0) << run.stderr_text;

  Json fired = GunAt(run, 2.1);
  EXPECT_NEAR(fired["timefire"].get<double>(), 2.0, 0.05);
  EXPECT_EQ(fired["AmmoIn"], 0);
  EXPECT_EQ(fired["gunState"], 1) << "cooling down before the bolt";
  EXPECT_EQ(fired["Clip"], 30);
  EXPECT_EQ(GunAt(run, 2.5)["gunState"], 1);
  Json cycled = GunAt(run, 4.0);
  EXPECT_EQ(cycled["AmmoIn"], 1);
  EXPECT_EQ(cycled["Clip"], 29);
  EXPECT_EQ(cycled["gunState"], 0);

  // The bullet left the camera along its view and is well on its way.
  const Json* bullet = run.Find("probe", "path", "Bullet");
  const Json* camera = run.Find("probe", "path", kCamera);
  ASSERT_TRUE(bullet && camera);
  ASSERT_EQ((*bullet)["found"], true);
  Json from = (*camera)["components"]["Transform"]["position"];
  Json at = (*bullet)["components"]["Transform"]["position"];
  double flown = std::hypot(at[0].get<double>() - from[0].get<double>(), at[2].get<double>() - from[2].get<double>());
  EXPECT_GT(flown, 5);
  EXPECT_EQ((*bullet)["components"]["Bullet"]["hasHit"], false);
}

}  // namespace
}  // namespace scenario_test
