#pragma once

namespace hunt::content {

// The run-long settings panel: a root canvas "GameSettings" holding QNT_GameSettings, and its
// hidden "SettingsPanel" with "MusicSlider", "SFXSlider", "GraphicsDropdown" (one option per
// platform quality level, in level order) and the buttons "SaveSettings" and "DiscardSettings",
// with the desktop settings' page (desktop_settings_page.h) whose values those buttons also keep.
// Built once, by the splash screen, before the splash asks for the stored values.
void BuildSettingsPanel();

}  // namespace hunt::content
