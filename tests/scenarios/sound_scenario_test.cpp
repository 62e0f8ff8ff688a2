// The game's sound as a QA run sees it headless: the splash sting on the effect source and the
// stored volumes on the mixer, from the first frame.

#include <gtest/gtest.h>

#include "scenarios/harness.h"

namespace scenario_test {
namespace {

const Json& Probed(const RunResult& run, const std::string& path) {
  const Json* probe = run.Find("probe", "path", path);
  EXPECT_NE(probe, nullptr) << path;
  static const Json kNone = Json::object();
  return probe ? *probe : kNone;
}

TEST(SoundScenario, TheSplashPlaysItsStingAndTheStoredVolumesReachTheMixer) {
  TempFolder data;
  auto run = RunGame(
      data, {{"seconds", 1},
             {"save", {{"MusicVolume", 0.3}, {"SFXVolume", 0.6}}},
             {"steps",
              {{{"at", 0.5}, {"probe", "SFXController/SFXAudioSource"}}, {{"at", 0.5}, {"probe", "SFXController"}}}}});
  ASSERT_EQ(run.exit_status, 0) << run.stderr_text;

  // The splash loads them, and the settings panel may again: each time from the record.
  int music = 0, effects_volume = 0;
  for (auto& event : run.Events("mixer")) {
    bool is_music = event["parameter"] == "MusicVolume";
    music += is_music;
    effects_volume += event["parameter"] == "SFXVolume";
    EXPECT_EQ(event["value"], is_music ? 0.3 : 0.6) << event.dump();
  }
  EXPECT_GE(music, 1);
  EXPECT_GE(effects_volume, 1);
  const Json* sting = run.Find("sound", "clip", "SplashScreen");
  ASSERT_NE(sting, nullptr);
  EXPECT_EQ((*sting)["source"], "SFXAudioSource");

  auto& effects = Probed(run, "SFXController/SFXAudioSource")["components"]["AudioSource"];
  EXPECT_EQ(effects["clip"], "SplashSting");
  EXPECT_EQ(effects["isPlaying"], true);
  EXPECT_NEAR(effects["time"].get<double>(), 0.5, 0.05);
  EXPECT_EQ(effects["outputAudioMixerGroup"], "SFX");
  auto& controller = Probed(run, "SFXController")["components"]["QNT_SFXController"];
  EXPECT_FLOAT_EQ(controller["MusicVolume"].get<float>(), 0.3f);
  EXPECT_EQ(controller["Initialized"], false);
}

}  // namespace
}  // namespace scenario_test
