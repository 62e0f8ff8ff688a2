/*
 * Declares the program's options with CLI11, bound straight to the fields of RunOptions, and
 * parses the arguments into them. The two validators check number texts before they are converted
 * and word the refusal themselves. Checks that need the finished parse follow it inside the same
 * try block, so their errors leave by the same path as CLI11's own. The options may already be
 * partly or wholly filled in when an exit status comes back.
 */
#include "app/command_line.h"

#include <charconv>
#include <cmath>

#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include "app/runner.h"

namespace hunt::app {
namespace {

// Whether the minimum itself passes: --seconds refuses 0, while --frame-rate accepts
// kMinFrameRate.
enum class Lowest { Included, Excluded };

// CLI11's own range check lets NaN through and prints the largest double in full.
CLI::Validator FiniteBetween(double min, double max, std::string_view what, Lowest lowest = Lowest::Included) {
  std::string message = fmt::format("must be {} from {} ({}) to {}", what, min,
                                    lowest == Lowest::Included ? "included" : "excluded", max);
  // The lambda captures by value because CLI11 calls it during the parse, long after this function
  // has returned.
  return CLI::Validator(
      [=](std::string& text) -> std::string {
        double value = 0;
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        // The whole text must be used up, so "30" passes and "30fps" doesn't. The isfinite test is
        // needed because from_chars also reads "nan" and "inf".
        bool ok = error == std::errc() && end == text.data() + text.size() && std::isfinite(value) &&
                  (lowest == Lowest::Included ? value >= min : value > min) && value <= max;
        // To CLI11 an empty string means the value is accepted; other text is the error shown.
        return ok ? std::string() : fmt::format("{} ({} given)", message, text);
      },
      fmt::format("{}{}, {}]", lowest == Lowest::Included ? "[" : "(", min, max));
}

// Unsigned options would otherwise take "-1" as the largest value.
CLI::Validator WholeNumber64() {
  return CLI::Validator(
      [](std::string& text) -> std::string {
        uint64_t value = 0;
        // For an unsigned type from_chars takes no minus sign, so "-1" fails at once; "1.5" stops
        // at the point and fails the end test.
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        bool ok = !text.empty() && error == std::errc() && end == text.data() + text.size();
        return ok ? std::string() : fmt::format("must be a whole number from 0 to {} ({} given)", UINT64_MAX, text);
      },
      fmt::format("[0, {}]", UINT64_MAX));
}

}  // namespace

std::optional<int> ParseCommandLine(int argc, char** argv, RunOptions& options) {
  CLI::App cli{"Hunting Season"};
  cli.add_flag("--headless", options.headless, "Run without a window, on the virtual clock");
  cli.add_option("--data-dir", options.data_dir, "Folder for the save file and preferences");
  cli.add_option("--scenario", options.scenario_file, "Scenario file (JSON) to play");
  cli.add_option("--trace", options.trace_file, "Write the event trace here ('-' for standard output)");
  cli.add_option("--seconds", options.seconds, "Run this many seconds of real time")
      ->check(FiniteBetween(0, kMaxRunSeconds, "a number of seconds", Lowest::Excluded));
  // The option is kept so that its count can be read after the parse: the value alone can't tell a
  // rate given on the command line from an equal default.
  auto* frame_rate = cli.add_option("--frame-rate", options.frame_rate,
                                    "Frames per second of the virtual clock (a window run given it plays on it too)")
                         ->check(FiniteBetween(kMinFrameRate, kMaxFrameRate, "a number of frames per second"));
  cli.add_option("--seed", options.seed, "Seed of the game's random generator")->check(WholeNumber64());
  cli.add_option("--start-scene", options.start_scene, "Scene to open first (default SplashScreen)");
  cli.add_flag("--editor", options.editor, "Development build shortcuts");
  cli.add_option("--server", options.server, "Base address of the maker's servers (http or https)");
  cli.add_flag("--fullscreen", options.fullscreen, "Open the window full screen");
  cli.add_option("--width", options.width, "Window width in pixels")->check(CLI::Range(kMinWindowSize, kMaxWindowSize));
  cli.add_option("--height", options.height, "Window height in pixels")
      ->check(CLI::Range(kMinWindowSize, kMaxWindowSize));
  // CLI11 writes into this pair during the parse, so it has to outlive the call to parse.
  std::pair<double, std::string> screenshot_at;
  auto* screenshot = cli.add_option("--screenshot-at", screenshot_at, "Write a PNG of the window at SECONDS to FILE")
                         ->type_name("SECONDS FILE");
  cli.add_option("--record", options.record_file, "Write what the player does in the window as a scenario");
  cli.add_flag("--autoplay", options.autoplay, "Let the player bot play the menus and levels");
  cli.add_flag("--report-resources", options.report_resources,
               "Trace live objects, memory and open files at start, every 10 minutes and at the end");
  try {
    cli.parse(argc, argv);
    options.frame_rate_given = frame_rate->count() > 0;
    if (screenshot->count() > 0) {
      // Unlike --seconds, 0 is allowed here. NaN needs its own test, as both comparisons would be
      // false for it.
      if (!std::isfinite(screenshot_at.first) || screenshot_at.first < 0 || screenshot_at.first > kMaxRunSeconds) {
        throw CLI::ValidationError("--screenshot-at", fmt::format("SECONDS must be from 0 to {}", kMaxRunSeconds));
      }
      options.screenshot_seconds = screenshot_at.first;
      options.screenshot_file = screenshot_at.second;
    }
  } catch (const CLI::CallForHelp& help) {
    // Help arrives as an exception derived from ParseError, so it must be caught first or asking
    // for help would end as bad input. Here exit prints the help and returns 0.
    return cli.exit(help);
  } catch (const CLI::ParseError& error) {
    // Called for the message it prints; CLI11's own status is dropped in favour of kExitBadInput.
    cli.exit(error);
    return kExitBadInput;
  }
  return std::nullopt;
}

}  // namespace hunt::app
