#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/core/texture.h"

namespace hunt::content {

// Signed distance to a shape's edge in texture pixels, negative inside, at a point given in pixels
// from the texture's centre with y up.
using DistanceField = std::function<float(float x, float y)>;

// A shape as white on transparent with smooth (one pixel) edges, for sprites tinted by their Image.
std::shared_ptr<engine::Texture2D> RasterizeMask(std::string name, int width, int height, const DistanceField& shape);

// Distances of the few shapes the game's sprites are made of.
float CircleDistance(float x, float y, float radius);
float RoundedBoxDistance(float x, float y, float half_width, float half_height, float radius);
// To a segment of half thickness `half_width` (rounded ends).
float SegmentDistance(float x, float y, engine::Vector2 a, engine::Vector2 b, float half_width);
// To a closed polygon given by `count` corners in order.
float PolygonDistance(float x, float y, const engine::Vector2* corners, int count);
inline float Union(float a, float b) { return a < b ? a : b; }
inline float Cut(float shape, float hole) { return shape > -hole ? shape : -hole; }

// Coverage of a pixel by a shape from its distance at the pixel's centre.
float Coverage(float distance);

}  // namespace hunt::content
