#pragma once

// Helpers of the menu scenarios: steps, probes by path, and the times the menus need.

#include <string>
#include <vector>

#include "scenarios/harness.h"
#include "support/trace_calls.h"

namespace scenario_test {

// The splash hands over at about 3.5 s; the main menu's panels are in view 4.3 s after it opens;
// a fader change takes about half a second.
inline constexpr double kMenuShown = 8.0;
inline constexpr double kFaded = 1.0;
// The main menu has faded in and takes taps.
inline constexpr double kMenuReady = 6;

inline Json Step(double at, const std::string& action, Json argument) {
  return {{"at", at}, {action, std::move(argument)}};
}

// A first run asks about reminders in a modal dialog at the splash; the menus take no tap until a
// player answers it.
inline Json AnswerReminderPrompt() { return Step(1, "alert", "Not Now"); }

// `trips` trips from the main menu to the level selection and back, one every 3 s from `t` (the
// menu opens again at each return); returns the time the next trip would start.
inline double AddMenuTrips(Json& steps, double t, int trips) {
  for (int trip = 0; trip < trips; ++trip, t += 3) {
    steps.push_back(Step(t, "click", "PlayLevelsMode"));
    steps.push_back(Step(t + 1.5, "click", "BackButton"));
  }
  return t;
}

inline std::vector<Json> ProbesOf(const RunResult& run, const std::string& path) {
  std::vector<Json> found;
  for (auto& probe : run.Events("probe")) {
    if (probe["path"] == path) found.push_back(probe);
  }
  return found;
}

// The first probe of `path` reporting `component`; throws (fails the test) when there is none.
inline const Json& ProbedComponent(const RunResult& run, const std::string& path, const std::string& component,
                                   size_t index = 0) {
  static std::vector<Json> kept;
  kept = ProbesOf(run, path);
  return kept.at(index).at("components").at(component);
}

inline void ExpectEveryClickOk(const RunResult& run) {
  for (auto& click : run.Events("click")) EXPECT_EQ(click["result"], "ok") << click.dump();
}

inline std::vector<std::string> CallsOf(const RunResult& run) { return test_support::CallLines(run.trace); }

}  // namespace scenario_test
