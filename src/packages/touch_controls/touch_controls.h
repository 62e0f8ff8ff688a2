#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace touch_controls {

// What an on-screen control is: a joystick (axis from where the finger holds it, -1..1 each way),
// a touchpad (axis from the finger's motion this frame, times its sensitivity) or a button.
enum class ControlKind { Joystick, Touchpad, Button };

std::string_view ToString(ControlKind kind);

// One on-screen control, found by its object's name. It sits on a UI rect: in the window build a
// finger (or the mouse, when it does not already stand in for a finger) that goes down inside the
// rect drives it; the touch_* scenario steps drive engine::Input's virtual state of the same name,
// which adds to it. It reads nothing while the kit is switched off, the component is disabled, its
// object is inactive or a canvas group above it lets the pointer through (a hidden panel).
class TouchControl : public engine::Component {
 public:
  ControlKind kind = ControlKind::Button;
  // Touchpad only: the factor of the finger's motion (the aiming sensitivity). Kept positive and
  // finite: other values are logged and ignored.
  float sensitivity() const { return sensitivity_; }
  void SetSensitivity(float sensitivity);

  // Joystick: how far (in canvas units) from the rect's centre the finger must go for a full axis;
  // zero means half the rect's smaller side. Touchpad: canvas units of motion that make an axis of 1.
  float range = 0;

  // kind, name, sensitivity, axis, held.
  void Report(nlohmann::ordered_json& fields) const override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;

 private:
  friend class TouchControls;

  // Follows the finger once a frame, whoever asks first (the control's Update or a reader).
  void Refresh();
  void Release();

  float sensitivity_ = 1;
  int finger_ = -1;  // the finger holding the control; -2 the mouse; -1 none
  int64_t refreshed_frame_ = -1;
  engine::Vector2 last_point_;
  bool clicked_ = false;  // the finger went down this frame
  engine::Vector2 finger_axis_;
};

// The game's side: the state of a named control this frame.
class TouchControls {
 public:
  // The named joystick's or touchpad's {horizontal, vertical}; zero for an unknown, disabled or
  // inactive control, or while the kit is off.
  static engine::Vector2 GetAxis(std::string_view name);
  static float GetAxisHorizontal(std::string_view name) { return GetAxis(name).x; }
  static float GetAxisVertical(std::string_view name) { return GetAxis(name).y; }
  // The named button went down this frame (click) / is held (press, true every frame while held).
  static bool GetButtonClick(std::string_view name);
  static bool GetButtonPress(std::string_view name);

  // The first enabled control of that name on an active object, or null.
  static TouchControl* Find(std::string_view name);

  // The kit's switch: off, every control reads as released and centred.
  static void SetEnabled(bool enabled);
  static bool enabled();

  static void ResetForRun();
};

}  // namespace touch_controls
