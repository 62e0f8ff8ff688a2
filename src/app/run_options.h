#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace hunt::app {

// Past this the virtual clock's step no longer moves a double, and a run would never end.
inline constexpr double kMaxRunSeconds = 1e9;
inline constexpr double kMinFrameRate = 1;
inline constexpr double kMaxFrameRate = 1000;
inline constexpr int kMinWindowSize = 64;
inline constexpr int kMaxWindowSize = 16384;

// What the command line asks for.
struct RunOptions {
  bool headless = false;
  std::optional<std::string> data_dir;
  std::optional<std::string> scenario_file;
  std::optional<std::string> trace_file;  // "-" for standard output
  std::optional<double> seconds;
  double frame_rate = 60;
  // --frame-rate was given: a window run then steps the virtual clock too, one frame period a
  // frame however long the frame took to draw, so a window run repeats as a headless one does.
  bool frame_rate_given = false;
  uint64_t seed = 1;
  std::optional<std::string> start_scene;
  bool editor = false;
  // The maker's servers' one base address (else HUNTGAME_SERVER, else Config/Servers).
  std::optional<std::string> server;
  // The window build.
  bool fullscreen = false;
  std::optional<int> width;
  std::optional<int> height;
  // A PNG of the window after this many seconds of real time.
  std::optional<double> screenshot_seconds;
  std::optional<std::string> screenshot_file;
  // Writes what the player did in the window as a scenario.
  std::optional<std::string> record_file;
  // The player bot plays the menus and levels through the same input a person has.
  bool autoplay = false;
  // Traces `resources` lines (live objects, memory, open files) at start, every 10 minutes, at end.
  bool report_resources = false;
};

}  // namespace hunt::app
