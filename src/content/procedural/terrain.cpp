/*
 * Builds a square grid of terrain heights from a recipe. MakeTerrain first refuses values the
 * arithmetic cannot handle, then fills the grid row by row, taking the higher of the noise hills
 * and a straight ridge at each sample. The result depends on the recipe alone.
 */
#include "content/procedural/terrain.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>
#include <stb_perlin.h>

#include "engine/core/debug.h"

namespace hunt::content {
namespace {

// NaN and infinity fail here along with zero and negatives.
bool Positive(float value) { return std::isfinite(value) && value > 0; }

}  // namespace

std::shared_ptr<const engine::TerrainData> MakeTerrain(const TerrainRecipe& recipe) {
  // At least 2 samples keeps resolution - 1 from being zero in the divisions below. ridgeX need
  // only be finite, so a value outside 0..1 puts the crest off the map.
  if (recipe.resolution < 2 || recipe.resolution > 1025 || !Positive(recipe.size.x) || !Positive(recipe.size.y) ||
      !Positive(recipe.size.z) || !Positive(recipe.hillScale) || !std::isfinite(recipe.ridgeX) ||
      !Positive(recipe.ridgeWidth)) {
    engine::Debug::LogError(fmt::format("Terrain recipe out of range (resolution {}, size {} x {} x {}); no terrain",
                                        recipe.resolution, recipe.size.x, recipe.size.y, recipe.size.z));
    return nullptr;
  }
  auto terrain = std::make_shared<engine::TerrainData>();
  terrain->resolutionX = recipe.resolution;
  terrain->resolutionZ = recipe.resolution;
  terrain->size = recipe.size;
  terrain->heights.resize(static_cast<size_t>(recipe.resolution) * static_cast<size_t>(recipe.resolution));
  // The samples include both edges: 200 metres over 129 samples is 200 / 128 = 1.5625 metres
  // apart.
  float step_x = recipe.size.x / static_cast<float>(recipe.resolution - 1);
  float step_z = recipe.size.z / static_cast<float>(recipe.resolution - 1);
  for (int z = 0; z < recipe.resolution; ++z) {
    for (int x = 0; x < recipe.resolution; ++x) {
      float px = static_cast<float>(x) * step_x / recipe.hillScale;
      float pz = static_cast<float>(z) * step_z / recipe.hillScale;
      // Two octaves of hills, 0..~0.6 of the height.
      float hills = 0.3f + 0.25f * stb_perlin_noise3_seed(px, 0, pz, 0, 0, 0, recipe.seed) +
                    0.1f * stb_perlin_noise3_seed(px * 2.7f, 5, pz * 2.7f, 0, 0, 0, recipe.seed);
      // A ridge across the map: rises over a few metres to the full height, too steep to walk.
      float across = std::abs(static_cast<float>(x) / static_cast<float>(recipe.resolution - 1) - recipe.ridgeX);
      // With a ridgeWidth of 0.04, a sample 0.02 from ridgeX gets 0.5, for a height of 0.475.
      float ridge = std::clamp(1.0f - across / recipe.ridgeWidth, 0.0f, 1.0f);
      // Taking the larger value, not the sum, keeps hills from raising the crest above 0.95.
      terrain->heights[static_cast<size_t>(z) * static_cast<size_t>(recipe.resolution) + static_cast<size_t>(x)] =
          std::clamp(std::max(hills, ridge * 0.95f), 0.0f, 1.0f);
    }
  }
  return terrain;
}

}  // namespace hunt::content
