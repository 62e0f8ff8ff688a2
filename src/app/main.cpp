/*
 * Starts the game from the command line: parses the options, loads the scenario if one is named,
 * and passes both to a window run or a headless one. The chosen run's status becomes the exit
 * code.
 */
#include <string>

#include <fmt/format.h>

#include "app/command_line.h"
#include "app/run_options.h"
#include "app/runner.h"
#include "app/scenario.h"
#include "app/window_runner.h"
#include "engine/core/files.h"

int main(int argc, char** argv) {
  using namespace hunt::app;
  RunOptions options;
  if (auto status = ParseCommandLine(argc, argv, options)) return *status;

  Scenario scenario;
  if (options.scenario_file) {
    auto file = engine::files::ReadBounded(*options.scenario_file);
    if (!file) {
      fmt::print(stderr, "huntgame: cannot read the scenario file {}: {}\n", *options.scenario_file, file.error);
      return kExitBadInput;
    }
    std::string error;
    auto parsed = ParseScenario(file.bytes, error);
    if (!parsed) {
      fmt::print(stderr, "huntgame: scenario {}: {}\n", *options.scenario_file, error);
      return kExitBadInput;
    }
    scenario = std::move(*parsed);
  }
  if (!options.headless) {
    std::string no_window;
    // An empty status means that no window opened, with the reason in `no_window`; only then does
    // control go on to the headless run.
    if (auto status = RunInWindow(options, scenario, no_window)) return *status;
    fmt::print(stderr, "huntgame: no window can be opened here ({}); running headless.\n", no_window);
  }
  return RunHeadless(options, scenario);
}
