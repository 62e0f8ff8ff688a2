/*
 * Turns what a window run leaves behind, its probe events and screenshots, into values a test can
 * assert on. A camera probe becomes a CameraView, which projects world points to window pixels and
 * sizes rectangles around them. Those rectangles bound the counting, share and centroid functions,
 * which all walk the image through one clamped loop and ask a PixelTest about each pixel. The
 * colour predicates work from HSV or plain channel differences, so a test can allow for changes in
 * lighting.
 */
#include "window/world_shots.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace window_test {

Json ProbeAt(const RunResult& run, const std::string& path, double at) {
  std::optional<Json> nearest;
  // Doubles as the tolerance: the comparison below is strict, so a probe exactly 0.25 s off is
  // rejected, and of two equally near the earlier in the list wins.
  double nearest_off = 0.25;
  for (const auto& probe : run.Events("probe")) {
    if (probe["path"] != path) continue;
    // Steps fall due on the real clock, which the game's clock may trail in a window.
    double off = std::abs(probe.value("rt", probe["t"].get<double>()) - at);
    if (off < nearest_off) {
      nearest = probe;
      nearest_off = off;
    }
  }
  if (!nearest) {
    ADD_FAILURE() << "no probe of " << path << " at " << at;
    return Json::object();
  }
  return *nearest;
}

Point3 PositionOf(const Json& probe) {
  const Json& at = probe.at("components").at("Transform").at("position");
  return {at[0].get<double>(), at[1].get<double>(), at[2].get<double>()};
}

CameraView CameraView::FromProbe(const Json& camera_probe, int width, int height) {
  CameraView view;
  view.eye = PositionOf(camera_probe);
  const Json& components = camera_probe.at("components");
  const Json& rotation = components.at("Transform").at("rotation");
  view.qx = rotation[0].get<double>();
  view.qy = rotation[1].get<double>();
  view.qz = rotation[2].get<double>();
  view.qw = rotation[3].get<double>();
  view.fov_degrees = components.at("Camera").at("fieldOfView").get<double>();
  view.width = width;
  view.height = height;
  return view;
}

namespace {

// `v` turned by the inverse of the unit quaternion (x, y, z, w): into the camera's own axes.
Point3 Unrotate(const CameraView& view, Point3 v) {
  // Negating the vector part inverts a unit quaternion only; another length would also scale the
  // result. With q = (0, 0.707, 0, 0.707), a quarter turn about y, world (1, 0, 0) becomes (0, 0,
  // 1): straight ahead.
  double x = -view.qx, y = -view.qy, z = -view.qz, w = view.qw;
  // v + 2w (q × v) + 2 q × (q × v), q the vector part.
  double cx = y * v.z - z * v.y, cy = z * v.x - x * v.z, cz = x * v.y - y * v.x;
  double ccx = y * cz - z * cy, ccy = z * cx - x * cz, ccz = x * cy - y * cx;
  return {v.x + 2 * (w * cx + ccx), v.y + 2 * (w * cy + ccy), v.z + 2 * (w * cz + ccz)};
}

Point3 InCamera(const CameraView& view, Point3 world) {
  return Unrotate(view, {world.x - view.eye.x, world.y - view.eye.y, world.z - view.eye.z});
}

double FocalPixels(const CameraView& view) {
  // Dividing by 360 rather than 180 halves the angle while converting it to radians. At 60 degrees
  // and 720 pixels high this gives 360 / tan(30°), about 623.5.
  return view.height / 2.0 / std::tan(view.fov_degrees * std::numbers::pi / 360);
}

}  // namespace

std::optional<std::pair<double, double>> CameraView::Project(Point3 world) const {
  Point3 local = InCamera(*this, world);
  // Local z is the depth along the view axis. The cut-off keeps the division below away from zero
  // and stops points behind the eye from projecting mirrored. Points off to the side still get
  // coordinates, outside the window.
  if (local.z <= 0.05) return std::nullopt;
  double focal = FocalPixels(*this);
  return std::pair{width / 2.0 + focal * local.x / local.z, height / 2.0 - focal * local.y / local.z};
}

double CameraView::PixelsPerMetre(Point3 world) const {
  Point3 local = InCamera(*this, world);
  return local.z > 0.05 ? FocalPixels(*this) / local.z : 0;
}

std::optional<PixelRect> CameraView::Around(Point3 world, double half_size) const {
  auto centre = Project(world);
  if (!centre) return std::nullopt;
  // Scaled at the centre's depth, and not clamped, so the square may reach past the window's
  // edges.
  double half = half_size * PixelsPerMetre(world);
  return PixelRect{centre->first - half, centre->second - half, centre->first + half, centre->second + half};
}

