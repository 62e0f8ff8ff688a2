// The hunter played headless through the on-screen controls, as a player on a phone would: the
// move joystick walks the hunter over the terrain and the fire button fires the rifle.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "scenarios/gameplay_paths.h"
#include "scenarios/harness.h"

namespace scenario_test {
namespace {

// One headless run follows a fixed timeline of touch steps, with probes of the hunter and the
// rifle placed before and after them. The test then picks those probes out of the trace by path
// and time and compares them in pairs, so each check rests on a change between two moments. The
// three stages (walk, shot, scope and zoom) share that single run, so the times in the scenario
// and in the checks must be changed together.
constexpr const char* kZoomSlider = "Canvas/PlayerControls/Hunter1/ZoomSlider";

Json WalkAndShootScenario() {
  Json walk = {{"name", "Move Joystick"}, {"x", 0}, {"y", 1}};
  Json stop = {{"name", "Move Joystick"}, {"x", 0}, {"y", 0}};
  return {{"seconds", 7},
          {"start_scene", "GamePlay"},
          {"save", {{"Tutorial", false}}},
          {"facade", {{"SessionStartScene", "LevelSelection"}, {"CurrentLevel", 2}, {"CurrentGameMode", "LevelMode"}}},
          {"resources", {{"Content/GamePlay/Controller", {{"EnableBriefing", false}}}}},
          {"steps", Json::array({{{"at", 1.0}, {"probe", kHunter}},
                                 {{"at", 1.0}, {"probe", kRifle}},
                                 {{"at", 1.1}, {"touch_axis", walk}},
                                 {{"at", 3.1}, {"touch_axis", stop}},
                                 {{"at", 4.0}, {"probe", kHunter}},
                                 {{"at", 4.5}, {"touch_down", "ShootRight"}},
                                 {{"at", 4.6}, {"touch_up", "ShootRight"}},
                                 {{"at", 5.0}, {"probe", kRifle}},
                                 {{"at", 5.2}, {"touch_down", "Scope"}},
                                 {{"at", 5.3}, {"touch_up", "Scope"}},
                                 {{"at", 5.6}, {"probe", kRifle}},
                                 {{"at", 5.7}, {"slider", {{"path", kZoomSlider}, {"value", 2}}}},
                                 {{"at", 6.2}, {"probe", kRifle}}})}};
}

// The same object is probed several times, so the time tells the probes apart. The 0.05 s margin
// allows for a step running in a nearby frame, and is far below the 0.6 s between the closest
// rifle probes. A miss records a failure and returns an empty object, whose absent members then
// read as null.
Json ProbeAt(const RunResult& run, const std::string& path, double at) {
  for (const auto& probe : run.Events("probe")) {
    if (probe["path"] == path && std::abs(probe["t"].get<double>() - at) < 0.05) return probe;
  }
  ADD_FAILURE() << "no probe of " << path << " at " << at;
  return Json::object();
}

TEST(HunterControls, TheJoystickWalksTheHunterOnTheGroundAndTheFireButtonFires) {
  TempFolder data;
  RunResult run = RunGame(data, WalkAndShootScenario());
  ASSERT_EQ(run.exit_status, 0) << run.stderr_text;
  EXPECT_FALSE(run.HasLog("error", ""));

  Json before = ProbeAt(run, kHunter, 1.0);
  Json after = ProbeAt(run, kHunter, 4.0);
  ASSERT_EQ(before["found"], true);
  ASSERT_EQ(before["active"], true) << "the first hunter is the one in play";
  Json from = before["components"]["Transform"]["position"];
  Json to = after["components"]["Transform"]["position"];
  // Members 0 and 2 are the ground plane; the height is left out so that a slope adds nothing to
  // the distance.
  double walked = std::hypot(to[0].get<double>() - from[0].get<double>(), to[2].get<double>() - from[2].get<double>());
  // Two seconds at up to 5 m/s, with the motor's acceleration.
  EXPECT_GT(walked, 4) << from << " -> " << to;
  // Two seconds at 5 m/s is 10 m, with half a metre to spare.
  EXPECT_LT(walked, 10.5);
  EXPECT_EQ(after["components"]["ASKCharacterMotor"]["grounded"], true) << "still on the terrain";

  EXPECT_EQ(ProbeAt(run, kRifle, 1.0)["components"]["Gun"]["timefire"], 0);
  double fired = ProbeAt(run, kRifle, 5.0)["components"]["Gun"]["timefire"].get<double>();
  // The button went down at 4.5 s, and timefire holds the time of the shot, zero before it.
  EXPECT_NEAR(fired, 4.5, 0.1) << "the rifle fired when the button went down";

  // The scope button raises the scope and shows the zoom slider, whose step in moves one step.
  Json scoped = ProbeAt(run, kRifle, 5.6)["components"]["Gun"];
  Json stepped = ProbeAt(run, kRifle, 6.2)["components"]["Gun"];
  EXPECT_EQ(scoped["Zooming"], true);
  // Compared with the probe before the slider moved, so the index the scope starts at does not
  // matter.
  EXPECT_EQ(stepped["IndexZoom"].get<int>(), scoped["IndexZoom"].get<int>() + 1) << scoped << stepped;
}

}  // namespace
}  // namespace scenario_test
