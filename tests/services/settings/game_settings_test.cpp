// The settings panel: stored values applied, previews on the mixer, save or discard, the quality
// level and the time scale.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/audio/audio_mixer.h"
#include "engine/core/files.h"
#include "engine/core/game_object.h"
#include "engine/core/quality_settings.h"
#include "engine/core/time.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/slider.h"
#include "flow/trace_capture.h"
#include "services/save/qnt_save_system.h"
#include "services/save/save_data.h"
#include "services/settings/qnt_game_settings.h"
#include "services/sound/qnt_sfx_controller.h"
#include "support/game_fixture.h"

namespace hunt {
namespace {

using engine::QualitySettings;

// Builds the settings panel in code and pairs it with an optional sound controller, so that a test
// can follow one value through the record, widget, mixer and file.
class GameSettingsTest : public test_support::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    // A record with default values for each test. Tests that call ResetRun partway install a new
    // one themselves before they go on.
    SaveData::SetInstance(std::make_unique<SaveData>());
  }

  // The panel with its widgets bound the way content binds them.
  QNT_GameSettings* MakeSettings() {
    auto* root = engine::GameObject::Create("GameSettings");
    auto* settings = root->AddComponent<QNT_GameSettings>();
    // The component sits on the root and only this child is switched on and off, so closing the
    // panel does not deactivate the settings component.
    auto* panel = engine::GameObject::Create("SettingsPanel", &root->transform());
    settings->SettingsPanel = panel;
    auto slider = [&](const char* name, void (QNT_GameSettings::*handler)()) {
      auto* widget = engine::GameObject::Create(name, &panel->transform())->AddComponent<engine::Slider>();
      // The slider's new value is dropped because the handlers take no argument and read the
      // widget themselves. The listener outlives this function, so it copies the pointers instead
      // of referring to locals.
      widget->onValueChanged.Add([settings, handler](float) { (settings->*handler)(); });
      return widget;
    };
    settings->MusicSlider = slider("MusicSlider", &QNT_GameSettings::SetMusicVolume);
    settings->SFXSlider = slider("SFXSlider", &QNT_GameSettings::SetSFXVolume);
    auto* dropdown =
        engine::GameObject::Create("GraphicsDropdown", &panel->transform())->AddComponent<engine::Dropdown>();
    // Options are listed in the platform's order, so an option's index is the quality level:
    // choosing 1 gives level 1.
    dropdown->AddOptions(QualitySettings::names());
    dropdown->onValueChanged.Add([settings](int) { settings->SetGraphicsQuality(); });
    settings->GraphicsDropdown = dropdown;
    panel->SetActive(false);
    return settings;
  }
  // A sound controller with the two exposed volumes.
  void MakeSound() {
    auto* sound = engine::GameObject::Create("SFXController")->AddComponent<QNT_SFXController>();
    mixer_ = engine::AudioMixer::Create("SoundMixer");
    // The second name is the exposed parameter, which is what Mixer() asks for.
    mixer_->AddGroup("Music", "MusicVolume");
    mixer_->AddGroup("SFX", "SFXVolume");
    sound->SoundMixer = mixer_;
  }
  float Mixer(const char* parameter) const {
    // Stays -1 if the parameter is unknown. EXPECT records the failure but does not stop, so the
    // caller then compares against -1, which no test expects.
    float value = -1;
    EXPECT_TRUE(mixer_->GetFloat(parameter, value));
    return value;
  }
  static SaveData& Record() { return *SaveData::Instance(); }
  // The stored values as the next start reads them.
  static SaveData& Restarted() {
    SaveData::SetInstance(std::make_unique<SaveData>());
    QNT_SaveSystem::LoadProgress();
    return Record();
  }
  static std::string FileText() { return engine::files::ReadAll(QNT_SaveSystem::GetSavePath()).value_or("<missing>"); }

  // Null until MakeSound runs, so tests without sound must not call Mixer().
  std::shared_ptr<engine::AudioMixer> mixer_;
};

