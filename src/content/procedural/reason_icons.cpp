#include "content/procedural/reason_icons.h"

#include <cmath>
#include <functional>
#include <memory>

#include "engine/core/resources.h"
#include "engine/core/texture.h"

namespace hunt::content {
namespace {

constexpr int kSize = 128;
constexpr float kCentre = (kSize - 1) / 2.0f;

// A white-on-transparent mask drawn by `covered(x, y)` in pixel units from the centre, y up.
std::shared_ptr<engine::Texture2D> MakeIcon(const std::function<bool(float, float)>& covered) {
  auto texture = std::make_shared<engine::Texture2D>();
  texture->width = texture->height = kSize;
  texture->rgba.resize(kSize * kSize * 4);
  for (int row = 0; row < kSize; ++row) {
    for (int column = 0; column < kSize; ++column) {
      uint8_t* px = &texture->rgba[(row * kSize + column) * 4];
      px[0] = px[1] = px[2] = 255;
      px[3] = covered(column - kCentre, kCentre - row) ? 255 : 0;
    }
  }
  return texture;
}

// Distance from (x, y) to the segment (ax, ay)-(bx, by).
float SegmentDistance(float x, float y, float ax, float ay, float bx, float by) {
  float dx = bx - ax, dy = by - ay;
  float t = ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy);
  t = t < 0 ? 0 : (t > 1 ? 1 : t);
  return std::hypot(x - (ax + t * dx), y - (ay + t * dy));
}

// A clock face with its hands at ten past twelve.
bool Clock(float x, float y) {
  float r = std::hypot(x, y);
  bool ring = r > 50 && r < 60;
  bool hands = SegmentDistance(x, y, 0, 0, 0, 40) < 5 || SegmentDistance(x, y, 0, 0, 28, 16) < 5;
  return ring || hands;
}

// An empty cartridge outline: a rounded case with a bullet tip.
bool Cartridge(float x, float y) {
  bool case_outline = std::fabs(x) < 20 && y > -52 && y < 18 && !(std::fabs(x) < 12 && y > -44 && y < 10);
  bool tip = y >= 18 && y < 54 && std::fabs(x) < 20 * (1 - (y - 18) / 40.0f);
  return case_outline || tip;
}

// A bird in flight: two wing strokes meeting at the body.
bool Bird(float x, float y) {
  return SegmentDistance(x, y, -54, 24, -14, -8) < 6 || SegmentDistance(x, y, -14, -8, 0, 6) < 6 ||
         SegmentDistance(x, y, 0, 6, 14, -8) < 6 || SegmentDistance(x, y, 14, -8, 54, 24) < 6;
}

}  // namespace

void RegisterReasonIcons() {
  engine::Resources::RegisterTexture("Content/GamePlay/ReasonIcons/TimeUp", [] { return MakeIcon(Clock); });
  engine::Resources::RegisterTexture("Content/GamePlay/ReasonIcons/OutOfAmmo", [] { return MakeIcon(Cartridge); });
  engine::Resources::RegisterTexture("Content/GamePlay/ReasonIcons/BirdsEscaped", [] { return MakeIcon(Bird); });
}

}  // namespace hunt::content
