#include <cstdio>
#include <string>

#include <CLI/CLI.hpp>

#include "app/run_options.h"
#include "app/runner.h"
#include "app/scenario.h"
#include "engine/core/files.h"

int main(int argc, char** argv) {
  using namespace hunt::app;
  RunOptions options;
  CLI::App cli{"Hunting Season"};
  cli.add_flag("--headless", options.headless, "Run without a window, on the virtual clock");
  cli.add_option("--data-dir", options.data_dir, "Folder for the save file and preferences");
  cli.add_option("--scenario", options.scenario_file, "Scenario file (JSON) to play");
  cli.add_option("--trace", options.trace_file, "Write the event trace here ('-' for standard output)");
  cli.add_option("--seconds", options.seconds, "Run this many seconds of real time")->check(CLI::PositiveNumber);
  cli.add_option("--frame-rate", options.frame_rate, "Frames per second of the virtual clock")
      ->check(CLI::Range(1.0, 1000.0));
  cli.add_option("--seed", options.seed, "Seed of the game's random generator");
  cli.add_option("--start-scene", options.start_scene, "Scene to open first (default SplashScreen)");
  cli.add_flag("--editor", options.editor, "Development build shortcuts");
  try {
    cli.parse(argc, argv);
  } catch (const CLI::CallForHelp& help) {
    return cli.exit(help);
  } catch (const CLI::ParseError& error) {
    cli.exit(error);
    return kExitBadInput;
  }

  Scenario scenario;
  if (options.scenario_file) {
    auto text = engine::files::ReadAll(*options.scenario_file);
    if (!text) {
      std::fprintf(stderr, "huntgame: cannot read the scenario file %s\n", options.scenario_file->c_str());
      return kExitBadInput;
    }
    std::string error;
    auto parsed = ParseScenario(*text, error);
    if (!parsed) {
      std::fprintf(stderr, "huntgame: scenario %s: %s\n", options.scenario_file->c_str(), error.c_str());
      return kExitBadInput;
    }
    scenario = std::move(*parsed);
  }
  if (!options.headless) {
    std::fprintf(stderr, "huntgame: this build has no window backend yet; running headless.\n");
  }
  return RunHeadless(options, scenario);
}
