#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/instance_registry.h"
#include "engine/core/object.h"

namespace engine {
class Dropdown;
class GameObject;
class Slider;
}  // namespace engine

namespace hunt {

// The kit's persistent settings panel: a music slider, an effect slider and a graphics-quality
// drop-down over the save record's MusicVolume, SFXVolume and GraphicsQuality. The sliders preview
// on the sound controller while the panel is open; Save keeps the values, Discard reapplies the
// stored ones. Reached through Instance(). The widgets are authored by content; without them the
// panel's operations still keep the time scale and the close event.
class QNT_GameSettings : public engine::Component {
 public:
  static QNT_GameSettings* Instance() { return instance_.Get(); }

  // Authored: the panel object (built hidden) and its widgets. Slider values
  // are volumes from 0 to 1; drop-down option i is quality level i.
  engine::Ref<engine::GameObject> SettingsPanel;
  engine::Ref<engine::Slider> MusicSlider;
  engine::Ref<engine::Slider> SFXSlider;
  engine::Ref<engine::Dropdown> GraphicsDropdown;

  void Initialize() { LoadStoredValues(); }
  // Puts the save record's volumes and quality level on the widgets, the mixer and the platform.
  // Run at start-up by the splash screen, and by DiscardSettings.
  void LoadStoredValues();

  // Slider change handlers: pass the slider's value to the sound controller (a preview; nothing
  // is stored).
  void SetMusicVolume();
  void SetSFXVolume();
  // Drop-down change handler: selects the platform quality level of the drop-down's index.
  void SetGraphicsQuality();

  // Shows the panel; `StopTime` slows play to the pause time scale while it is open.
  void OpenSettings(bool StopTime);
  // Restores the default time scale (whatever opening did), raises OnGameSettingsClosed, hides.
  void CloseSettings();
  // Writes the widgets' values into the save record, saves it, closes. The save button.
  void SaveSettings();
  // Reapplies the stored values, closes. The cancel button.
  void DiscardSettings();

  // Raised when the panel closes; the gameplay controller adds its close handler before opening.
  static inline engine::Event<> OnGameSettingsClosed;
  // Its subscribers are scene components, gone with the run.
  static inline const engine::ResetHook kClearClosed{"QNT_GameSettings::OnGameSettingsClosed",
                                                     [] { OnGameSettingsClosed.Clear(); }};

  // open, MusicSlider, SFXSlider, GraphicsDropdown (their values), QualityLevel.
  void Report(nlohmann::ordered_json& fields) const override;

 protected:
  void Awake() override;

 private:
  void ButtonPressed();
  void ShowPanel(bool shown);

  static inline engine::RunLongRef<QNT_GameSettings> instance_{"QNT_GameSettings"};
};

}  // namespace hunt
