/*
 * Builds the "Controls & display" page inside an existing settings panel and wires it to a
 * DesktopSettingsRows component added to the root object. The widgets hold no settings logic: each
 * event calls a member function of that component, which in turn is given pointers to the widgets.
 * The panel's own save and discard buttons get extra listeners, so they cover this page too.
 * Stored values are loaded last, once every widget pointer is set.
 */
#include "content/panels/desktop_settings_page.h"

#include <functional>
#include <string>
#include <utility>

#include "content/panels/panel_backdrop.h"
#include "content/scenes/game_play/widget_helpers.h"
#include "content/ui_factory.h"
#include "engine/ui/button.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "services/settings/desktop_settings_rows.h"

namespace hunt::content {
namespace {

constexpr engine::Vector2 kWidgetSize{520, 56};
constexpr engine::Vector2 kDesktopSettingsButtonSize{300, 90};
constexpr engine::Color kTrackColour{0.25f, 0.3f, 0.25f, 1};

using RowsOperation = void (DesktopSettingsRows::*)();

// The callback keeps a Ref, not a raw pointer, and resolves it at each call. If the component is
// gone by then, the click or change does nothing.
std::function<void()> CallRows(engine::Ref<DesktopSettingsRows> rows, RowsOperation operation) {
  return [rows, operation] {
    if (auto* target = rows.Get()) (target->*operation)();
  };
}

// Makes a label and a slider on the same height of the page and returns the slider, so the caller
// can hand it to the rows component.
engine::Slider* MakeRowSlider(const std::string& name, const std::string& label, engine::Transform& page, float y,
                              float min, float max, std::function<void()> on_change) {
  MakeLabel(name + "Label", &page, label, 32, {0.3f, y}, {420, 60});
  auto* object = MakeRect(name, &page, {0.62f, y}, kWidgetSize);
  AddImage(object, kTrackColour);
  auto* slider = object->AddComponent<engine::Slider>();
  slider->SetMinValue(min);
  slider->SetMaxValue(max);
  // The listener is added after the limits are set, so setting them cannot call on_change. The new
  // value is dropped because the rows' operations take no arguments.
  slider->onValueChanged.Add([on_change = std::move(on_change)](float) { on_change(); });
  return slider;
}

// An on/off row: a button whose label says the state; the rows' handler flips it.
engine::Text* MakeRowToggle(const std::string& name, const std::string& label, engine::Transform& page, float y,
                            std::function<void()> on_click) {
  MakeLabel(name + "Label", &page, label, 32, {0.3f, y}, {420, 60});
  auto* button =
      MakeButton(name, &page, DesktopSettingsRows::OnOffText(false), {0.62f, y}, {200, 64}, std::move(on_click));
  // Returns the button's text rather than the button, since the state is shown there. It starts as
  // the text for off.
  return button->gameObject().GetComponentInChildren<engine::Text>(true);
}

// Adds a listener beside those the button already has. If the panel has no child of that name, or
// the child has no Button, nothing is attached and nothing is reported.
void AlsoOnClick(engine::GameObject& panel, const char* button_name, std::function<void()> listener) {
  auto* found = panel.transform().Find(button_name);
  auto* button = found ? found->gameObject().GetComponent<engine::Button>() : nullptr;
  if (button) button->onClick.Add(std::move(listener));
}

}  // namespace

void AddDesktopSettingsPage(engine::GameObject& root, engine::GameObject& panel) {
  engine::Ref<DesktopSettingsRows> rows(root.AddComponent<DesktopSettingsRows>());
  MakeButton("DesktopSettings", &panel.transform(), "Controls & display", {0.5f, 0.25f}, {420, 70},
             CallRows(rows, &DesktopSettingsRows::OpenPage));

  // Over the panel's own rows, under nothing else: the panel's save and discard are one page back.
  auto* page = MakePanelBackdrop(panel, "DesktopSettingsPage", "Controls & display", 0.85f);
  // Rows are spaced 0.1 apart, from 0.7 to 0.3, with the Back button at 0.15. Another row needs
  // the others moved to make room.
  auto& area = page->transform();
  rows->SensitivitySlider =
      MakeRowSlider("SensitivitySlider", "Mouse sensitivity", area, 0.7f, DesktopSettingsRecord::kMinSensitivity,
                    DesktopSettingsRecord::kMaxSensitivity, CallRows(rows, &DesktopSettingsRows::SetSensitivity));
  rows->InvertLookLabel = MakeRowToggle("InvertLookToggle", "Invert look", area, 0.6f,
                                        CallRows(rows, &DesktopSettingsRows::ToggleInvertLook));
  auto* fov =
      MakeRowSlider("FieldOfViewSlider", "Field of view", area, 0.5f, DesktopSettingsRecord::kMinFieldOfView,
                    DesktopSettingsRecord::kMaxFieldOfView, CallRows(rows, &DesktopSettingsRows::SetFieldOfView));
  fov->SetWholeNumbers(true);
  rows->FieldOfViewSlider = fov;
  rows->FullscreenLabel = MakeRowToggle("FullscreenToggle", "Fullscreen", area, 0.4f,
                                        CallRows(rows, &DesktopSettingsRows::ToggleFullscreen));

  MakeLabel("FrameRateLabel", &area, "Frame-rate cap", 32, {0.3f, 0.3f}, {420, 60});
  auto* cap = MakeRect("FrameRateDropdown", &area, {0.62f, 0.3f}, {520, 64});
  AddImage(cap, kTrackColour);
  auto* dropdown = cap->AddComponent<engine::Dropdown>();
  // The options are filled in before the listener is attached, so adding them cannot trigger
  // SetFrameRateCap.
  dropdown->AddOptions(DesktopSettingsRows::FrameRateCapOptions());
  auto set_cap = CallRows(rows, &DesktopSettingsRows::SetFrameRateCap);
  dropdown->onValueChanged.Add([set_cap](int) { set_cap(); });
  rows->FrameRateDropdown = dropdown;

  MakeButton("ClosePage", &area, "Back", {0.5f, 0.15f}, kDesktopSettingsButtonSize,
             CallRows(rows, &DesktopSettingsRows::ClosePage));
  rows->Page = page;

  // These names must match the buttons the panel has already built, so the panel's own content has
  // to exist before this function is called.
  AlsoOnClick(panel, "SaveSettings", CallRows(rows, &DesktopSettingsRows::Save));
  AlsoOnClick(panel, "DiscardSettings", CallRows(rows, &DesktopSettingsRows::Discard));
  // Must stay last: the rows component reaches the widgets through the pointers assigned above.
  rows->LoadStoredValues();
}

}  // namespace hunt::content
