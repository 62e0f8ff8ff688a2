#pragma once

#include <string>
#include <string_view>

#include "engine/core/math.h"

namespace engine {

// What a device (or a scenario step standing in for one) tells the input layer. The window's SDL
// events, the scenario steps and a recording's replay all arrive as these, so a replay drives
// exactly what the player drove.
enum class InputEventKind {
  KeyDown,            // name: a key or controller button ("w", "left shift", "controller a")
  KeyUp,              //
  PointerDown,        // id: mouse button 0..2; position: window pixels
  PointerUp,          //
  PointerMove,        // position; value: relative motion in pixels
  Wheel,              // value.y: notches, up positive
  FingerDown,         // id: finger; position: window pixels
  FingerMove,         //
  FingerUp,           //
  Stick,              // name: "left" or "right"; value: -1..1 each way, y up positive
  HeldAxis,           // name: an axis ("Mouse X"); value.x, held until changed
  VirtualButtonDown,  // name: a touch-controls button
  VirtualButtonUp,    //
  VirtualAxis,        // name: a touch-controls joystick or touchpad; value
};

// "key_down", "key_up", "pointer_down", ... (the scenario action that feeds the kind).
constexpr std::string_view ToString(InputEventKind kind) {
  switch (kind) {
    case InputEventKind::KeyDown:
      return "key_down";
    case InputEventKind::KeyUp:
      return "key_up";
    case InputEventKind::PointerDown:
      return "pointer_down";
    case InputEventKind::PointerUp:
      return "pointer_up";
    case InputEventKind::PointerMove:
      return "pointer_move";
    case InputEventKind::Wheel:
      return "wheel";
    case InputEventKind::FingerDown:
      return "finger_down";
    case InputEventKind::FingerMove:
      return "finger_move";
    case InputEventKind::FingerUp:
      return "finger_up";
    case InputEventKind::Stick:
      return "stick";
    case InputEventKind::HeldAxis:
      return "axis";
    case InputEventKind::VirtualButtonDown:
      return "touch_down";
    case InputEventKind::VirtualButtonUp:
      return "touch_up";
    case InputEventKind::VirtualAxis:
      return "touch_axis";
  }
  return "key_down";
}

struct InputEvent {
  InputEventKind kind = InputEventKind::KeyDown;
  std::string name;
  int id = 0;
  Vector2 position;
  Vector2 value;
};

}  // namespace engine