TEST_F(GameSettingsTest, StoredValuesReachTheWidgetsTheMixerAndTheQualityLevel) {
  MakeSound();
  auto* settings = MakeSettings();
  Record().MusicVolume = 0.25f;
  Record().SFXVolume = 0.5f;
  Record().GraphicsQuality = 0;
  settings->Initialize();
  EXPECT_FLOAT_EQ(settings->MusicSlider->value(), 0.25f);
  EXPECT_FLOAT_EQ(settings->SFXSlider->value(), 0.5f);
  EXPECT_EQ(settings->GraphicsDropdown->value(), 0);
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
  // The mixer receives the slider's value as it is, 0.25 for 0.25, with no conversion to decibels
  // on the way.
  EXPECT_FLOAT_EQ(Mixer("MusicVolume"), 0.25f);
  EXPECT_FLOAT_EQ(Mixer("SFXVolume"), 0.5f);
  EXPECT_FALSE(settings->SettingsPanel->activeSelf());
}

TEST_F(GameSettingsTest, MovingASliderPreviewsAndCancelRestoresEverythingWithoutSaving) {
  MakeSound();
  auto* settings = MakeSettings();
  Record().MusicVolume = 0.8f;
  // Puts a file on disk first, so that the comparison at the end would notice a write made by the
  // preview or the cancel.
  ASSERT_TRUE(QNT_SaveSystem::SaveProgress());
  std::string before = FileText();
  settings->LoadStoredValues();

  settings->OpenSettings(false);
  EXPECT_TRUE(settings->SettingsPanel->activeSelf());
  // Started after the save above, so any save event it counts comes from the panel.
  test_support::TraceCapture trace;
  settings->MusicSlider->SetValue(0.3f);
  settings->SFXSlider->SetValue(0.1f);
  EXPECT_FLOAT_EQ(Mixer("MusicVolume"), 0.3f);
  EXPECT_FLOAT_EQ(Mixer("SFXVolume"), 0.1f);
  EXPECT_FLOAT_EQ(Record().MusicVolume, 0.8f);  // a preview stores nothing

  settings->DiscardSettings();
  EXPECT_FLOAT_EQ(settings->MusicSlider->value(), 0.8f);
  // The test never set an SFX volume in the record, so cancelling goes back to the default 1.0,
  // not to the previewed 0.1.
  EXPECT_FLOAT_EQ(settings->SFXSlider->value(), 1.0f);
  EXPECT_FLOAT_EQ(Mixer("MusicVolume"), 0.8f);
  EXPECT_FLOAT_EQ(Mixer("SFXVolume"), 1.0f);
  EXPECT_FALSE(settings->SettingsPanel->activeSelf());
  EXPECT_EQ(trace.Count("save"), 0);
  EXPECT_EQ(FileText(), before);
}

TEST_F(GameSettingsTest, SaveWritesTheWidgetsToTheFileAndTheNextStartAppliesThem) {
  MakeSound();
  auto* settings = MakeSettings();
  settings->LoadStoredValues();
  settings->OpenSettings(false);
  settings->MusicSlider->SetValue(0.4f);
  settings->SFXSlider->SetValue(0.6f);
  settings->GraphicsDropdown->SetValue(1);
  settings->SaveSettings();
  EXPECT_FALSE(settings->SettingsPanel->activeSelf());

  // Read through a new record, so these values can only have come from the file.
  auto& stored = Restarted();
  EXPECT_FLOAT_EQ(stored.MusicVolume, 0.4f);
  EXPECT_FLOAT_EQ(stored.SFXVolume, 0.6f);
  EXPECT_EQ(stored.GraphicsQuality, 1);

  // A new run: fresh panel, sound and platform level, then the start-up load.
  ResetRun();
  SaveData::SetInstance(std::make_unique<SaveData>());
  QNT_SaveSystem::LoadProgress();
  MakeSound();
  auto* next = MakeSettings();
  // Loading the record alone does not touch the platform. The stored level 1 takes effect only
  // when the panel's LoadStoredValues runs.
  EXPECT_EQ(QualitySettings::GetQualityLevel(), QualitySettings::kDefaultLevel);
  next->LoadStoredValues();
  EXPECT_FLOAT_EQ(next->MusicSlider->value(), 0.4f);
  EXPECT_FLOAT_EQ(Mixer("MusicVolume"), 0.4f);
  EXPECT_FLOAT_EQ(Mixer("SFXVolume"), 0.6f);
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 1);
}

