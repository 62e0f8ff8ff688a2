/*
 * Builds the settings canvas once a run and wires its widgets to the QNT_GameSettings component on
 * the canvas root. The sliders, the dropdown and the two buttons reach that component through
 * callbacks made by CallSettings, which carry no value; the component is given pointers to the
 * sliders and the dropdown instead. The panel is filled first, then passed to the desktop page,
 * and hidden last.
 */
#include "content/panels/settings_panel.h"
#include "content/panels/desktop_settings_page.h"
#include "content/panels/panel_backdrop.h"

#include <functional>
#include <string>

#include "content/scenes/game_play/widget_helpers.h"
#include "content/ui_factory.h"
#include "engine/core/quality_settings.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/slider.h"
#include "services/settings/qnt_game_settings.h"

namespace hunt::content {
namespace {

constexpr int kSettingsSortingOrder = 50;  // over every scene's own canvas
constexpr engine::Vector2 kSettingsButtonSize{300, 90};

using SettingsOperation = void (QNT_GameSettings::*)();

// Binds a member function to the settings object as a plain callback. The object is looked up
// again at each call, so a tap or change that comes after it is gone does nothing.
std::function<void()> CallSettings(engine::Ref<QNT_GameSettings> settings, SettingsOperation operation) {
  return [settings, operation] {
    if (auto* target = settings.Get()) (target->*operation)();
  };
}

engine::Slider* MakeVolumeSlider(const std::string& name, const std::string& label, engine::Transform& panel, float y,
                                 std::function<void()> on_change) {
  MakeLabel(name + "Label", &panel, label, 32, {0.3f, y}, {300, 60});
  auto* object = MakeRect(name, &panel, {0.62f, y}, {520, 48});
  auto* slider = AddSlider(object);
  slider->SetMinValue(0);
  slider->SetMaxValue(1);
  // The new value is dropped here, because the bound operation takes no argument.
  slider->onValueChanged.Add([on_change = std::move(on_change)](float) { on_change(); });
  return slider;
}

}  // namespace

void BuildSettingsPanel() {
  if (QNT_GameSettings::Instance()) return;  // built once a run
  auto* root = MakeCanvas("GameSettings", kSettingsSortingOrder);
  engine::Ref<QNT_GameSettings> settings(root->AddComponent<QNT_GameSettings>());

  auto* panel = MakePanelBackdrop(*root, "SettingsPanel", "Settings", 0.85f);
  auto& area = panel->transform();

  settings->MusicSlider =
      MakeVolumeSlider("MusicSlider", "Music", area, 0.65f, CallSettings(settings, &QNT_GameSettings::SetMusicVolume));
  settings->SFXSlider =
      MakeVolumeSlider("SFXSlider", "Effects", area, 0.5f, CallSettings(settings, &QNT_GameSettings::SetSFXVolume));

  MakeLabel("GraphicsLabel", &area, "Graphics", 32, {0.3f, 0.35f}, {300, 60});
  auto* quality = MakeRect("GraphicsDropdown", &area, {0.62f, 0.35f}, {520, 64});
  auto* dropdown = AddDropdown(quality);
  // An option's index stands for the quality level, so the names must keep the engine's order.
  dropdown->AddOptions(engine::QualitySettings::names());
  auto apply_quality = CallSettings(settings, &QNT_GameSettings::SetGraphicsQuality);
  dropdown->onValueChanged.Add([apply_quality](int) { apply_quality(); });
  settings->GraphicsDropdown = dropdown;

  MakeButton("SaveSettings", &area, "Save", {0.36f, 0.15f}, kSettingsButtonSize,
             CallSettings(settings, &QNT_GameSettings::SaveSettings));
  MakeButton("DiscardSettings", &area, "Cancel", {0.64f, 0.15f}, kSettingsButtonSize,
             CallSettings(settings, &QNT_GameSettings::DiscardSettings));

  // The page also hooks into the Save and Cancel buttons, so both must be on the panel by now.
  AddDesktopSettingsPage(*root, *panel);

  settings->SettingsPanel = panel;
  panel->SetActive(false);
}

}  // namespace hunt::content
