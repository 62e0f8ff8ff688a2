#pragma once

// Runs of the real huntgame binary in a window on the X display the test script starts, and what
// the tests read back: the trace, the PNGs the run wrote, and where the layout rule puts a widget.

#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "scenarios/harness.h"

namespace window_test {

using scenario_test::Json;
using scenario_test::RunResult;
using scenario_test::TempFolder;

// Skips the test on a machine without an X display (a plain ctest there still passes).
#define SKIP_WITHOUT_DISPLAY()                                                        \
  do {                                                                                \
    if (!::window_test::HasDisplay()) GTEST_SKIP() << "no X display (DISPLAY unset)"; \
  } while (false)
bool HasDisplay();

// Runs huntgame in a window of `width` x `height` with the scenario (no --headless, on the real
// clock, software OpenGL, no sound device), tracing into the data folder.
RunResult RunInWindow(const TempFolder& data, const Json& scenario, int width, int height,
                      const std::vector<std::string>& extra_args = {});
// The same, started in the background (for a test that drives the window while it runs), and
// its end: the exit status, standard error and trace.
pid_t StartInWindow(const TempFolder& data, const Json& scenario, int width, int height,
                    const std::vector<std::string>& extra_args = {});
RunResult FinishInWindow(const TempFolder& data, pid_t game);
// The same scenario headless, for the layout it reports (probes and snapshots).
RunResult RunHeadless(const TempFolder& data, const Json& scenario);

// A scenario step: {"at": at, action: argument}.
Json Step(double at, const std::string& action, Json argument);

// A window size the screen tests run at, and its name for a test or a PNG ("1280x720").
struct WindowSize {
  int width;
  int height;
  std::string Name() const { return std::to_string(width) + "x" + std::to_string(height); }
};
// Two aspect ratios, 16:9 and 4:3.
inline constexpr WindowSize kWindowSizes[] = {{1280, 720}, {1024, 768}};
// The size the other window tests open at: the first of the two.
inline constexpr int kWidth = kWindowSizes[0].width;
inline constexpr int kHeight = kWindowSizes[0].height;

// Where a test's PNGs go: the folder named by HUNTGAME_WINDOW_SHOTS when set (kept for a person
// to look at), else the test's own temporary folder.
std::string ShotPath(const TempFolder& data, const std::string& name);
// The same, the name prefixed with the window's size.
std::string ShotPath(const TempFolder& data, WindowSize size, const std::string& name);

struct Rgb {
  int r = 0, g = 0, b = 0;
};

// A PNG read back with stb_image, RGB.
class Png {
 public:
  // Empty (width 0) when the file is missing or not a PNG.
  explicit Png(const std::string& path);
  int width() const { return width_; }
  int height() const { return height_; }
  Rgb At(int x, int y) const;
  // Pixels inside the rect (window pixels, clamped to the image) that differ from `colour` by
  // more than `tolerance` in any channel.
  int CountUnlike(int x0, int y0, int x1, int y1, Rgb colour, int tolerance = 12) const;
  // The mean colour of the rect.
  Rgb Mean(int x0, int y0, int x1, int y1) const;

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<uint8_t> rgb_;
};

int Distance(Rgb a, Rgb b);  // the largest channel difference

// A widget's rect in window pixels (origin top-left, y down).
struct PixelRect {
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  double CentreX() const { return (x0 + x1) / 2; }
  double CentreY() const { return (y0 + y1) / 2; }
};

// Where the UI layout rule puts the object at `path` in a window of `width` x `height`, from the
// objects of a snapshot event: a root canvas spans the reference resolution (1920x1080) stretched
// over the window, or with a CanvasScaler the window over its scale factor; each RectTransform
// takes its anchors as fractions of its parent's rect, adds sizeDelta, and puts its centre
// (pivot 0.5, 0.5) at anchoredPosition from the anchors' centre; an object without one fills its
// parent. nullopt when the path is not in the snapshot.
std::optional<PixelRect> LayoutRect(const Json& snapshot, const std::string& path, int width, int height);

// The last snapshot event of a run (throws when there is none).
const Json& LastSnapshot(const RunResult& run);

// Runs an xdotool command on the game's window (`%1` in it names the window), as a window manager
// or a player's key would; a failure fails the test.
void Xdotool(pid_t game, const std::string& command);

}  // namespace window_test
