// The settings panel as a player uses it from the main menu: sliders and the quality drop-down,
// saved or discarded, and what the next start makes of the save file.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/files.h"
#include "scenarios/menu_scenario.h"

namespace scenario_test {
namespace {

// From the splash to the main menu, the reminder permission dialog answered, then `steps`.
Json FromTheMenu(double seconds, std::vector<Json> steps, Json save = Json::object()) {
  Json all = Json::array({Step(1, "alert", "Not Now")});
  for (auto& step : steps) all.push_back(std::move(step));
  Json scenario = {{"seconds", seconds}, {"steps", std::move(all)}};
  if (!save.empty()) scenario["save"] = std::move(save);
  return scenario;
}

const Json& Settings(const Json& probe) { return probe.at("components").at("QNT_GameSettings"); }

// The values the mixer was given for `parameter`, in order.
std::vector<float> MixerValues(const RunResult& run, const std::string& parameter) {
  std::vector<float> values;
  for (auto& event : run.Events("mixer")) {
    if (event["parameter"] == parameter) values.push_back(event["value"].get<float>());
  }
  return values;
}

void ExpectClicksOk(const RunResult& run) {
  for (auto& click : run.Events("click")) EXPECT_EQ(click["result"], "ok") << click.dump();
}

TEST(SettingsScenario, SavedSettingsAreOnDiskAndTheNextStartAppliesThem) {
  TempFolder data;
  auto first = RunGame(data, FromTheMenu(9,
                                         {Step(kMenuReady, "click", "OpenSettingsScreen"),
                                          Step(6.5, "slider", {{"path", "MusicSlider"}, {"value", 0.3}}),
                                          Step(6.6, "slider", {{"path", "SFXSlider"}, {"value", 0.6}}),
                                          Step(6.7, "dropdown", {{"path", "GraphicsDropdown"}, {"value", "Low"}}),
                                          Step(7, "click", "SaveSettings"), Step(7.5, "probe", "GameSettings")},
                                         {{"MusicVolume", 0.8}}));
  ASSERT_EQ(first.exit_status, 0) << first.stderr_text;
  ExpectClicksOk(first);
  // The slider previews on the sound controller and its mixer while the panel is open.
  const Json* preview = first.Find("sound", "action", "music_volume");
  ASSERT_NE(preview, nullptr);
  EXPECT_FLOAT_EQ(preview->at("volume").get<float>(), 0.3f);
  EXPECT_FLOAT_EQ(MixerValues(first, "MusicVolume").back(), 0.3f);
  EXPECT_FLOAT_EQ(MixerValues(first, "SFXVolume").back(), 0.6f);
  EXPECT_TRUE(first.HasLog("info", "QualitySettings: quality level 0 (Low)"));
  auto probe = first.Events("probe").at(0);
  EXPECT_EQ(Settings(probe)["open"], false);

  Json file = SaveFile(data);
  EXPECT_FLOAT_EQ(file["MusicVolume"].get<float>(), 0.3f);
  EXPECT_FLOAT_EQ(file["SFXVolume"].get<float>(), 0.6f);
  EXPECT_EQ(file["GraphicsQuality"], 0);
  EXPECT_EQ(first.Events("save").back()["sha256"], engine::files::Sha256Hex(ReadFile(data.File("SavedGame.json"))));

  // The next start, on the same folder, brings the saved values to the panel, mixer and platform.
  auto second = RunGame(data, {{"seconds", 1}, {"steps", {Step(0.5, "probe", "GameSettings")}}});
  ASSERT_EQ(second.exit_status, 0) << second.stderr_text;
  auto restarted = Settings(second.Events("probe").at(0));
  EXPECT_FLOAT_EQ(restarted["MusicSlider"].get<float>(), 0.3f);
  EXPECT_FLOAT_EQ(restarted["SFXSlider"].get<float>(), 0.6f);
  EXPECT_EQ(restarted["GraphicsDropdown"], 0);
  EXPECT_EQ(restarted["QualityLevel"], 0);
  ASSERT_FALSE(MixerValues(second, "MusicVolume").empty());
  EXPECT_FLOAT_EQ(MixerValues(second, "MusicVolume").front(), 0.3f);
}

TEST(SettingsScenario, DiscardedSettingsLeaveTheFileAndRestoreTheStoredValues) {
  TempFolder data;
  auto run = RunGame(data, FromTheMenu(9,
                                       {Step(5.9, "timescale", 0.5), Step(kMenuReady, "click", "OpenSettingsScreen"),
                                        Step(6.5, "slider", {{"path", "MusicSlider"}, {"value", 0.2}}),
                                        Step(6.6, "dropdown", {{"path", "GraphicsDropdown"}, {"value", "Low"}}),
                                        Step(7, "click", "DiscardSettings"), Step(7.5, "probe", "GameSettings")},
                                       {{"MusicVolume", 0.8}, {"GraphicsQuality", 1}}));
  ASSERT_EQ(run.exit_status, 0) << run.stderr_text;
  ExpectClicksOk(run);
  auto mixer = MixerValues(run, "MusicVolume");
  ASSERT_GE(mixer.size(), 2u);
  EXPECT_FLOAT_EQ(mixer[mixer.size() - 2], 0.2f);  // the preview
  EXPECT_FLOAT_EQ(mixer.back(), 0.8f);             // the stored volume again
  auto settings = Settings(run.Events("probe").at(0));
  EXPECT_FLOAT_EQ(settings["MusicSlider"].get<float>(), 0.8f);
  EXPECT_EQ(settings["QualityLevel"], 1);
  EXPECT_EQ(settings["open"], false);

  // Nothing was saved after the panel opened; the file keeps the stored values.
  double opened = run.Events("click").at(0)["rt"].get<double>();
  for (auto& save : run.Events("save")) EXPECT_LT(save["rt"].get<double>(), opened) << save.dump();
  Json file = SaveFile(data);
  EXPECT_FLOAT_EQ(file["MusicVolume"].get<float>(), 0.8f);
  EXPECT_EQ(file["GraphicsQuality"], 1);
  // Opened from the menu, time is left at the slowed scale; closing still sets the default.
  auto scales = run.Events("timescale");
  ASSERT_EQ(scales.size(), 2u);
  EXPECT_FLOAT_EQ(scales[0]["value"].get<float>(), 0.5f);
  EXPECT_GT(scales[1]["rt"].get<double>(), opened + 0.5);
  EXPECT_FLOAT_EQ(scales[1]["value"].get<float>(), 1.0f);
}

}  // namespace
}  // namespace scenario_test
