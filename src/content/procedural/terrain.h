#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/math.h"
#include "engine/physics/terrain_collider.h"

namespace hunt::content {

// How a hunting terrain is made: rolling perlin hills over a square, with one ridge steep enough
// that a walker's slope limit refuses it. The same recipe always gives the same heights.
struct TerrainRecipe {
  int32_t seed = 1;
  int32_t resolution = 129;            // samples per side (2^n + 1)
  engine::Vector3 size{200, 30, 200};  // metres; heights run from 0 to size.y
  float hillScale = 60;                // metres per noise period
  float ridgeX = 0.7f;                 // where the steep ridge crosses, as a share of size.x
  float ridgeWidth = 0.04f;            // its half width, as a share of size.x
};

// Heights in 0..1 of size.y. Null, logged, for a recipe out of range (resolution 2..1025, sizes
// and scales positive and finite).
std::shared_ptr<const engine::TerrainData> MakeTerrain(const TerrainRecipe& recipe);

}  // namespace hunt::content
