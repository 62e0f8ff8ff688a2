#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "services/settings/desktop_settings.h"

namespace engine {
class Dropdown;
class GameObject;
class Slider;
class Text;
}  // namespace engine

namespace hunt {

// The desktop settings' rows of the settings panel, on a page of their own: two sliders, two
// on/off buttons and a frame-rate drop-down over DesktopSettings. A change previews at once (the
// look speed, fullscreen, the cap); the panel's save stores the page's values and its discard puts
// the stored ones back, as the panel does with its volumes. The widgets are authored by content.
class DesktopSettingsRows : public engine::Component {
 public:
  // Authored: the page (built hidden), the sliders (sensitivity, field of view in degrees), the
  // on/off buttons' labels and the drop-down (option i is FrameRateCapOptions()[i]).
  engine::Ref<engine::GameObject> Page;
  engine::Ref<engine::Slider> SensitivitySlider;
  engine::Ref<engine::Text> InvertLookLabel;
  engine::Ref<engine::Slider> FieldOfViewSlider;
  engine::Ref<engine::Text> FullscreenLabel;
  engine::Ref<engine::Dropdown> FrameRateDropdown;

  // The drop-down's options, in DesktopSettingsRecord::kFrameRateCaps order.
  static std::vector<std::string> FrameRateCapOptions();
  // "On" or "Off", the on/off buttons' label texts.
  static const char* OnOffText(bool on);

  // Puts the stored settings on the widgets and in force, hides the page. At start-up and by Discard.
  void LoadStoredValues();
  void OpenPage();
  void ClosePage();

  // Change handlers: the widget's value into the pending settings, previewed.
  void SetSensitivity();
  void SetFieldOfView();
  void SetFrameRateCap();
  // The on/off buttons' handlers.
  void ToggleInvertLook();
  void ToggleFullscreen();

  // The panel's save and discard.
  void Save();
  void Discard();

  const DesktopSettingsRecord& pending() const { return pending_; }

  // open, then the pending settings by the record's member names.
  void Report(nlohmann::ordered_json& fields) const override;

 private:
  void ShowOnWidgets();
  void Preview();
  DesktopSettingsRecord pending_;
};

}  // namespace hunt
