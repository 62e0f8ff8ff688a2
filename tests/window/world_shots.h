#pragma once

// What the world's screenshot tests read from a run: where a probed object lands on the screen
// (from the probed camera and its field of view), and which pixels look like the world's art
// colours once lit and fogged (judged by hue and dominance with a tolerance, never exactly).

#include <functional>
#include <optional>
#include <string>

#include "content/procedural/world_palette.h"
#include "window/window_run.h"

namespace window_test {

struct Point3 {
  double x = 0, y = 0, z = 0;
};

// The probe of `path` nearest to the step time `at` (a test failure, and an empty object, when
// there is none within 0.25 s).
Json ProbeAt(const RunResult& run, const std::string& path, double at);
// The world position a probe reports.
Point3 PositionOf(const Json& probe);

// A camera as a probe of its object reports it (Transform and Camera), in a window of that size.
struct CameraView {
  Point3 eye;
  double qx = 0, qy = 0, qz = 0, qw = 1;  // world rotation
  double fov_degrees = 60;                // vertical
  int width = 0, height = 0;

  static CameraView FromProbe(const Json& camera_probe, int width, int height);
  // Window pixels (origin top-left, y down) of a world point; nullopt behind the eye.
  std::optional<std::pair<double, double>> Project(Point3 world) const;
  // Window pixels a metre spans at the distance of `world` from the eye.
  double PixelsPerMetre(Point3 world) const;
  // The square of window pixels around `world` covering `half_size` metres on each side.
  std::optional<PixelRect> Around(Point3 world, double half_size) const;
};

struct Hsv {
  double h = 0;  // degrees
  double s = 0;  // 0..1
  double v = 0;  // 0..1
};
Hsv ToHsv(Rgb colour);
Hsv ToHsv(engine::Color colour);

using PixelTest = std::function<bool(Rgb)>;
// A lit, shaded face of a saturated palette colour: its hue within `hue_tolerance` degrees and
// at least half its saturation, however bright or dark the light makes it.
PixelTest LooksLike(engine::Color palette, double hue_tolerance = 18);
// A lit near-white face (the targets' white): bright and hardly saturated.
bool LooksWhite(Rgb pixel);
// The sky: blue dominant and fairly bright.
bool LooksSky(Rgb pixel);
// The ground's greens and earths (grass, dry grass, dirt, pine, leaf): red or green dominant
// over blue, neither grey nor blue.
bool LooksGround(Rgb pixel);
// Black within a small tolerance (the scope's shade).
bool LooksBlack(Rgb pixel);

// The pixels inside the rect (clamped to the image) that pass the test, and their share.
int CountWhere(const Png& png, const PixelRect& rect, const PixelTest& test);
double ShareWhere(const Png& png, const PixelRect& rect, const PixelTest& test);
// The centre of the pixels that pass the test; nullopt when none do.
std::optional<std::pair<double, double>> CentroidWhere(const Png& png, const PixelRect& rect, const PixelTest& test);

// A horizontal band of the image by fractions of its height.
PixelRect Band(const Png& png, double top, double bottom);

}  // namespace window_test
