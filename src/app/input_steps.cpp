/*
 * Checks the JSON arguments of input steps and converts them to events and back. CheckInputStep
 * picks a checker by kind and returns an empty string when the argument is fine. InputEventsOf
 * then reads the same members without testing them, so it must be given only arguments that passed
 * the check for the same kind. StepArgumentOf goes the other way, and its JSON builds an equal
 * event again. The three switches must agree on the member names and on which event field holds
 * what.
 */
#include "app/input_steps.h"

#include <fmt/format.h>

#include "app/checked_values.h"
#include "engine/input/key_names.h"

namespace hunt::app {
namespace {

using Json = nlohmann::ordered_json;
using engine::InputEvent;
using engine::InputEventKind;

constexpr int kMaxFingerId = 63;

// Tests whether FloatOf gave a number, not the number itself, so a member of 0 passes. `contains`
// goes first because a const JSON object must not be indexed with a missing key.
bool HasFloat(const Json& arg, const char* member) { return arg.contains(member) && FloatOf(arg[member]); }
// A member that is present is dereferenced untested, so it must have passed HasFloat or
// OptionalFloat. A missing one takes the fallback: a move without "dx" has a motion of 0.
float FloatAt(const Json& arg, const char* member, float fallback = 0) {
  return arg.contains(member) ? *FloatOf(arg[member]) : fallback;
}

std::string CheckKey(const Json& arg) {
  if (!arg.is_string()) return "expects a key or controller button name";
  auto name = arg.get<std::string>();
  return engine::input::IsKeyName(name) ? "" : fmt::format("names no key or controller button: \"{}\"", name);
}

std::string CheckAxes(const Json& arg) {
  // An empty object is refused, as it would turn into no events at all.
  if (!arg.is_object() || arg.empty()) return "expects an object of axis names to numbers";
  for (auto& [name, value] : arg.items()) {
    if (!engine::input::IsAxisName(name)) return fmt::format("names no axis: \"{}\"", name);
    if (!FloatOf(value)) return fmt::format("axis \"{}\" is not a number within float range", name);
  }
  return "";
}

bool OptionalFloat(const Json& arg, const char* member) { return !arg.contains(member) || HasFloat(arg, member); }

std::string CheckPointer(const Json& arg, bool motion) {
  bool ok = arg.is_object() && HasFloat(arg, "x") && HasFloat(arg, "y");
  if (ok && motion) ok = OptionalFloat(arg, "dx") && OptionalFloat(arg, "dy");
  // The button may be left out, since InputEventsOf then takes 0. One that is given must be a
  // whole number: 2 passes, 3 does not.
  if (ok && !motion && arg.contains("button")) {
    auto button = Int32Of(arg["button"]);
    ok = button && *button >= 0 && *button <= 2;
  }
  if (ok) return "";
  return motion ? "expects {\"x\": number, \"y\": number, \"dx\": number, \"dy\": number}"
                : "expects {\"x\": number, \"y\": number, \"button\": 0, 1 or 2}";
}

std::string CheckFinger(const Json& arg) {
  bool ok = arg.is_object() && arg.contains("id") && HasFloat(arg, "x") && HasFloat(arg, "y");
  // The id is looked up only once the object is known to have one; otherwise it stays empty and
  // the check below fails.
  auto id = ok ? Int32Of(arg["id"]) : std::nullopt;
  ok = ok && id && *id >= 0 && *id <= kMaxFingerId;
  // The doubled braces are fmt's escape for a single one in the message.
  return ok ? "" : fmt::format("expects {{\"id\": 0..{}, \"x\": number, \"y\": number}}", kMaxFingerId);
}

std::string CheckNamedVector(const Json& arg, bool stick) {
  bool ok =
      arg.is_object() && arg.contains("name") && arg["name"].is_string() && HasFloat(arg, "x") && HasFloat(arg, "y");
  // Only a stick limits the name and the range; a virtual axis takes any string and any float. The
  // bounds are inclusive and each axis is checked alone, so x 1 with y 1 passes and x 1.5 does
  // not.
  if (ok && stick) {
    auto name = arg["name"].get<std::string>();
    ok = (name == "left" || name == "right") && std::abs(FloatAt(arg, "x")) <= 1 && std::abs(FloatAt(arg, "y")) <= 1;
  }
  if (ok) return "";
  return stick ? "expects {\"name\": \"left\" or \"right\", \"x\": -1..1, \"y\": -1..1}"
               : "expects {\"name\": string, \"x\": number, \"y\": number}";
}

std::string CheckName(const Json& arg) {
  return arg.is_string() && !arg.get<std::string>().empty() ? "" : "expects a non-empty string";
}

}  // namespace

std::string CheckInputStep(InputEventKind kind, const Json& arg) {
  switch (kind) {
    case InputEventKind::KeyDown:
    case InputEventKind::KeyUp:
      return CheckKey(arg);
    case InputEventKind::HeldAxis:
      return CheckAxes(arg);
    case InputEventKind::VirtualButtonDown:
    case InputEventKind::VirtualButtonUp:
      return CheckName(arg);
    case InputEventKind::VirtualAxis:
      return CheckNamedVector(arg, false);
    case InputEventKind::Stick:
      return CheckNamedVector(arg, true);
    case InputEventKind::PointerDown:
    case InputEventKind::PointerUp:
      return CheckPointer(arg, false);
    case InputEventKind::PointerMove:
      return CheckPointer(arg, true);
    case InputEventKind::Wheel:
      return FloatOf(arg) ? "" : "expects a number of notches";
    case InputEventKind::FingerDown:
    case InputEventKind::FingerMove:
    case InputEventKind::FingerUp:
      return CheckFinger(arg);
  }
  // The switch has no default label, so a compiler that checks enum switches can point out a new
  // kind without a case. Until it has one, its steps are refused here.
  return "is not an input step";
}

std::vector<InputEvent> InputEventsOf(InputEventKind kind, const Json& arg) {
  InputEvent event{kind, "", 0, {}, {}};
  switch (kind) {
    case InputEventKind::KeyDown:
    case InputEventKind::KeyUp:
    case InputEventKind::VirtualButtonDown:
    case InputEventKind::VirtualButtonUp:
      event.name = arg.get<std::string>();
      break;
    case InputEventKind::HeldAxis: {
      std::vector<InputEvent> events;
      // An axis step can hold several axes, and each becomes its own event with the number in
      // value.x. Two axes at 0.5 and -1 give two events, in the order the members were written.
      for (auto& [name, value] : arg.items()) events.push_back({kind, name, 0, {}, {*FloatOf(value), 0}});
      return events;
    }
    case InputEventKind::VirtualAxis:
    case InputEventKind::Stick:
      event.name = arg["name"].get<std::string>();
      event.value = {FloatAt(arg, "x"), FloatAt(arg, "y")};
      break;
    case InputEventKind::PointerDown:
    case InputEventKind::PointerUp:
      event.id = arg.contains("button") ? *Int32Of(arg["button"]) : 0;
      event.position = {FloatAt(arg, "x"), FloatAt(arg, "y")};
      break;
    case InputEventKind::PointerMove:
      event.position = {FloatAt(arg, "x"), FloatAt(arg, "y")};
      event.value = {FloatAt(arg, "dx"), FloatAt(arg, "dy")};
      break;
    case InputEventKind::Wheel:
      // Notches travel in value.y, where StepArgumentOf reads them back.
      event.value = {0, *FloatOf(arg)};
      break;
    case InputEventKind::FingerDown:
    case InputEventKind::FingerMove:
    case InputEventKind::FingerUp:
      event.id = *Int32Of(arg["id"]);
      event.position = {FloatAt(arg, "x"), FloatAt(arg, "y")};
      break;
  }
  return {event};
}

// Works on one event at a time, so an axis step with two axes comes back as two steps of one axis
// each.
Json StepArgumentOf(const InputEvent& event) {
  switch (event.kind) {
    case InputEventKind::KeyDown:
    case InputEventKind::KeyUp:
    case InputEventKind::VirtualButtonDown:
    case InputEventKind::VirtualButtonUp:
      return event.name;
    case InputEventKind::HeldAxis:
      // The double braces matter: a list holding one name and value pair makes an object, while a
      // single pair of braces would make an array of two elements.
      return {{event.name, event.value.x}};
    case InputEventKind::VirtualAxis:
    case InputEventKind::Stick:
      return {{"name", event.name}, {"x", event.value.x}, {"y", event.value.y}};
    case InputEventKind::PointerDown:
    case InputEventKind::PointerUp:
      return {{"x", event.position.x}, {"y", event.position.y}, {"button", event.id}};
    case InputEventKind::PointerMove:
      return {{"x", event.position.x}, {"y", event.position.y}, {"dx", event.value.x}, {"dy", event.value.y}};
    case InputEventKind::Wheel:
      return event.value.y;
    case InputEventKind::FingerDown:
    case InputEventKind::FingerMove:
    case InputEventKind::FingerUp:
      return {{"id", event.id}, {"x", event.position.x}, {"y", event.position.y}};
  }
  return nullptr;
}

}  // namespace hunt::app
