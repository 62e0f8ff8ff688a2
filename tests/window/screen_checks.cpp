/*
 * Holds a screenshot's pixels against the layout that the same run reported. A widget's name goes
 * through PathOf to a full path, then through LayoutRect to window pixels, and the checks sample
 * the PNG at points or areas taken from that rect. Each check reports through gtest and returns
 * nothing, so a failed ASSERT ends that check while the calling test carries on. A Screen keeps a
 * reference to its snapshot, which must therefore outlive it.
 */
#include "window/screen_checks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace window_test {
namespace {

// Far enough from an edge to miss its anti-aliased pixels.
constexpr int kEdge = 4;
// Widget fills and what lies around them differ by more than this in some channel; the same
// pixel in two screenshots, by less.
constexpr int kSameFill = 8;

std::string NameOf(const std::string& path) { return path.substr(path.rfind('/') + 1); }

}  // namespace

// The last path segment must equal the name exactly, so "PlayLevel" does not find
// "PlayLevelsMode". A name holding a slash comes back without a look at the snapshot; that is how
// a test reaches an object whose short name says little, such as "Canvas/LevelsPanel/2".
std::string PathOf(const Json& snapshot, const std::string& name) {
  if (name.find('/') != std::string::npos) return name;
  for (auto& object : snapshot.at("objects")) {
    std::string path = object.value("path", "");
    if (object.value("active", false) && NameOf(path) == name) return path;
  }
  return "";
}

// The result is 0 both when nothing changed and when there is nothing to compare: images of
// different sizes, or a rect that is empty once clamped to the image.
double ChangedFraction(const Png& before, const Png& after, const PixelRect& rect) {
  int x0 = std::max(0, static_cast<int>(rect.x0)), y0 = std::max(0, static_cast<int>(rect.y0));
  int x1 = std::min(before.width(), static_cast<int>(rect.x1)),
      y1 = std::min(before.height(), static_cast<int>(rect.y1));
  if (after.width() != before.width() || after.height() != before.height() || x1 <= x0 || y1 <= y0) return 0;
  int changed = 0;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) changed += Distance(before.At(x, y), after.At(x, y)) > kSameFill;
  }
  return static_cast<double>(changed) / ((x1 - x0) * (y1 - y0));
}

Screen::Screen(const std::string& png_path, const Json& snapshot, int width, int height)
    : png_(png_path), snapshot_(snapshot), width_(width), height_(height) {}

const Json* Screen::Object(const std::string& path) const {
  for (auto& object : snapshot_.at("objects")) {
    if (object.value("path", "") == path) return &object;
  }
  return nullptr;
}

PixelRect Screen::RectOf(const std::string& name) const {
  auto rect = LayoutRect(snapshot_, PathOf(snapshot_, name), width_, height_);
  if (!rect) {
    // ADD_FAILURE marks the test failed without leaving the function, so callers must cope with a
    // rect of zeros.
    ADD_FAILURE() << "no active \"" << name << "\" in the snapshot";
    return {};
  }
  return *rect;
}

// The colour just inside the middle of the left edge.
Rgb Screen::FillOf(const PixelRect& rect) const {
  return png_.At(static_cast<int>(rect.x0) + kEdge, static_cast<int>(rect.CentreY()));
}

void Screen::ExpectBoxAt(const std::string& name) const {
  PixelRect r = RectOf(name);
  // The probes sit 4 pixels inside each edge, so a box wider than 16 keeps the left and right ones
  // well apart. The zero rect of a missing widget also stops here, before any pixel is read.
  ASSERT_GT(r.x1 - r.x0, 4 * kEdge) << name;
  int cx = static_cast<int>(r.CentreX()), cy = static_cast<int>(r.CentreY());
  int left = static_cast<int>(r.x0), right = static_cast<int>(r.x1), top = static_cast<int>(r.y0),
      bottom = static_cast<int>(r.y1);
  struct Probe {
    const char* edge;
    int inside_x, inside_y, outside_x, outside_y;
  };
  // Boxes may be shaded from top to bottom, so each edge is judged on its own.
  for (const Probe& p :
       {Probe{"left", left + kEdge, cy, left - kEdge, cy}, Probe{"right", right - kEdge, cy, right + kEdge, cy},
        Probe{"top", cx, top + kEdge, cx, top - kEdge}, Probe{"bottom", cx, bottom - kEdge, cx, bottom + kEdge}}) {
    // At throws for a point outside the image, so the box needs at least 4 pixels of window around
    // it on every side.
    EXPECT_GT(Distance(png_.At(p.inside_x, p.inside_y), png_.At(p.outside_x, p.outside_y)), kSameFill)
        << name << ": no edge where its anchors put its " << p.edge << " side (" << p.outside_x << ", " << p.outside_y
        << ")";
  }
}

void Screen::ExpectLabel(const std::string& name) const {
  std::string path = PathOf(snapshot_, name);
  PixelRect box = RectOf(name);
  PixelRect label = box;
  for (auto& object : snapshot_.at("objects")) {
    std::string child = object.value("path", "");
    // The added slash keeps siblings that merely share a prefix out: "PlayLevel/" does not match
    // "PlayLevelsMode/Text". The first Text in snapshot order decides, and without one the whole
    // box is searched.
    if (child.starts_with(path + "/") && object.at("components").contains("Text")) {
      EXPECT_FALSE(object["components"]["Text"].value("text", "").empty()) << child;
      if (auto rect = LayoutRect(snapshot_, child, width_, height_)) label = *rect;
      break;
    }
  }
  // The label's part of the box, inside its edges.
  int x0 = static_cast<int>(std::max(box.x0, label.x0)) + kEdge,
      x1 = static_cast<int>(std::min(box.x1, label.x1)) - kEdge;
  int y0 = static_cast<int>(std::max(box.y0, label.y0)) + kEdge,
      y1 = static_cast<int>(std::min(box.y1, label.y1)) - kEdge;
  // If box and label do not overlap, the bounds cross, the count is 0 and the check fails.
  EXPECT_GT(png_.CountUnlike(x0, y0, x1, y1, FillOf(box), 40), 30) << name << ": no label drawn";
}

void Screen::ExpectDrawn(const std::string& name) const {
  PixelRect r = RectOf(name);
  // One pixel near the bottom left corner stands for the background, (2, 717) in a window 720
  // high, so the screen must show plain background there.
  Rgb background = png_.At(2, height_ - 3);
  int drawn = png_.CountUnlike(static_cast<int>(r.x0), static_cast<int>(r.y0), static_cast<int>(r.x1),
                               static_cast<int>(r.y1), background, 20);
  EXPECT_GT(drawn, 50) << name << ": nothing drawn where its anchors put it";
}

void Screen::ExpectDisabledLook(const std::string& disabled, const std::string& enabled) const {
  const Json* off = Object(PathOf(snapshot_, disabled));
  const Json* on = Object(PathOf(snapshot_, enabled));
  // Stops before the null pointers would be dereferenced below.
  ASSERT_TRUE(off && on) << disabled << " / " << enabled;
  ASSERT_EQ(off->at("components").at("Image").at("color"), on->at("components").at("Image").at("color"))
      << "the two widgets should differ by their state alone";
  ASSERT_FALSE(off->at("components").at("Button").at("interactable").get<bool>());
  ASSERT_TRUE(on->at("components").at("Button").at("interactable").get<bool>());
  EXPECT_GT(Distance(FillOf(RectOf(disabled)), FillOf(RectOf(enabled))), kSameFill)
      << disabled << " does not look disabled beside " << enabled;
}

}  // namespace window_test
