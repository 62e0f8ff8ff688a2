#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/input/input_event.h"

namespace hunt::app {

// The scenario steps that stand in for the player's devices, one per input event kind (the
// action is named by engine::ToString(kind)), and their conversion both ways: a recording writes
// what the player did as these steps, and its replay feeds them back as the same events.
//
//   "key_down" / "key_up": a key or controller button name ("w", "escape", "controller a")
//   "axis": {"Mouse X": 0.5, ...}, held until changed
//   "touch_down" / "touch_up": a touch-controls button name
//   "touch_axis": {"name": ..., "x": ..., "y": ...}
//   "pointer_down" / "pointer_up": {"x": ..., "y": ..., "button": 0..2 (default 0)}, window pixels
//   "pointer_move": {"x": ..., "y": ..., "dx": ..., "dy": ...}
//   "wheel": notches
//   "finger_down" / "finger_move" / "finger_up": {"id": 0..63, "x": ..., "y": ...}
//   "stick": {"name": "left" or "right", "x": -1..1, "y": -1..1}

// Empty when `argument` is fine for a step of that kind, else what is wrong with it.
std::string CheckInputStep(engine::InputEventKind kind, const nlohmann::ordered_json& argument);
// The events a checked step stands for, in order.
std::vector<engine::InputEvent> InputEventsOf(engine::InputEventKind kind, const nlohmann::ordered_json& argument);
// The step argument that feeds `event` again.
nlohmann::ordered_json StepArgumentOf(const engine::InputEvent& event);

}  // namespace hunt::app
