/*
 * Launches the game on the display, collects what it leaves in its data folder, and supplies the
 * pixel and layout arithmetic the window tests judge it by. StartInWindow and FinishInWindow must
 * be given the same folder, because the trace and the standard error pass between them as files
 * there; a test may drive the window with Xdotool in between. LayoutRect works out a widget's
 * place from the snapshot's anchors alone, independently of what was drawn, so a screenshot can be
 * checked against it.
 */
#include "window/window_run.h"

#include <stb_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace window_test {

bool HasDisplay() {
  // A DISPLAY that is set but empty counts as no display.
  const char* display = std::getenv("DISPLAY");
  return display && *display;
}

pid_t StartInWindow(const TempFolder& data, const Json& scenario, int width, int height,
                    const std::vector<std::string>& extra_args) {
  // The test presets choose SDL's dummy video for every other test; this one wants the display.
  unsetenv("SDL_VIDEODRIVER");
  // These changes are made to the test process itself and stay in force for whatever it starts
  // later.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
  std::string scenario_path = data.File("scenario.json");
  scenario_test::WriteFile(scenario_path, scenario.dump(2));
  // A trace left by an earlier run in the same folder could satisfy a test that polls for a line
  // before this game has written anything.
  std::filesystem::remove(data.File("trace.jsonl"));
  std::vector<std::string> args = {
      "--data-dir", data.path(),           "--scenario", scenario_path,         "--trace", data.File("trace.jsonl"),
      "--width",    std::to_string(width), "--height",   std::to_string(height)};
  args.insert(args.end(), extra_args.begin(), extra_args.end());
  return scenario_test::StartGame(args, "/dev/null", data.File("stderr.txt"));
}

RunResult FinishInWindow(const TempFolder& data, pid_t game) {
  RunResult run;
  // A run that hangs fails its test instead of the whole suite.
  run.exit_status = scenario_test::WaitGame(game, std::chrono::seconds(120));
  // Read only after the wait, when the game has finished writing its files.
  run.stderr_text = scenario_test::ReadFile(data.File("stderr.txt"));
  run.trace = scenario_test::ReadTrace(data.File("trace.jsonl"));
  return run;
}

RunResult RunInWindow(const TempFolder& data, const Json& scenario, int width, int height,
                      const std::vector<std::string>& extra_args) {
  return FinishInWindow(data, StartInWindow(data, scenario, width, height, extra_args));
}

RunResult RunHeadless(const TempFolder& data, const Json& scenario) { return scenario_test::RunGame(data, scenario); }

std::string ShotPath(const TempFolder& data, const std::string& name) {
  // A kept folder is shared by the tests that write to it, so their file names must differ; a
  // temporary folder has no such clash.
  if (const char* kept = std::getenv("HUNTGAME_WINDOW_SHOTS"); kept && *kept) {
    std::filesystem::create_directories(kept);
    return (std::filesystem::path(kept) / name).string();
  }
  return data.File(name);
}

std::string ShotPath(const TempFolder& data, WindowSize size, const std::string& name) {
  return ShotPath(data, size.Name() + "-" + name);
}

// Each inner list is a pair that starts with a string, so the JSON library builds an object from
// them and not an array.
Json Step(double at, const std::string& action, Json argument) { return {{"at", at}, {action, std::move(argument)}}; }

Png::Png(const std::string& path) {
  int channels = 0;
  // The final 3 makes stb_image deliver three channels whatever the file holds, which the index
  // arithmetic in At relies on.
  unsigned char* pixels = stbi_load(path.c_str(), &width_, &height_, &channels, 3);
  if (!pixels) {
    width_ = height_ = 0;
    return;
  }
  // The pixels are copied so that stb_image's buffer can be freed at once. Widening to size_t
  // before multiplying keeps the product out of int range limits.
  rgb_.assign(pixels, pixels + static_cast<size_t>(width_) * static_cast<size_t>(height_) * 3);
  stbi_image_free(pixels);
}

Rgb Png::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) throw std::out_of_range("pixel outside the PNG");
  // Rows lie one after another, three bytes to a pixel: in an image 640 wide, (2, 1) is pixel 642
  // and starts at byte 1926.
  size_t at = (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 3;
  return {rgb_[at], rgb_[at + 1], rgb_[at + 2]};
}

namespace {

// Clamps the rect to the image, so At cannot throw from here, and an empty or inverted rect visits
// nothing. The right and bottom bounds are exclusive.
template <class Visit>
void ForEachPixel(const Png& png, int x0, int y0, int x1, int y1, Visit visit) {
  for (int y = std::max(y0, 0); y < std::min(y1, png.height()); ++y) {
    for (int x = std::max(x0, 0); x < std::min(x1, png.width()); ++x) visit(png.At(x, y));
  }
}

}  // namespace

int Png::CountUnlike(int x0, int y0, int x1, int y1, Rgb colour, int tolerance) const {
  int count = 0;
  ForEachPixel(*this, x0, y0, x1, y1, [&](Rgb pixel) { count += Distance(pixel, colour) > tolerance; });
  return count;
}

