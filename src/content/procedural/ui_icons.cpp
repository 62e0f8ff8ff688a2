/*
 * Draws small interface icons from signed distances. IconOf keeps one static slot per icon; the
 * first request for a slot has RasterizeMask call ShapeOf at each pixel, which forwards to that
 * icon's shape function. Those functions combine primitives: Union joins two shapes, Cut carves
 * one out of another, the absolute value of a circle's distance less a thickness makes a ring, and
 * subtracting a constant swells a shape and rounds its corners. To erase part of a ring, its
 * distance is set to 1e3f, so Union picks the other shape.
 */
#include "content/procedural/ui_icons.h"

#include <cmath>
#include <numbers>
#include <string>

#include "content/procedural/shape_raster.h"

namespace hunt::content {
namespace {

using engine::Vector2;

constexpr int kUiIconSize = 96;
constexpr float kStroke = 4.5f;  // half the width of a drawn line

float PlayShape(float x, float y) {
  constexpr Vector2 kCorners[] = {{-16, -26}, {-16, 26}, {28, 0}};
  return PolygonDistance(x, y, kCorners, 3) - 3;
}

float PauseShape(float x, float y) {
  // Bars centred 13 pixels either side with half width 8 leave a gap of 10 pixels.
  return Union(RoundedBoxDistance(x - 13, y, 8, 28, 3), RoundedBoxDistance(x + 13, y, 8, 28, 3));
}

float ArrowShape(float x, float y) {
  float shaft = SegmentDistance(x, y, {-24, 0}, {26, 0}, kStroke);
  // Both strokes of the head start at the left end, so the arrow points left; ShapeOf mirrors x
  // for Next.
  float upper = SegmentDistance(x, y, {-26, 0}, {-4, 22}, kStroke);
  float lower = SegmentDistance(x, y, {-26, 0}, {-4, -22}, kStroke);
  return Union(shaft, Union(upper, lower));
}

float GearShape(float x, float y) {
  float body = CircleDistance(x, y, 24);
  float angle = std::atan2(y, x);
  float r = std::hypot(x, y);
  // Eight teeth: the angle folded onto the nearest tooth's axis.
  float step = 2 * std::numbers::pi_v<float> / 8;
  // An angle of 50 degrees rounds to one step of 45 and folds to 5. The result stays within 22.5
  // degrees of zero, so one box serves for eight teeth.
  float folded = angle - step * std::round(angle / step);
  // The tooth runs from radius 20 to 36, so its root overlaps the body's radius of 24 and leaves
  // no seam.
  float tooth = RoundedBoxDistance(r * std::cos(folded) - 28, r * std::sin(folded), 8, 7, 2);
  return Cut(Union(body, tooth), CircleDistance(x, y, 10));
}

float BagShape(float x, float y) {
  float body = RoundedBoxDistance(x, y + 8, 27, 22, 5);
  float ring = std::abs(CircleDistance(x, y - 14, 13)) - kStroke * 0.8f;
  // The body's top edge is also at y = 14, so the half ring meets it there.
  float handle = y > 14 ? ring : 1e3f;
  return Union(body, handle);
}

float ShareShape(float x, float y) {
  constexpr Vector2 kLeft{-20, 0}, kUp{20, 20}, kDown{20, -20};
  float dots = Union(CircleDistance(x - kLeft.x, y, 10),
                     Union(CircleDistance(x - kUp.x, y - kUp.y, 10), CircleDistance(x - kDown.x, y - kDown.y, 10)));
  float lines = Union(SegmentDistance(x, y, kLeft, kUp, 3), SegmentDistance(x, y, kLeft, kDown, 3));
  return Union(dots, lines);
}

float StarShape(float x, float y) {
  Vector2 corners[10];
  for (int i = 0; i < 10; ++i) {
    // Even corners are the points and odd ones the notches. Corner 0 is straight up, and each next
    // one is 36 degrees further round, which gives PolygonDistance its corners in order.
    float radius = i % 2 == 0 ? 34.0f : 14.0f;
    float angle = std::numbers::pi_v<float> / 2 + static_cast<float>(i) * std::numbers::pi_v<float> / 5;
    corners[i] = {radius * std::cos(angle), radius * std::sin(angle) - 3};
  }
  return PolygonDistance(x, y, corners, 10) - 1.5f;
}

float PowerShape(float x, float y) {
  float ring = std::abs(CircleDistance(x, y + 3, 26)) - kStroke;
  float angle = std::atan2(y + 3, x);
  // The angle is taken about the ring's own centre, 3 pixels below the texture's, so the gap is
  // even on both sides of the vertical stroke.
  if (std::abs(angle - std::numbers::pi_v<float> / 2) < 0.6f) ring = 1e3f;  // the gap at the top
  return Union(ring, SegmentDistance(x, y, {0, 2}, {0, 32}, kStroke));
}

float SpeakerShape(float x, float y) {
  constexpr Vector2 kCone[] = {{-30, -10}, {-30, 10}, {-16, 10}, {2, 26}, {2, -26}, {-16, -10}};
  float cone = PolygonDistance(x, y, kCone, 6) - 1;
  float near_wave = std::abs(CircleDistance(x - 2, y, 14)) - 3;
  float far_wave = std::abs(CircleDistance(x - 2, y, 26)) - 3;
  float waves = Union(near_wave, far_wave);
  // Keeps only the arcs facing right, within 0.8 radians of the axis through the rings' shared
  // centre.
  if (x < 10 || std::abs(std::atan2(y, x - 2)) > 0.8f) waves = 1e3f;
  return Union(cone, waves);
}

float CoinShape(float x, float y) {
  float coin = CircleDistance(x, y, 32);
  float rim = std::abs(CircleDistance(x, y, 24)) - 2;
  float mark = RoundedBoxDistance(x, y, 5, 13, 2);
  // The rim is a groove from radius 22 to 26, and the mark a slot 10 pixels wide and 26 high; both
  // show as transparent.
  return Cut(Cut(coin, rim), mark);
}

float RestartShape(float x, float y) {
  float ring = std::abs(CircleDistance(x, y, 24)) - kStroke;
  float angle = std::atan2(y, x);
  // Opens the ring from about 52 to 109 degrees to make room for the arrowhead below.
  if (angle > 0.9f && angle < 1.9f) ring = 1e3f;
  constexpr Vector2 kHead[] = {{2, 18}, {2, 40}, {22, 29}};
  return Union(ring, PolygonDistance(x, y, kHead, 3) - 1);
}

float HomeShape(float x, float y) {
  constexpr Vector2 kRoof[] = {{-34, 2}, {0, 32}, {34, 2}};
  float roof = PolygonDistance(x, y, kRoof, 3) - 1;
  float house = RoundedBoxDistance(x, y + 14, 22, 18, 2);
  // The door reaches down to y = -33, just past the wall's edge at -32, so no line is left across
  // its foot.
  return Cut(Union(roof, house), RoundedBoxDistance(x, y + 22, 7, 11, 1));
}

float ShapeOf(UiIcon icon, float x, float y) {
  switch (icon) {
    case UiIcon::Play:
      return PlayShape(x, y);
    case UiIcon::Settings:
      return GearShape(x, y);
    case UiIcon::Store:
      return BagShape(x, y);
    case UiIcon::Share:
      return ShareShape(x, y);
    case UiIcon::Rate:
      return StarShape(x, y);
    case UiIcon::Exit:
      return PowerShape(x, y);
    case UiIcon::Back:
      return ArrowShape(x, y);
    case UiIcon::Next:
      return ArrowShape(-x, y);
    case UiIcon::Pause:
      return PauseShape(x, y);
    case UiIcon::Sound:
      return SpeakerShape(x, y);
    case UiIcon::Coins:
      return CoinShape(x, y);
    case UiIcon::Restart:
      return RestartShape(x, y);
    case UiIcon::Home:
      return HomeShape(x, y);
  }
  return 1e3f;
}

// Home must stay the last enumerator: an icon added after it would index past the end of the array
// in IconOf.
constexpr int kIconCount = static_cast<int>(UiIcon::Home) + 1;

}  // namespace

const std::shared_ptr<engine::Texture2D>& IconOf(UiIcon icon) {
  // Generated once: the shapes never change, so they outlive a world reset like the font atlas.
  static std::shared_ptr<engine::Texture2D> made[kIconCount];
  auto& slot = made[static_cast<int>(icon)];
  if (!slot) {
    // The number in the name is the enumerator's position, so reordering UiIcon renames the
    // textures.
    slot = RasterizeMask("Ui/Icon" + std::to_string(static_cast<int>(icon)), kUiIconSize, kUiIconSize,
                         [icon](float x, float y) { return ShapeOf(icon, x, y); });
  }
  return slot;
}

}  // namespace hunt::content
