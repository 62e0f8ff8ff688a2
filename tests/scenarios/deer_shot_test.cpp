// A protected deer shot in the real game, headless, through the on-screen controls: the round
// strikes it, it dies once and the player pays the penalty once, however many rounds follow.

#include <gtest/gtest.h>

#include <string>

#include "scenarios/menu_scenario.h"

namespace scenario_test {
namespace {

constexpr const char* kDeer = "Level1/Deer1";
constexpr const char* kCoinsLabel = "Canvas/HUD/Coins";

Json Look(double y) { return {{"name", "Look Touchpad"}, {"x", 0}, {"y", y}}; }

TEST(DeerShot, AShotDeerDiesOnceAndCostsThePenaltyOnce) {
  TempFolder data;
  // A deer grazing 12 m in front of the hunter's spawn on the range, the rifle's auto-fire off.
  Json scenario = {
      {"seconds", 8},
      {"start_scene", "GamePlay"},
      {"prefs", {{"ConsentGiven", 1}}},
      {"save", {{"Tutorial", false}, {"AutoFire", false}, {"Coins", 1000}}},
      {"facade", {{"SessionStartScene", "LevelSelection"}, {"CurrentLevel", 1}, {"CurrentGameMode", "LevelMode"}}},
      {"resources",
       {{"Content/GamePlay/Controller", {{"EnableBriefing", false}}},
        {"Content/GamePlay/World", {{"Level1", {{"Deer", {{0, -8}}}, {"Waypoints", {{0, -8}}}}}}}}},
      {"steps",
       {Step(1.1, "touch_axis", Look(-0.05)), Step(1.2, "touch_axis", Look(0)),  // a few degrees down
        Step(1.5, "touch_down", "ShootRight"), Step(1.6, "touch_up", "ShootRight"), Step(2.0, "probe", kDeer),
        Step(2.0, "probe", kCoinsLabel), Step(2.6, "touch_down", "ShootRight"), Step(2.7, "touch_up", "ShootRight"),
        Step(3.5, "probe", kCoinsLabel), Step(7.5, "probe", kDeer)}}};
  RunResult run = RunGame(data, scenario);
  ASSERT_EQ(run.exit_status, 0) << run.stderr_text;
  auto probes = run.Events("probe");
  ASSERT_EQ(probes.size(), 4u) << run.stderr_text;

  const Json& shot = probes[0]["components"];
  EXPECT_EQ(shot["DamageManager"]["isDead"], true) << shot.dump();
  EXPECT_EQ(shot["Animals"]["killed"], true);
  EXPECT_EQ(shot["Animals"]["Dead"], true);
  EXPECT_EQ(probes[1]["components"]["Text"]["text"], "750");
  EXPECT_EQ(probes[2]["components"]["Text"]["text"], "750") << "the second round costs nothing more";
  EXPECT_EQ(probes[3]["found"], false) << "removed 5 s after its death";
}

}  // namespace
}  // namespace scenario_test
