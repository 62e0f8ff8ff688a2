/*
 * Holds the table of actions a scenario step can name, each with an argument check and a run
 * function. The check is called while the scenario is parsed and answers with an empty string or a
 * complaint that reads on from the action's name. The run function is called later, in a frame's
 * input phase, and unpacks the same argument without checking it again, so the two must agree on
 * what is accepted. Device actions are made from templates over the input event kind, while the
 * others act on game objects, widgets or engine settings.
 */
#include "app/scenario_actions.h"

#include <algorithm>
#include <array>

#include <fmt/format.h>

#include "app/checked_values.h"
#include "app/input_steps.h"
#include "app/object_report.h"
#include "app/run_options.h"
#include "engine/core/application.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "engine/core/trace.h"
#include "engine/input/input.h"
#include "engine/input/traced_click.h"
#include "engine/render/screenshot.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/pointer.h"
#include "engine/ui/slider.h"
#include "packages/native_services/alert_dialog.h"

namespace hunt::app {
namespace {

using Json = nlohmann::ordered_json;

// Argument checks.

std::string NonEmptyString(const Json& arg) {
  // The type test must come first, because get<std::string>() throws on a value that is not a
  // string.
  return arg.is_string() && !arg.get<std::string>().empty() ? "" : "expects a non-empty string";
}

// The path rules come from the screenshot code itself, so a name it would refuse already fails
// when the scenario is read.
std::string ScreenshotArgument(const Json& arg) {
  if (auto problem = NonEmptyString(arg); !problem.empty()) return problem;
  auto path_problem = engine::render::ScreenshotPathProblem(arg.get<std::string>());
  return path_problem.empty() ? "" : fmt::format("expects a file name: {}", path_problem);
}

std::string Boolean(const Json& arg) { return arg.is_boolean() ? "" : "expects true or false"; }

// The order matters: operator[] on a const JSON object needs the key to exist, so contains()
// guards it.
bool HasPath(const Json& arg) { return arg.is_object() && arg.contains("path") && arg["path"].is_string(); }

std::string SliderArgument(const Json& arg) {
  bool ok = HasPath(arg) && arg.contains("value") && FloatOf(arg["value"]);
  return ok ? "" : "expects {\"path\": string, \"value\": number}";
}

// The value is either an index or an option's text. Whether the drop-down has that option is only
// known when the step runs.
std::string DropdownArgument(const Json& arg) {
  bool ok = HasPath(arg) && arg.contains("value") && (Int32Of(arg["value"]) || arg["value"].is_string());
  return ok ? "" : "expects {\"path\": string, \"value\": whole number or option text}";
}

// Device steps: checked and fed as the input events they stand for (input_steps.h).
template <engine::InputEventKind kKind>
std::string InputArgument(const Json& arg) {
  return CheckInputStep(kKind, arg);
}

// One device step may stand for several input events, which are fed in the order InputEventsOf
// gives them.
template <engine::InputEventKind kKind>
void FeedInput(const Json& arg) {
  for (auto& event : InputEventsOf(kKind, arg)) engine::Input::Feed(std::move(event));
}

// The kind is a template parameter, so the check and the run function become plain function
// pointers with the kind built in, which is what ScenarioAction stores.
template <engine::InputEventKind kKind>
constexpr ScenarioAction InputAction() {
  return {engine::ToString(kKind), InputArgument<kKind>, FeedInput<kKind>};
}

std::string ScreenSizeArgument(const Json& arg) {
  // Answers false for a missing member as well as for one out of range. The object test in `ok`
  // runs before it.
  auto size_ok = [&](const char* member) {
    auto value = arg.contains(member) ? Int32Of(arg[member]) : std::nullopt;
    return value && *value >= kMinWindowSize && *value <= kMaxWindowSize;
  };
  bool ok = arg.is_object() && size_ok("width") && size_ok("height");
  // Doubled braces print as single ones, and {0} and {1} are reused so both members show the same
  // limits.
  return ok ? "" : fmt::format("expects {{\"width\": {0}..{1}, \"height\": {0}..{1}}}", kMinWindowSize, kMaxWindowSize);
}

std::string TimeScaleArgument(const Json& arg) {
  auto scale = FloatOf(arg);
  return scale && *scale >= 0 ? "" : "expects a number, 0 or more, within float range";
}

// Runs.

void Click(const Json& arg) {
  auto path = arg.get<std::string>();
  engine::TracedClick(FindObject(path, Lookup::ActiveFirst), path);
}

// Emits a record even when nothing is found: `found` and `active` are then false and `components`
// is an empty object, so a trace can show that an object was absent.
void Probe(const Json& arg) {
  auto path = arg.get<std::string>();
  engine::GameObject* target = FindObject(path, Lookup::Any);
  Json fields = {{"path", path}, {"found", target != nullptr}};
  fields["active"] = target ? target->activeInHierarchy() : false;
  fields["components"] = target ? ReportComponents(*target) : Json::object();
  engine::Trace::Emit("probe", std::move(fields));
}

// False passes the Boolean check but does nothing here; only true emits a snapshot. Quit treats
// its argument the same way.
void Snapshot(const Json& arg) {
  if (arg.get<bool>()) engine::Trace::Emit("snapshot", {{"objects", SnapshotObjects()}});
}

// Returns null after logging a warning, whether the object or only its component is missing.
// Callers just skip the step, and the run goes on.
template <class Widget>
Widget* ActiveWidget(const std::string& path, std::string_view what) {
  auto* target = engine::GameObject::Find(path);
  auto* widget = target ? target->GetComponent<Widget>() : nullptr;
  if (!widget) engine::Debug::LogWarning(fmt::format("Scenario: no active {} at \"{}\".", what, path));
  return widget;
}

void SetSlider(const Json& arg) {
  if (auto* slider = ActiveWidget<engine::Slider>(arg["path"].get<std::string>(), "slider")) {
    // The optional can be dereferenced untested because SliderArgument accepted the value only
    // when FloatOf gave a result.
    slider->SetValue(*FloatOf(arg["value"]));
  }
}

void SetDropdown(const Json& arg) {
  auto path = arg["path"].get<std::string>();
  auto* dropdown = ActiveWidget<engine::Dropdown>(path, "drop-down");
  if (!dropdown) return;
  const Json& value = arg["value"];
  // A whole number is used as the index directly. Anything else must be a string, since
  // DropdownArgument lets only these two through.
  if (auto index = Int32Of(value)) {
    dropdown->SetValue(*index);
    return;
  }
  auto& options = dropdown->options;
  auto found = std::find(options.begin(), options.end(), value.get<std::string>());
  if (found == options.end()) {
    engine::Debug::LogWarning(fmt::format("Scenario: drop-down \"{}\" has no option {}.", path, value.dump()));
    return;
  }
  // The position of the first equal text becomes the index: with options "30", "60", "120", the
  // value "60" selects 1. Of two equal texts, the later one can only be reached by number.
  dropdown->SetValue(static_cast<int>(found - options.begin()));
}

// The window's size a recording was made at, so its pointer positions land where they did.
void SetScreenSize(const Json& arg) { engine::Screen::SetSize(*Int32Of(arg["width"]), *Int32Of(arg["height"])); }

void SetTimeScale(const Json& arg) { engine::Time::SetTimeScale(*FloatOf(arg)); }

// Headless there is no window to take a picture of.
void Screenshot(const Json& arg) {
  if (engine::Application::isHeadless()) {
    engine::Debug::Log("Scenario: \"screenshot\" writes nothing in a headless run.");
    return;
  }
  engine::render::ScreenshotRequests::Request(arg.get<std::string>());
}

// A label the open dialog does not have is logged by the dialog and changes nothing.
void PressAlert(const Json& arg) { native_services::PressAlertButton(arg.get<std::string>()); }

void Quit(const Json& arg) {
  if (arg.get<bool>()) engine::Application::Quit();
}

using Kind = engine::InputEventKind;

// A new action needs only an entry here, as parsing and lookup both go through this table. Names
// must be unique, because the lookup stops at the first match.
constexpr std::array kActions = {
    ScenarioAction{"click", NonEmptyString, Click},
    InputAction<Kind::KeyDown>(),
    InputAction<Kind::KeyUp>(),
    InputAction<Kind::HeldAxis>(),
    InputAction<Kind::VirtualButtonDown>(),
    InputAction<Kind::VirtualButtonUp>(),
    InputAction<Kind::VirtualAxis>(),
    // What a recording of the window holds beside them.
    InputAction<Kind::PointerDown>(),
    InputAction<Kind::PointerUp>(),
    InputAction<Kind::PointerMove>(),
    InputAction<Kind::Wheel>(),
    InputAction<Kind::FingerDown>(),
    InputAction<Kind::FingerMove>(),
    InputAction<Kind::FingerUp>(),
    InputAction<Kind::Stick>(),
    ScenarioAction{"screen_size", ScreenSizeArgument, SetScreenSize},
    ScenarioAction{"slider", SliderArgument, SetSlider},
    ScenarioAction{"dropdown", DropdownArgument, SetDropdown},
    ScenarioAction{"alert", NonEmptyString, PressAlert},
    ScenarioAction{"probe", NonEmptyString, Probe},
    ScenarioAction{"snapshot", Boolean, Snapshot},
    ScenarioAction{"screenshot", ScreenshotArgument, Screenshot},
    ScenarioAction{"timescale", TimeScaleArgument, SetTimeScale},
    ScenarioAction{"quit", Boolean, Quit},
};

}  // namespace

std::span<const ScenarioAction> ScenarioActions() { return kActions; }

// Compares the whole name, case included. The pointer refers to the static table, so it stays
// valid for the whole program and must not be freed.
const ScenarioAction* FindScenarioAction(std::string_view name) {
  for (auto& action : kActions) {
    if (action.name == name) return &action;
  }
  return nullptr;
}

}  // namespace hunt::app