Hsv ToHsv(Rgb colour) {
  double r = colour.r / 255.0, g = colour.g / 255.0, b = colour.b / 255.0;
  double high = std::max({r, g, b}), low = std::min({r, g, b}), range = high - low;
  Hsv hsv{0, high > 0 ? range / high : 0, high};
  // Greys have no hue, and dividing by their zero range must be avoided; they keep hue 0, the same
  // as red, so callers need the saturation to tell them apart.
  if (range <= 0) return hsv;
  if (high == r) {
    // The quotient lies in -1..1; adding 6 before the remainder keeps it non-negative, so -0.5
    // becomes 5.5, or 330 degrees.
    hsv.h = 60 * std::fmod((g - b) / range + 6, 6.0);
  } else if (high == g) {
    hsv.h = 60 * ((b - r) / range + 2);
  } else {
    hsv.h = 60 * ((r - g) / range + 4);
  }
  return hsv;
}

Hsv ToHsv(engine::Color colour) {
  auto channel = [](float value) { return static_cast<int>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255)); };
  return ToHsv(Rgb{channel(colour.r), channel(colour.g), channel(colour.b)});
}

PixelTest LooksLike(engine::Color palette, double hue_tolerance) {
  Hsv want = ToHsv(palette);
  return [want, hue_tolerance](Rgb pixel) {
    Hsv got = ToHsv(pixel);
    double off = std::abs(got.h - want.h);
    // Hue is a circle: 350 and 10 degrees differ by 340 here, which folds to 20.
    off = std::min(off, 360 - off);
    // Too dark to tell its hue: shadowed faces say nothing.
    return got.v > 0.08 && off <= hue_tolerance && got.s >= want.s * 0.5 && got.s <= std::min(1.0, want.s * 1.6);
  };
}

bool LooksWhite(Rgb pixel) {
  Hsv hsv = ToHsv(pixel);
  return hsv.v > 0.55 && hsv.s < 0.16;
}

bool LooksSky(Rgb pixel) {
  Hsv hsv = ToHsv(pixel);
  return pixel.b >= pixel.r + 12 && pixel.b >= pixel.g && hsv.v > 0.45 && hsv.h > 180 && hsv.h < 250;
}

bool LooksGround(Rgb pixel) {
  Hsv hsv = ToHsv(pixel);
  return std::max(pixel.r, pixel.g) > pixel.b + 8 && hsv.s > 0.12 && hsv.h >= 15 && hsv.h <= 160;
}

bool LooksBlack(Rgb pixel) { return std::max({pixel.r, pixel.g, pixel.b}) <= 16; }

namespace {

template <class Visit>
void ForEachIn(const Png& png, const PixelRect& rect, Visit visit) {
  // Rounding outwards takes in partly covered pixels, with the far edge exclusive: 10.4 to 12.2
  // visits columns 10, 11 and 12. A rect wholly outside the image visits nothing.
  int x0 = std::max(0, static_cast<int>(std::floor(rect.x0))), y0 = std::max(0, static_cast<int>(std::floor(rect.y0)));
  int x1 = std::min(png.width(), static_cast<int>(std::ceil(rect.x1)));
  int y1 = std::min(png.height(), static_cast<int>(std::ceil(rect.y1)));
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) visit(x, y, png.At(x, y));
  }
}

}  // namespace

int CountWhere(const Png& png, const PixelRect& rect, const PixelTest& test) {
  int count = 0;
  ForEachIn(png, rect, [&](int, int, Rgb pixel) { count += test(pixel); });
  return count;
}

double ShareWhere(const Png& png, const PixelRect& rect, const PixelTest& test) {
  int count = 0, all = 0;
  ForEachIn(png, rect, [&](int, int, Rgb pixel) {
    count += test(pixel);
    ++all;
  });
  // With no pixel visited the share is 0, so a minimum-share check fails instead of dividing by
  // zero.
  return all ? static_cast<double>(count) / all : 0;
}

std::optional<std::pair<double, double>> CentroidWhere(const Png& png, const PixelRect& rect, const PixelTest& test) {
  double sum_x = 0, sum_y = 0;
  int count = 0;
  ForEachIn(png, rect, [&](int x, int y, Rgb pixel) {
    if (!test(pixel)) return;
    sum_x += x;
    sum_y += y;
    ++count;
  });
  if (count == 0) return std::nullopt;
  return std::pair{sum_x / count, sum_y / count};
}

PixelRect Band(const Png& png, double top, double bottom) {
  return {0, top * png.height(), static_cast<double>(png.width()), bottom * png.height()};
}

}  // namespace window_test
