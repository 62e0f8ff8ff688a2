/*
 * Checks that terrain generation is repeatable, depends on its seed, keeps heights between 0 and
 * 1, and refuses bad recipes with a null result. Steepness is measured on the raw height samples,
 * without building a mesh.
 */
#include "content/procedural/terrain.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace hunt::content {
namespace {

// Steepest slope, in degrees, between neighbouring samples along x.
float SteepestSlope(const engine::TerrainData& terrain) {
  float cell = terrain.size.x / static_cast<float>(terrain.resolutionX - 1);
  float steepest = 0;
  for (int z = 0; z < terrain.resolutionZ; ++z) {
    // Starts at 1 because each sample is compared with the one before it; at 0 that would be the
    // end of the previous row.
    for (int x = 1; x < terrain.resolutionX; ++x) {
      size_t i = static_cast<size_t>(z * terrain.resolutionX + x);
      // Heights are fractions of size.y, so the rise must be scaled before it is set against the
      // cell width.
      float rise = std::abs(terrain.heights[i] - terrain.heights[i - 1]) * terrain.size.y;
      steepest = std::max(steepest, std::atan2(rise, cell) * 180.0f / 3.14159265f);
    }
  }
  return steepest;
}

TEST(GeneratedTerrain, TheSameRecipeGivesTheSameHillsAndARidgeTooSteepToWalk) {
  TerrainRecipe recipe;
  auto terrain = MakeTerrain(recipe);
  ASSERT_NE(terrain, nullptr);
  EXPECT_TRUE(terrain->Valid());
  EXPECT_EQ(MakeTerrain(recipe)->heights, terrain->heights);
  recipe.seed = 8;
  EXPECT_NE(MakeTerrain(recipe)->heights, terrain->heights);
  for (float height : terrain->heights) {
    ASSERT_GE(height, 0);
    ASSERT_LE(height, 1);
  }
  // A walker's slope limit is 45°: the ridge is steeper, somewhere.
  EXPECT_GT(SteepestSlope(*terrain), 60);
}

TEST(GeneratedTerrain, ARecipeOutOfRangeMakesNoTerrain) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Each recipe spoils one field and keeps the defaults elsewhere, so each limit is tested alone.
  TerrainRecipe cases[5];
  cases[0].resolution = 1;
  cases[1].resolution = 4097;
  cases[2].size.x = 0;
  cases[3].size.y = nan;
  cases[4].hillScale = -1;
  for (const auto& recipe : cases) EXPECT_EQ(MakeTerrain(recipe), nullptr);
}

}  // namespace
}  // namespace hunt::content
