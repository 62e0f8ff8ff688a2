// The world's sound in a headless run, as QA would watch it: the hunter's steps while the joystick
// walks him and none once he stands, the rifle's shot on its own plain effect source, and the
// trace's sound events still the sound controller's alone.

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "scenarios/gameplay_paths.h"
#include "scenarios/harness.h"

namespace scenario_test {
namespace {

Json WalkThenShootScenario() {
  Json walk = {{"name", "Move Joystick"}, {"x", 0}, {"y", 1}};
  Json stop = {{"name", "Move Joystick"}, {"x", 0}, {"y", 0}};
  return {{"seconds", 5},
          {"start_scene", "GamePlay"},
          {"save", {{"Tutorial", false}}},
          {"facade", {{"SessionStartScene", "LevelSelection"}, {"CurrentLevel", 2}, {"CurrentGameMode", "LevelMode"}}},
          {"resources", {{"Content/GamePlay/Controller", {{"EnableBriefing", false}}}}},
          {"steps", Json::array({{{"at", 1.0}, {"probe", kHunter}},
                                 {{"at", 1.1}, {"touch_axis", walk}},
                                 {{"at", 3.1}, {"touch_axis", stop}},
                                 {{"at", 3.6}, {"probe", kHunter}},
                                 {{"at", 4.4}, {"probe", kHunter}},
                                 {{"at", 4.5}, {"touch_down", "ShootRight"}},
                                 {{"at", 4.6}, {"touch_up", "ShootRight"}},
                                 {{"at", 4.7}, {"probe", kRifle}}})}};
}

Json ProbedAt(const RunResult& run, const std::string& path, double at) {
  for (const auto& probe : run.Events("probe")) {
    if (probe["path"] == path && std::abs(probe["t"].get<double>() - at) < 0.05) return probe;
  }
  ADD_FAILURE() << "no probe of " << path << " at " << at;
  return Json::object();
}

TEST(WorldSoundScenario, WalkingStepsStandingIsQuietAndTheShotIsTheHuntersOwn) {
  TempFolder data;
  RunResult run = RunGame(data, WalkThenShootScenario());
  ASSERT_EQ(run.exit_status, 0) << run.stderr_text;
  EXPECT_FALSE(run.HasLog("error", ""));

  auto steps_at = [&](double at) { return ProbedAt(run, kHunter, at)["components"]["Footsteps"]["steps"]; };
  EXPECT_EQ(steps_at(1.0), 0) << "standing still at the start";
  int walked = steps_at(3.6).get<int>();
  // Two seconds of walking at about five metres a second, a step every one and a half.
  EXPECT_GE(walked, 4);
  EXPECT_LE(walked, 9);
  EXPECT_EQ(steps_at(4.4), walked) << "no steps once he stands";

  Json rifle = ProbedAt(run, kRifle, 4.7)["components"]["AudioSource"];
  EXPECT_EQ(rifle["oneShots"], 1) << "the shot rings";
  EXPECT_EQ(rifle["spatialBlend"], 0) << "the hunter's own rifle is plain sound";
  EXPECT_EQ(rifle["outputAudioMixerGroup"], "SFX");

  // World sounds write no sound events: those stay the sound controller's.
  const std::set<std::string> kControllerSources = {"BGAudioSource", "SFXAudioSource", "SoundMixer"};
  for (const auto& event : run.Events("sound")) EXPECT_TRUE(kControllerSources.contains(event["source"])) << event;
}

}  // namespace
}  // namespace scenario_test
