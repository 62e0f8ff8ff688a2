/*
 * Keeps a working copy of the desktop settings in pending_ and carries it between the widgets and
 * DesktopSettings. A slider or drop-down handler copies its widget's value into pending_, a toggle
 * flips a flag there, and the whole copy is then previewed. Saving hands the copy to
 * DesktopSettings and reads the current settings back; discarding loads them over the copy.
 */
#include "services/settings/desktop_settings_rows.h"

#include <algorithm>
#include <iterator>

#include "engine/core/game_object.h"
#include "engine/core/report_fields.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

namespace hunt {

std::vector<std::string> DesktopSettingsRows::FrameRateCapOptions() {
  std::vector<std::string> options;
  // Yields one option per cap without skipping any, because SetFrameRateCap uses the option's
  // index to look up the cap. A cap of 60 becomes "60 fps".
  for (int32_t cap : DesktopSettingsRecord::kFrameRateCaps) {
    if (cap == DesktopSettingsRecord::kTargetFrameRate) {
      options.emplace_back("Game default");
    } else if (cap == DesktopSettingsRecord::kUnlimited) {
      options.emplace_back("Unlimited");
    } else {
      options.push_back(std::to_string(cap) + " fps");
    }
  }
  return options;
}

const char* DesktopSettingsRows::OnOffText(bool on) { return on ? "On" : "Off"; }

void DesktopSettingsRows::LoadStoredValues() {
  // pending_ has to be replaced first, since ShowOnWidgets draws from it.
  pending_ = DesktopSettings::Current();
  ShowOnWidgets();
  DesktopSettings::Apply();
  ClosePage();
}

void DesktopSettingsRows::OpenPage() {
  if (auto* page = Page.Get()) page->SetActive(true);
}

void DesktopSettingsRows::ClosePage() {
  if (auto* page = Page.Get()) page->SetActive(false);
}

void DesktopSettingsRows::SetSensitivity() {
  if (!SensitivitySlider) return;
  pending_.MouseSensitivity = SensitivitySlider->value();
  Preview();
}

void DesktopSettingsRows::SetFieldOfView() {
  if (!FieldOfViewSlider) return;
  pending_.FieldOfView = FieldOfViewSlider->value();
  Preview();
}

void DesktopSettingsRows::SetFrameRateCap() {
  if (!FrameRateDropdown) return;
  const auto& caps = DesktopSettingsRecord::kFrameRateCaps;
  // Clamping keeps the lookup inside the list: an index of -1 picks the first cap, and one equal
  // to caps.size() picks the last.
  auto index = static_cast<size_t>(std::clamp(FrameRateDropdown->value(), 0, static_cast<int>(caps.size()) - 1));
  pending_.FrameRateCap = caps[index];
  Preview();
}

void DesktopSettingsRows::ToggleInvertLook() {
  pending_.InvertLook = !pending_.InvertLook;
  ShowOnWidgets();
  Preview();
}

void DesktopSettingsRows::ToggleFullscreen() {
  pending_.Fullscreen = !pending_.Fullscreen;
  ShowOnWidgets();
  Preview();
}

void DesktopSettingsRows::Save() {
  // A failed write is logged there; the choice stays in force for the run.
  (void)DesktopSettings::Save(pending_);
  // Read back so the page shows what DesktopSettings holds after the save, not what was asked for.
  pending_ = DesktopSettings::Current();
  ShowOnWidgets();
  ClosePage();
}

void DesktopSettingsRows::Discard() { LoadStoredValues(); }

void DesktopSettingsRows::ShowOnWidgets() {
  // Set without notification, so refreshing the widgets does not run the change handlers and
  // preview again.
  if (auto* slider = SensitivitySlider.Get()) slider->SetValueWithoutNotify(pending_.MouseSensitivity);
  if (auto* slider = FieldOfViewSlider.Get()) slider->SetValueWithoutNotify(pending_.FieldOfView);
  if (auto* label = InvertLookLabel.Get()) label->text = OnOffText(pending_.InvertLook);
  if (auto* label = FullscreenLabel.Get()) label->text = OnOffText(pending_.Fullscreen);
  if (auto* dropdown = FrameRateDropdown.Get()) {
    const auto& caps = DesktopSettingsRecord::kFrameRateCaps;
    auto found = std::find(caps.begin(), caps.end(), pending_.FrameRateCap);
    // A cap that is not in the list shows as option 0; pending_ itself keeps its value.
    dropdown->SetValueWithoutNotify(found == caps.end() ? 0 : static_cast<int>(std::distance(caps.begin(), found)));
  }
}

void DesktopSettingsRows::Preview() { DesktopSettings::Preview(pending_); }

void DesktopSettingsRows::Report(nlohmann::ordered_json& fields) const {
  fields["open"] = Page && Page->activeSelf();
  engine::ReportFields(fields, pending_, engine::TableOf<DesktopSettingsRecord>());
}

}  // namespace hunt
