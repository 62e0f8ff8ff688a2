/*
 * Turns the text of a scenario into a checked Scenario, or into one message naming the first
 * problem met. The text becomes a JSON tree, its top-level names are compared with a fixed list,
 * and then each member is checked before it is copied. Steps go through ParseStep, which looks the
 * action up in the scenario action table and runs that action's own argument check. A bad argument
 * is therefore reported while the file is read, not in the middle of a run.
 */
#include "app/scenario.h"

#include <algorithm>

#include <fmt/format.h>

#include "app/checked_values.h"
#include "app/run_options.h"
#include "app/scenario_actions.h"
#include "engine/core/bounded_json.h"

namespace hunt::app {
namespace {

using Json = nlohmann::ordered_json;

// A member read in ParseScenario must also be listed here, otherwise a file that uses it is
// refused as unknown before the member is looked at.
constexpr const char* kTopLevel[] = {"seconds", "resources",   "save",  "save_text",  "prefs",
                                     "facade",  "start_scene", "steps", "frame_times"};
// A frame of a recording lasts at most this long (the engine caps a frame's game time far below).
constexpr double kMaxFrameTime = 60;

// Returns the first problem, or nullopt when every value fits. An empty object passes.
std::optional<std::string> CheckPrefs(const Json& prefs) {
  for (auto& [key, value] : prefs.items()) {
    // A whole number is judged by the 32-bit range alone and does not fall back to float:
    // 3000000000 is refused, while 0.5 goes to the float check.
    bool ok =
        value.is_string() || (value.is_number_integer() ? Int32Of(value).has_value() : FloatOf(value).has_value());
    if (!ok) {
      return fmt::format("prefs \"{}\" must be a whole number within 32 bits, a number within float range or a string",
                         key);
    }
  }
  return std::nullopt;
}

// Returns what is wrong with the step, without its position, which ParseScenario puts in front. On
// failure `parsed` may be half filled, so the caller must drop it.
std::optional<std::string> ParseStep(const Json& step, ScenarioStep& parsed) {
  if (!step.is_object()) return "must be an object";
  if (step.contains("frame")) {
    if (step.contains("at")) return "has both \"at\" and \"frame\"";
    auto frame = Int32Of(step["frame"]);
    if (!frame || *frame < 1) return "\"frame\" must be a whole frame number, 1 or more";
    parsed.frame = *frame;
  } else {
    // A missing "at" takes the same path as one that is not a number, so a step with neither time
    // member gets this message.
    auto at = step.contains("at") ? DoubleOf(step["at"]) : std::nullopt;
    if (!at || *at < 0) return "\"at\" must be a number of seconds, 0 or more";
    parsed.at = *at;
  }
  // The one member that is not a time member is the action. With {"at": 2, "click": "A", "quit":
  // true}, "click" fills parsed.action and "quit" is then refused as a second action.
  for (auto& [key, value] : step.items()) {
    if (key == "at" || key == "frame") continue;
    if (!parsed.action.empty()) return fmt::format("has two actions, \"{}\" and \"{}\"", parsed.action, key);
    const ScenarioAction* action = FindScenarioAction(key);
    if (!action) return fmt::format("unknown action \"{}\"", key);
    // The action's run function reads its argument without testing it again, so nothing may be
    // stored before this check has passed.
    if (auto problem = action->check(value); !problem.empty()) return fmt::format("\"{}\" {}", key, problem);
    parsed.action = key;
    parsed.argument = value;
  }
  if (parsed.action.empty()) return "has no action";
  return std::nullopt;
}

}  // namespace

std::optional<Scenario> ParseScenario(const std::string& text, std::string& error) {
  // Nesting is bounded before any tree is built; numbers beyond a double are refused by the parser.
  auto parsed_root = engine::json::ParseBounded(text, error);
  if (!parsed_root) return std::nullopt;
  const Json& root = *parsed_root;
  if (!root.is_object()) {
    error = "the scenario must be a JSON object";
    return std::nullopt;
  }
  for (auto& [key, value] : root.items()) {
    if (std::find(std::begin(kTopLevel), std::end(kTopLevel), key) == std::end(kTopLevel)) {
      error = fmt::format("unknown member \"{}\"", key);
      return std::nullopt;
    }
  }
  Scenario scenario;
  // Sets `error` and yields nullopt in one expression, so each check below can leave with a single
  // return.
  auto fail = [&](std::string message) {
    error = std::move(message);
    return std::nullopt;
  };
  if (root.contains("seconds")) {
    auto seconds = DoubleOf(root["seconds"]);
    if (!seconds || *seconds <= 0 || *seconds > kMaxRunSeconds) {
      return fail(fmt::format("\"seconds\" must be a positive number, at most {}", kMaxRunSeconds));
    }
    scenario.seconds = *seconds;
  }
  // These three are iterated or copied as objects further down, so their type is settled first.
  for (const char* key : {"resources", "prefs", "facade"}) {
    if (!root.contains(key)) continue;
    if (!root[key].is_object()) return fail(fmt::format("\"{}\" must be an object", key));
  }
  if (root.contains("resources")) {
    for (auto& [path, members] : root["resources"].items()) {
      if (!members.is_object()) return fail(fmt::format("resources \"{}\" must be an object of members", path));
    }
    scenario.resources = root["resources"];
  }
  if (root.contains("prefs")) {
    if (auto problem = CheckPrefs(root["prefs"])) return fail(*problem);
    scenario.prefs = root["prefs"];
  }
  if (root.contains("facade")) scenario.facade = root["facade"];
  if (root.contains("save") && root.contains("save_text")) {
    return fail("\"save\" and \"save_text\" cannot both be given");
  }
  if (root.contains("save")) {
    if (!root["save"].is_object()) return fail("\"save\" must be an object of save-record members");
    scenario.save = root["save"];
  }
  if (root.contains("save_text")) {
    if (!root["save_text"].is_string()) return fail("\"save_text\" must be a string");
    scenario.save_text = root["save_text"].get<std::string>();
  }
  if (root.contains("start_scene")) {
    if (!root["start_scene"].is_string()) return fail("\"start_scene\" must be a scene name");
    scenario.start_scene = root["start_scene"].get<std::string>();
  }
  if (root.contains("steps")) {
    if (!root["steps"].is_array()) return fail("\"steps\" must be an array");
    size_t index = 0;
    for (auto& step : root["steps"]) {
      ScenarioStep parsed;
      // The index counts from 0, so a problem in the third step is reported as steps[2].
      if (auto problem = ParseStep(step, parsed)) return fail(fmt::format("steps[{}]: {}", index, *problem));
      scenario.steps.push_back(std::move(parsed));
      ++index;
    }
  }
  if (root.contains("frame_times")) {
    if (!root["frame_times"].is_array()) return fail("\"frame_times\" must be an array of seconds");
    for (auto& time : root["frame_times"]) {
      auto seconds = DoubleOf(time);
      // Zero is accepted here, unlike for "seconds", which must be above 0.
      if (!seconds || *seconds < 0 || *seconds > kMaxFrameTime) {
        return fail(fmt::format("\"frame_times\" holds {}; each must be 0 to {} seconds", time.dump(), kMaxFrameTime));
      }
      scenario.frame_times.push_back(*seconds);
    }
  }
  return scenario;
}

}  // namespace hunt::app
