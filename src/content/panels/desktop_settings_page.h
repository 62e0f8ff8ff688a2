#pragma once

#include "engine/core/game_object.h"

namespace hunt::content {

// The desktop settings' page of the settings panel: DesktopSettingsRows on `root`, a "DesktopSettings"
// button on `panel` that opens the hidden page "DesktopSettingsPage" with "SensitivitySlider",
// "InvertLookToggle", "FieldOfViewSlider", "FullscreenToggle", "FrameRateDropdown" and a "ClosePage"
// button. The panel's "SaveSettings" and "DiscardSettings" buttons (built before) also save or
// discard the page's values. Puts the stored desktop settings in force.
void AddDesktopSettingsPage(engine::GameObject& root, engine::GameObject& panel);

}  // namespace hunt::content
