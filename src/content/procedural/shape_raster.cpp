/*
 * Turns signed distance functions into white mask textures. RasterizeMask calls the shape once at
 * each pixel's centre and passes the result to Coverage, which gives the alpha. The remaining
 * functions supply distances for callers to combine, and PolygonDistance gets its edge distances
 * from SegmentDistance with zero thickness.
 */
#include "content/procedural/shape_raster.h"

#include <algorithm>
#include <cmath>

namespace hunt::content {

// A distance of 0 gives 0.5, while -0.5 or less gives 1 and 0.5 or more gives 0.
float Coverage(float distance) { return std::clamp(0.5f - distance, 0.0f, 1.0f); }

std::shared_ptr<engine::Texture2D> RasterizeMask(std::string name, int width, int height, const DistanceField& shape) {
  auto texture = std::make_shared<engine::Texture2D>();
  texture->name = std::move(name);
  texture->width = width;
  texture->height = height;
  texture->rgba.resize(static_cast<size_t>(width) * height * 4);
  float cx = width / 2.0f, cy = height / 2.0f;
  for (int row = 0; row < height; ++row) {
    for (int column = 0; column < width; ++column) {
      uint8_t* px = &texture->rgba[(static_cast<size_t>(row) * width + column) * 4];
      px[0] = px[1] = px[2] = 255;
      // Row 0 is the top: with height 96, cy is 48 and row 0 samples y = 47.5.
      float alpha = Coverage(shape(column + 0.5f - cx, cy - row - 0.5f));
      px[3] = static_cast<uint8_t>(std::lround(alpha * 255));
    }
  }
  return texture;
}

float CircleDistance(float x, float y, float radius) { return std::hypot(x, y) - radius; }

float RoundedBoxDistance(float x, float y, float half_width, float half_height, float radius) {
  // Shrinking the box by radius here and growing it again below keeps the rounded corners within
  // the half sizes.
  float qx = std::abs(x) - half_width + radius, qy = std::abs(y) - half_height + radius;
  float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
  return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

float SegmentDistance(float x, float y, engine::Vector2 a, engine::Vector2 b, float half_width) {
  float dx = b.x - a.x, dy = b.y - a.y;
  float length2 = dx * dx + dy * dy;
  // A segment of zero length becomes a disc around a, without dividing by zero.
  float t = length2 > 0 ? std::clamp(((x - a.x) * dx + (y - a.y) * dy) / length2, 0.0f, 1.0f) : 0.0f;
  return std::hypot(x - (a.x + t * dx), y - (a.y + t * dy)) - half_width;
}

float PolygonDistance(float x, float y, const engine::Vector2* corners, int count) {
  float nearest = 1e9f;
  bool inside = false;
  for (int i = 0, j = count - 1; i < count; j = i++) {
    engine::Vector2 a = corners[j], b = corners[i];
    nearest = std::min(nearest, SegmentDistance(x, y, a, b, 0));
    // Crossings of a ray to the right decide inside.
    if ((b.y > y) != (a.y > y) && x < (a.x - b.x) * (y - b.y) / (a.y - b.y) + b.x) inside = !inside;
  }
  return inside ? -nearest : nearest;
}

}  // namespace hunt::content
