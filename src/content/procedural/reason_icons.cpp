#include "content/procedural/reason_icons.h"

#include <cmath>
#include <memory>

#include "content/procedural/shape_raster.h"
#include "engine/core/resources.h"
#include "engine/core/texture.h"

namespace hunt::content {
namespace {

using engine::Vector2;

constexpr int kReasonIconSize = 128;

// White on transparent with smooth edges; `shape` in pixels from the centre, y up.
std::shared_ptr<engine::Texture2D> MakeIcon(float (*shape)(float, float)) {
  return RasterizeMask("", kReasonIconSize, kReasonIconSize, shape);
}

// A clock face with its hands at ten past twelve.
float Clock(float x, float y) {
  float ring = std::abs(CircleDistance(x, y, 55)) - 5;
  float hands = Union(SegmentDistance(x, y, {0, 0}, {0, 40}, 5), SegmentDistance(x, y, {0, 0}, {28, 16}, 5));
  return Union(ring, hands);
}

// An empty cartridge outline: a rounded case with a bullet tip.
float Cartridge(float x, float y) {
  float case_outline = Cut(RoundedBoxDistance(x, y + 17, 20, 35, 3), RoundedBoxDistance(x, y + 17, 12, 27, 1));
  constexpr Vector2 kTip[] = {{-20, 18}, {20, 18}, {0, 58}};
  return Union(case_outline, PolygonDistance(x, y, kTip, 3));
}

// A bird in flight: two wing strokes meeting at the body.
float Bird(float x, float y) {
  float left = Union(SegmentDistance(x, y, {-54, 24}, {-14, -8}, 6), SegmentDistance(x, y, {-14, -8}, {0, 6}, 6));
  float right = Union(SegmentDistance(x, y, {0, 6}, {14, -8}, 6), SegmentDistance(x, y, {14, -8}, {54, 24}, 6));
  return Union(left, right);
}

}  // namespace

void RegisterReasonIcons() {
  engine::Resources::RegisterTexture("Content/GamePlay/ReasonIcons/TimeUp", [] { return MakeIcon(Clock); });
  engine::Resources::RegisterTexture("Content/GamePlay/ReasonIcons/OutOfAmmo", [] { return MakeIcon(Cartridge); });
  engine::Resources::RegisterTexture("Content/GamePlay/ReasonIcons/BirdsEscaped", [] { return MakeIcon(Bird); });
}

}  // namespace hunt::content
