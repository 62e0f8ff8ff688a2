/*
 * Translates between event kinds and their text names, with one table searched in both directions.
 */
#include "engine/input/input_event.h"

#include <array>
#include <utility>

namespace engine {
namespace {

// The size is written out, so it must grow with the list: an entry short, the last slot would be
// KeyDown with an empty name. The "touch_" names belong to the virtual controls, while real
// touches use "finger_".
constexpr std::array<std::pair<InputEventKind, std::string_view>, 14> kNames{{
    {InputEventKind::KeyDown, "key_down"},
    {InputEventKind::KeyUp, "key_up"},
    {InputEventKind::PointerDown, "pointer_down"},
    {InputEventKind::PointerUp, "pointer_up"},
    {InputEventKind::PointerMove, "pointer_move"},
    {InputEventKind::Wheel, "wheel"},
    {InputEventKind::FingerDown, "finger_down"},
    {InputEventKind::FingerMove, "finger_move"},
    {InputEventKind::FingerUp, "finger_up"},
    {InputEventKind::Stick, "stick"},
    {InputEventKind::HeldAxis, "axis"},
    {InputEventKind::VirtualButtonDown, "touch_down"},
    {InputEventKind::VirtualButtonUp, "touch_up"},
    {InputEventKind::VirtualAxis, "touch_axis"},
}};

}  // namespace

std::string_view ToString(InputEventKind kind) {
  for (auto& [k, name] : kNames) {
    if (k == kind) return name;
  }
  return "key_down";
}

// The match is exact, so "Key_Down" gives nullopt, as does any other name not in the table.
std::optional<InputEventKind> InputEventKindNamed(std::string_view name) {
  for (auto& [kind, n] : kNames) {
    if (n == name) return kind;
  }
  return std::nullopt;
}

}  // namespace engine
