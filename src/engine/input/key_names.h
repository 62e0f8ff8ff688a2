#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace engine::input {

// Every key and button name the input layer knows: the keyboard's keys as the game's input
// settings name them ("a", "1", "space", "return", "escape", "left shift", "up", "f11"), the
// mouse buttons ("mouse 0".."mouse 2") and the game controller's buttons ("controller a",
// "controller start", "controller dpad up", "controller left trigger", ...).
std::span<const std::string_view> KeyNames();
bool IsKeyName(std::string_view name);
bool IsControllerButtonName(std::string_view name);

// The axes GetAxis reads: "Horizontal", "Vertical", "Mouse X", "Mouse Y", "Mouse ScrollWheel".
std::span<const std::string_view> AxisNames();
bool IsAxisName(std::string_view name);

// The keyboard key a controller button also acts as ("controller y" is "space"), if any: the
// controller plays the keyboard's actions.
std::optional<std::string_view> KeyActedByControllerButton(std::string_view button);

// "mouse 0" for 0..2; empty otherwise.
std::string_view MouseButtonKey(int button);

}  // namespace engine::input
