#include "packages/touch_controls/touch_controls.h"

namespace touch_controls {

std::string_view ToString(ControlKind kind) {
  switch (kind) {
    case ControlKind::Joystick:
      return "joystick";
    case ControlKind::Touchpad:
      return "touchpad";
    case ControlKind::Button:
      return "button";
  }
  return "button";
}

void TouchControl::SetSensitivity(float sensitivity) { sensitivity_ = sensitivity; }
void TouchControl::Report(nlohmann::ordered_json&) const {}
void TouchControl::OnEnable() {}
void TouchControl::OnDisable() {}
void TouchControl::Update() {}
void TouchControl::Release() {}

engine::Vector2 TouchControls::GetAxis(std::string_view) { return {}; }
bool TouchControls::GetButtonClick(std::string_view) { return false; }
bool TouchControls::GetButtonPress(std::string_view) { return false; }
TouchControl* TouchControls::Find(std::string_view) { return nullptr; }
void TouchControls::SetEnabled(bool) {}
bool TouchControls::enabled() { return true; }
void TouchControls::ResetForRun() {}

}  // namespace touch_controls
