#include "app/scenario.h"

#include <algorithm>

#include <fmt/format.h>

namespace hunt::app {
namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kTopLevel[] = {"seconds", "resources", "save",  "save_text",
                                     "prefs",   "facade",    "start_scene", "steps"};

bool IsString(const Json& j) { return j.is_string(); }
bool IsPathObject(const Json& j, bool numeric_value) {
  return j.is_object() && j.contains("path") && j["path"].is_string() && j.contains("value") &&
         (numeric_value ? j["value"].is_number() : (j["value"].is_number() || j["value"].is_string()));
}

// Checks the argument of one action; returns an empty string when it is fine.
std::string CheckArgument(const std::string& action, const Json& arg) {
  if (action == "click" || action == "probe" || action == "key_down" || action == "key_up" ||
      action == "touch_down" || action == "touch_up" || action == "alert" || action == "screenshot") {
    return IsString(arg) && !arg.get<std::string>().empty() ? "" : "expects a non-empty string";
  }
  if (action == "snapshot" || action == "quit") {
    return arg.is_boolean() ? "" : "expects true or false";
  }
  if (action == "axis") {
    if (!arg.is_object() || arg.empty()) return "expects an object of axis names to numbers";
    for (auto& [name, value] : arg.items()) {
      if (!value.is_number()) return fmt::format("axis \"{}\" is not a number", name);
    }
    return "";
  }
  if (action == "touch_axis") {
    bool ok = arg.is_object() && arg.contains("name") && arg["name"].is_string() &&
              arg.contains("x") && arg["x"].is_number() && arg.contains("y") && arg["y"].is_number();
    return ok ? "" : "expects {\"name\": string, \"x\": number, \"y\": number}";
  }
  if (action == "timescale") {
    return arg.is_number() && arg.get<double>() >= 0 ? "" : "expects a number, 0 or more";
  }
  if (action == "slider") return IsPathObject(arg, true) ? "" : "expects {\"path\": string, \"value\": number}";
  if (action == "dropdown") {
    return IsPathObject(arg, false) ? "" : "expects {\"path\": string, \"value\": number or option text}";
  }
  return "is not a known action";
}

}  // namespace

const std::vector<std::string>& ScenarioActions() {
  static const std::vector<std::string> actions = {
      "click", "key_down", "key_up", "axis", "touch_down", "touch_up", "touch_axis", "slider",
      "dropdown", "alert", "probe", "snapshot", "screenshot", "timescale", "quit"};
  return actions;
}

std::optional<Scenario> ParseScenario(const std::string& text, std::string& error) {
  Json root;
  try {
    root = Json::parse(text);
  } catch (const Json::parse_error& e) {
    error = fmt::format("not valid JSON: {}", e.what());
    return std::nullopt;
  }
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
  auto fail = [&](std::string message) {
    error = std::move(message);
    return std::nullopt;
  };
  if (root.contains("seconds")) {
    if (!root["seconds"].is_number() || root["seconds"].get<double>() <= 0) {
      return fail("\"seconds\" must be a positive number");
    }
    scenario.seconds = root["seconds"].get<double>();
  }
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
    for (auto& [key, value] : root["prefs"].items()) {
      if (!value.is_number() && !value.is_string()) {
        return fail(fmt::format("prefs \"{}\" must be a number or a string", key));
      }
    }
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
      auto where = fmt::format("steps[{}]", index++);
      if (!step.is_object()) return fail(where + ": must be an object");
      if (!step.contains("at") || !step["at"].is_number() || step["at"].get<double>() < 0) {
        return fail(where + ": \"at\" must be a number of seconds, 0 or more");
      }
      ScenarioStep parsed;
      parsed.at = step["at"].get<double>();
      for (auto& [key, value] : step.items()) {
        if (key == "at") continue;
        if (!parsed.action.empty()) {
          return fail(fmt::format("{}: has two actions, \"{}\" and \"{}\"", where, parsed.action, key));
        }
        auto& known = ScenarioActions();
        if (std::find(known.begin(), known.end(), key) == known.end()) {
          return fail(fmt::format("{}: unknown action \"{}\"", where, key));
        }
        if (auto problem = CheckArgument(key, value); !problem.empty()) {
          return fail(fmt::format("{}: \"{}\" {}", where, key, problem));
        }
        parsed.action = key;
        parsed.argument = value;
      }
      if (parsed.action.empty()) return fail(where + ": has no action");
      scenario.steps.push_back(std::move(parsed));
    }
  }
  return scenario;
}

}  // namespace hunt::app