TEST_F(GameSettingsTest, AnUnsavedQualityChangeLastsUntilDiscarded) {
  auto* settings = MakeSettings();
  settings->LoadStoredValues();
  // Level 2 comes from the record's default, since nothing was stored here. It is the level that
  // discarding must bring back.
  ASSERT_EQ(QualitySettings::GetQualityLevel(), 2);
  settings->OpenSettings(true);
  settings->GraphicsDropdown->SetValue(0);
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);  // applied while the panel is open
  settings->DiscardSettings();
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
  EXPECT_EQ(settings->GraphicsDropdown->value(), 2);
}

TEST_F(GameSettingsTest, ClosingSetsTheDefaultTimeScaleAndRaisesTheCloseEvent) {
  MakeSound();
  auto* settings = MakeSettings();
  int closed = 0;
  QNT_GameSettings::OnGameSettingsClosed.Add([&] { ++closed; });
  test_support::TraceCapture trace;
  settings->OpenSettings(true);
  // Opened during play, the panel slows time to a hundredth and does not stop it.
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.01f);
  settings->CloseSettings();
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);

  // Opened from the main menu, time is left alone; closing still sets the default.
  engine::Time::SetTimeScale(0.5f);
  settings->OpenSettings(false);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.5f);
  settings->SaveSettings();
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
  // Once for CloseSettings and once for SaveSettings, which closes the panel as well.
  EXPECT_EQ(closed, 2);
  // Two openings and two closings, one press sound each.
  EXPECT_EQ(trace.Count("sound play ButtonPress"), 4);
}

TEST_F(GameSettingsTest, WithoutASoundControllerTheSlidersStillSave) {
  auto* settings = MakeSettings();
  settings->LoadStoredValues();
  test_support::TraceCapture trace;
  settings->OpenSettings(false);
  settings->MusicSlider->SetValue(0.2f);
  settings->SaveSettings();
  // Without a controller, moving the slider and pressing the buttons must be silent and must not
  // reach a mixer, yet the value still gets to the file.
  EXPECT_TRUE(trace.Events("sound").empty());
  EXPECT_TRUE(trace.Events("mixer").empty());
  EXPECT_FLOAT_EQ(Restarted().MusicVolume, 0.2f);
}

TEST_F(GameSettingsTest, BadStoredValuesAreClampedOrRefusedWithALogLine) {
  // Without a drop-down the stored level goes to the platform as it is, which refuses a bad one.
  auto* bare = engine::GameObject::Create("GameSettings")->AddComponent<QNT_GameSettings>();
  Record().GraphicsQuality = 7;
  bare->LoadStoredValues();
  EXPECT_TRUE(Logged(engine::LogLevel::Error, "QualitySettings: no quality level 7"));
  // The refused 7 leaves the level as it was; it is not clamped to the highest one.
  EXPECT_EQ(QualitySettings::GetQualityLevel(), QualitySettings::kDefaultLevel);
  bare->OpenSettings(true);
  bare->CloseSettings();
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);

  ResetRun();
  SaveData::SetInstance(std::make_unique<SaveData>());
  auto* settings = MakeSettings();
  // With widgets bound, the widget clamps first: 3.5 becomes 1.0 on the slider. The level -4
  // becomes option 0, so the platform gets a valid 0 and has nothing to refuse.
  Record().MusicVolume = 3.5f;
  Record().GraphicsQuality = -4;
  settings->LoadStoredValues();
  EXPECT_FLOAT_EQ(settings->MusicSlider->value(), 1.0f);
  EXPECT_EQ(settings->GraphicsDropdown->value(), 0);
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);

  // No save record: nothing applied, nothing saved, and the panel still closes.
  SaveData::ResetInstance();
  settings->OpenSettings(false);
  settings->LoadStoredValues();
  // Saving without a record logs an error but must still close the panel, or the player would be
  // stuck in it.
  settings->SaveSettings();
  EXPECT_TRUE(Logged(engine::LogLevel::Error, "QNT_GameSettings.SaveSettings: no save record"));
  EXPECT_FALSE(settings->SettingsPanel->activeSelf());
}

}  // namespace
}  // namespace hunt
