/*
 * Holds the fixed vocabulary of key, button and axis names and answers questions about it by
 * linear search. The input layer checks names against these lists before it accepts an event or a
 * query. A second small table lets controller buttons stand in for keyboard keys. The tables are
 * constants, so the spans and views handed out stay valid for the whole run of the program.
 */
#include "engine/input/key_names.h"

#include <algorithm>
#include <array>
#include <utility>

namespace engine::input {
namespace {

using namespace std::string_view_literals;

// Names match exactly, including case and spaces. "0" and "[0]" are separate keys, as are "return"
// and "enter", so code that wants both must ask for both. to_array works out the size, so a new
// name needs no count changed.
constexpr auto kKeyNames = std::to_array<std::string_view>({
    "a",
    "b",
    "c",
    "d",
    "e",
    "f",
    "g",
    "h",
    "i",
    "j",
    "k",
    "l",
    "m",
    "n",
    "o",
    "p",
    "q",
    "r",
    "s",
    "t",
    "u",
    "v",
    "w",
    "x",
    "y",
    "z",
    "0",
    "1",
    "2",
    "3",
    "4",
    "5",
    "6",
    "7",
    "8",
    "9",
    "[0]",
    "[1]",
    "[2]",
    "[3]",
    "[4]",
    "[5]",
    "[6]",
    "[7]",
    "[8]",
    "[9]",
    "[.]",
    "[/]",
    "[*]",
    "[-]",
    "[+]",
    "enter",
    "up",
    "down",
    "left",
    "right",
    "space",
    "return",
    "escape",
    "tab",
    "backspace",
    "delete",
    "insert",
    "home",
    "end",
    "page up",
    "page down",
    "left shift",
    "right shift",
    "left ctrl",
    "right ctrl",
    "left alt",
    "right alt",
    "left cmd",
    "right cmd",
    "caps lock",
    "f1",
    "f2",
    "f3",
    "f4",
    "f5",
    "f6",
    "f7",
    "f8",
    "f9",
    "f10",
    "f11",
    "f12",
    "-",
    "=",
    "[",
    "]",
    ";",
    "'",
    ",",
    ".",
    "/",
    "\\",
    "`",
    // The mouse.
    "mouse 0",
    "mouse 1",
    "mouse 2",
    // The game controller, by SDL's standard layout.
    "controller a",
    "controller b",
    "controller x",
    "controller y",
    "controller back",
    "controller guide",
    "controller start",
    "controller left stick",
    "controller right stick",
    "controller left shoulder",
    "controller right shoulder",
    "controller dpad up",
    "controller dpad down",
    "controller dpad left",
    "controller dpad right",
    "controller left trigger",
    "controller right trigger",
});

constexpr auto kAxisNames =
    std::to_array<std::string_view>({"Horizontal", "Vertical", "Mouse X", "Mouse Y", "Mouse ScrollWheel"});

// Jump, reload, sprint (and breath), switch weapon, pick up.
constexpr std::array<std::pair<std::string_view, std::string_view>, 5> kControllerKeys{{
    {"controller y"sv, "space"sv},
    {"controller x"sv, "r"sv},
    {"controller left stick"sv, "left shift"sv},
    {"controller right shoulder"sv, "q"sv},
    {"controller left shoulder"sv, "p"sv},
}};

// Taking a span lets the same search serve both lists, although their array types differ in size.
bool Contains(std::span<const std::string_view> names, std::string_view name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

std::span<const std::string_view> KeyNames() { return kKeyNames; }
bool IsKeyName(std::string_view name) { return Contains(kKeyNames, name); }
// The prefix alone is not enough: "controller z" passes the first test but is not in the list, so
// it is false.
bool IsControllerButtonName(std::string_view name) { return name.starts_with("controller ") && IsKeyName(name); }

std::span<const std::string_view> AxisNames() { return kAxisNames; }
bool IsAxisName(std::string_view name) { return Contains(kAxisNames, name); }

std::optional<std::string_view> KeyActedByControllerButton(std::string_view button) {
  for (auto& [from, key] : kControllerKeys) {
    if (from == button) return key;
  }
  return std::nullopt;
}

std::string_view MouseButtonKey(int button) {
  static constexpr std::array<std::string_view, 3> kMouse{"mouse 0", "mouse 1", "mouse 2"};
  // The range is checked before indexing, so -1 or 3 yields an empty view, which callers can test
  // for, instead of a read outside the array.
  return button >= 0 && button < 3 ? kMouse[button] : std::string_view{};
}

}  // namespace engine::input
