/*
 * Connects the settings panel's widgets to the save record, the sound controller and the
 * platform's quality level. Change handlers apply a widget's value at once without touching the
 * record; only saving writes the values back to it. Discarding loads the record over whatever was
 * previewed. Saving and discarding both end in CloseSettings, which restores the time scale and
 * tells the listeners.
 */
#include "services/settings/qnt_game_settings.h"

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/quality_settings.h"
#include "engine/core/time.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/slider.h"
#include "foundation/persistent_instance.h"
#include "foundation/qnt_settings.h"
#include "services/save/qnt_save_system.h"
#include "services/save/save_data.h"
#include "services/sound/qnt_sfx_controller.h"

namespace hunt {

void QNT_GameSettings::Awake() { ClaimPersistentInstance(instance_, this); }

void QNT_GameSettings::LoadStoredValues() {
  const SaveData* record = SaveData::Instance();
  if (!record) {
    engine::Debug::LogError("QNT_GameSettings.LoadStoredValues: no save record; the settings keep their values");
    return;
  }
  if (auto* slider = MusicSlider.Get()) slider->SetValueWithoutNotify(record->MusicVolume);
  if (auto* slider = SFXSlider.Get()) slider->SetValueWithoutNotify(record->SFXVolume);
  if (auto* dropdown = GraphicsDropdown.Get()) dropdown->SetValueWithoutNotify(record->GraphicsQuality);
  // The widgets were set without notification, so the stored values must be applied explicitly.
  // The sound controller reads the record itself, so the volumes take effect even when a slider is
  // missing.
  if (auto* sound = QNT_SFXController::Instance()) sound->LoadDefaultVolumes();
  if (GraphicsDropdown) {
    SetGraphicsQuality();
  } else {
    // No drop-down to carry the stored level: apply it as stored (a bad level is logged there).
    engine::QualitySettings::SetQualityLevel(record->GraphicsQuality);
  }
}

void QNT_GameSettings::SetMusicVolume() {
  auto* sound = QNT_SFXController::Instance();
  if (sound && MusicSlider) sound->SetMusicVolume(MusicSlider->value());
}

void QNT_GameSettings::SetSFXVolume() {
  auto* sound = QNT_SFXController::Instance();
  if (sound && SFXSlider) sound->SetSFXVolume(SFXSlider->value());
}

void QNT_GameSettings::SetGraphicsQuality() {
  if (auto* dropdown = GraphicsDropdown.Get()) engine::QualitySettings::SetQualityLevel(dropdown->value());
}

void QNT_GameSettings::OpenSettings(bool StopTime) {
  ShowPanel(true);
  ButtonPressed();
  if (StopTime) engine::Time::SetTimeScale(QNTSettings::GetPauseTimeScale());
}

void QNT_GameSettings::CloseSettings() {
  // Restored before the event is raised, so a listener that sets a time scale of its own is not
  // overridden here.
  engine::Time::SetTimeScale(QNTSettings::GetDefaultTimeScale());
  if (OnGameSettingsClosed.HasListeners()) OnGameSettingsClosed.Invoke();
  ButtonPressed();
  ShowPanel(false);
}

void QNT_GameSettings::SaveSettings() {
  if (SaveData* record = SaveData::Instance()) {
    // A missing widget leaves its stored value as it was, while the others are still saved.
    if (MusicSlider) record->MusicVolume = MusicSlider->value();
    if (SFXSlider) record->SFXVolume = SFXSlider->value();
    if (GraphicsDropdown) record->GraphicsQuality = GraphicsDropdown->value();
    QNT_SaveSystem::SaveProgress();
  } else {
    engine::Debug::LogError("QNT_GameSettings.SaveSettings: no save record; the settings are not saved");
  }
  CloseSettings();
}

void QNT_GameSettings::DiscardSettings() {
  // Without a save record the load only logs an error, and the panel still closes.
  LoadStoredValues();
  CloseSettings();
}

void QNT_GameSettings::ButtonPressed() {
  if (auto* sound = QNT_SFXController::Instance()) sound->PlaySingleSFX(SoundType::ButtonPressed);
}

void QNT_GameSettings::ShowPanel(bool shown) {
  if (auto* panel = SettingsPanel.Get()) panel->SetActive(shown);
}

void QNT_GameSettings::Report(nlohmann::ordered_json& fields) const {
  auto value_of = [](const auto& widget) {
    // A missing widget reports null, which keeps it distinct from a slider standing at 0.
    return widget ? nlohmann::ordered_json(widget->value()) : nlohmann::ordered_json(nullptr);
  };
  fields["open"] = SettingsPanel && SettingsPanel->activeSelf();
  fields["MusicSlider"] = value_of(MusicSlider);
  fields["SFXSlider"] = value_of(SFXSlider);
  fields["GraphicsDropdown"] = value_of(GraphicsDropdown);
  fields["QualityLevel"] = engine::QualitySettings::GetQualityLevel();
}

}  // namespace hunt