Rgb Png::Mean(int x0, int y0, int x1, int y1) const {
  long r = 0, g = 0, b = 0, n = 0;
  ForEachPixel(*this, x0, y0, x1, y1, [&](Rgb pixel) {
    r += pixel.r;
    g += pixel.g;
    b += pixel.b;
    ++n;
  });
  // No pixel visited gives black instead of a division by zero.
  if (n == 0) return {};
  return {static_cast<int>(r / n), static_cast<int>(g / n), static_cast<int>(b / n)};
}

// Channels are not added up: (10, 20, 30) and (12, 15, 30) are 5 apart, not 7.
int Distance(Rgb a, Rgb b) { return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}); }

namespace {

struct UnitRect {
  double x0, y0, x1, y1;  // canvas units, y up
};

const Json* ObjectAt(const Json& objects, const std::string& path) {
  for (auto& object : objects) {
    if (object.value("path", "") == path) return &object;
  }
  return nullptr;
}

double Component(const Json& vector, int index) { return vector.at(index).get<double>(); }

// The rect of `path` in its root canvas's units, and that canvas's size.
std::optional<UnitRect> UnitRectOf(const Json& objects, const std::string& path, double canvas_width,
                                   double canvas_height) {
  const Json* object = ObjectAt(objects, path);
  if (!object) return std::nullopt;
  auto slash = path.rfind('/');
  const Json& components = object->at("components");
  // The root canvas ends the recursion. It takes the size passed in, and its own RectTransform is
  // not consulted.
  if (slash == std::string::npos) return UnitRect{0, 0, canvas_width, canvas_height};
  // Works up the path, "Canvas/Box/Close" to "Canvas/Box" to "Canvas", then places each level on
  // the way back. An ancestor absent from the snapshot makes the whole result nullopt.
  auto parent = UnitRectOf(objects, path.substr(0, slash), canvas_width, canvas_height);
  if (!parent || !components.contains("RectTransform")) return parent;
  const Json& rect = components.at("RectTransform");
  double width = parent->x1 - parent->x0, height = parent->y1 - parent->y0;
  double min_x = parent->x0 + Component(rect["anchorMin"], 0) * width;
  double min_y = parent->y0 + Component(rect["anchorMin"], 1) * height;
  double max_x = parent->x0 + Component(rect["anchorMax"], 0) * width;
  double max_y = parent->y0 + Component(rect["anchorMax"], 1) * height;
  // sizeDelta is added to the span between the anchors. In a parent 1920 wide, both anchors at 0.5
  // with sizeDelta 300 and anchoredPosition -100 give a width of 300 centred on 860, so 710 to
  // 1010; anchors 0 and 1 with sizeDelta -40 give 1880.
  double size_x = max_x - min_x + Component(rect["sizeDelta"], 0);
  double size_y = max_y - min_y + Component(rect["sizeDelta"], 1);
  double centre_x = (min_x + max_x) / 2 + Component(rect["anchoredPosition"], 0);
  double centre_y = (min_y + max_y) / 2 + Component(rect["anchoredPosition"], 1);
  return UnitRect{centre_x - size_x / 2, centre_y - size_y / 2, centre_x + size_x / 2, centre_y + size_y / 2};
}

}  // namespace

std::optional<PixelRect> LayoutRect(const Json& snapshot, const std::string& path, int width, int height) {
  const Json& objects = snapshot.at("objects");
  const Json* root = ObjectAt(objects, path.substr(0, path.find('/')));
  if (!root) return std::nullopt;
  double canvas_width = 1920, canvas_height = 1080;
  const Json& components = root->at("components");
  if (components.contains("CanvasScaler")) {
    const Json& scaler = components["CanvasScaler"];
    double match = scaler["matchWidthOrHeight"].get<double>();
    double reference_x = Component(scaler["referenceResolution"], 0);
    double reference_y = Component(scaler["referenceResolution"], 1);
    // Blends the two ratios on a log scale: match 0 follows the width, 1 the height. For 1024 x
    // 768 against 1920 x 1080 with match 0.5, the ratios 0.533 and 0.711 give a scale of about
    // 0.616 and a canvas of about 1663 x 1247 units.
    double scale = std::exp2((1 - match) * std::log2(width / reference_x) + match * std::log2(height / reference_y));
    canvas_width = width / scale;
    canvas_height = height / scale;
  }
  auto units = UnitRectOf(objects, path, canvas_width, canvas_height);
  if (!units) return std::nullopt;
  double per_x = width / canvas_width, per_y = height / canvas_height;
  // Turns y over, so the upper edge in units, y1, becomes the smaller pixel y0. With 720 pixels
  // for 1080 units, 100 to 200 units from the bottom become about 587 to 653 pixels from the top.
  return PixelRect{units->x0 * per_x, height - units->y1 * per_y, units->x1 * per_x, height - units->y0 * per_y};
}

const Json& LastSnapshot(const RunResult& run) {
  // Every call returns this one object, so the next call overwrites what an earlier reference
  // shows; copy the result to keep it across calls.
  static Json kept;
  auto snapshots = run.Events("snapshot");
  if (snapshots.empty()) throw std::runtime_error("the run took no snapshot");
  kept = snapshots.back();
  return kept;
}

void Xdotool(pid_t game, const std::string& command) {
  std::string line =
      fmt::format("xdotool search --sync --pid {} --name '^Hunting Season$' {} >/dev/null", game, command);
  EXPECT_EQ(std::system(line.c_str()), 0) << line;
}

}  // namespace window_test
