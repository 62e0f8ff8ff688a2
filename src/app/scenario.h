#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace hunt::app {

// One timed action of a scenario: `action` is the member that names it ("click", "probe", ...;
// see ScenarioActions()), `argument` its value, already checked.
// A step runs once real time reaches `at`, or, when `frame` is given (a recording's steps), in
// the input phase of that frame (Time::frameCount(), 1 for the first frame).
struct ScenarioStep {
  double at = 0;
  std::optional<int64_t> frame;
  std::string action;
  nlohmann::ordered_json argument;
};

// A headless run as a QA engineer writes it down (JSON file).
struct Scenario {
  std::optional<double> seconds;
  nlohmann::ordered_json resources = nlohmann::ordered_json::object();
  std::optional<nlohmann::ordered_json> save;
  std::optional<std::string> save_text;
  nlohmann::ordered_json prefs = nlohmann::ordered_json::object();
  nlohmann::ordered_json facade = nlohmann::ordered_json::object();
  std::optional<std::string> start_scene;
  std::vector<ScenarioStep> steps;
  // A recording's real time steps between frames, seconds each: the headless loop advances its
  // clock by these in turn (then by its fixed period), so the replay sees the recorded times.
  std::vector<double> frame_times;
};

// Parses and checks a scenario text: members and step actions known, numbers finite and within
// the range of what they set, nesting bounded. On failure returns nullopt and sets `error` to a
// message that names the problem ("steps[2]: unknown action \"jump\"").
std::optional<Scenario> ParseScenario(const std::string& text, std::string& error);

}  // namespace hunt::app
