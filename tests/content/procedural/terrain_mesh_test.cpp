// The drawn ground: the collider's own surface cut into chunks, coloured by slope and height, and
// its detail texture.

#include "content/procedural/meshes/terrain_mesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <utility>

#include "content/procedural/meshes/terrain_texture.h"
#include "content/procedural/terrain.h"
#include "content/procedural/world_palette.h"

namespace hunt::content {
namespace {

using engine::Vector3;
namespace palette = world_palette;

// Adds up the absolute differences of red, green and blue. Alpha does not count, so two colours
// that differ only in alpha are 0 apart.
float ColourDistance(engine::Color a, engine::Color b) {
  return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

// The ground colour a face's colour is closest to.
const char* Material(engine::Color color) {
  const std::pair<const char*, engine::Color> materials[] = {{"grass", palette::kGrass},
                                                             {"dry grass", palette::kDryGrass},
                                                             {"dirt", palette::kDirt},
                                                             {"rock", palette::kRock}};
  const char* nearest = "";
  // Colours with channels from 0 to 1 are at most 3 apart, so the first entry always replaces this
  // start value and the empty name.
  float best = 1e9f;
  for (const auto& [name, paint] : materials) {
    // The comparison is strict, so on a tie the earlier entry in the list keeps its place.
    if (ColourDistance(color, paint) < best) {
      best = ColourDistance(color, paint);
      nearest = name;
    }
  }
  return nearest;
}

engine::Color FaceColour(const engine::MeshVertex& v) {
  // Turns the vertex's bytes back into the palette's 0 to 1 scale, so 255 becomes 1. Alpha is set
  // to 1 because ColourDistance does not read it.
  return {static_cast<float>(v.r) / 255, static_cast<float>(v.g) / 255, static_cast<float>(v.b) / 255, 1};
}

// The y part of a unit normal is the cosine of the slope, so 0.7071 gives about 45 degrees. The
// min matters on flat ground: rounding can push y just above 1, where acos gives NaN, and a NaN
// slope would slip past both slope tests in the ridge test.
float SlopeDegrees(const engine::MeshVertex& v) { return std::acos(std::min(1.0f, v.normal.y)) * 180 / 3.14159265f; }

class TerrainMeshTest : public testing::Test {
 protected:
  // 39 cells a side: two whole chunks and a part one each way.
  static std::shared_ptr<const engine::TerrainData> Terrain(int resolution = 40) {
    TerrainRecipe recipe;
    recipe.resolution = resolution;
    // The sides differ, so a mix-up of x and z shows: cells are about 3.08 by 2.31.
    recipe.size = {120, 30, 90};
    return MakeTerrain(recipe);
  }
};

TEST_F(TerrainMeshTest, EveryCellIsDrawnOnceOnTheCollidersOwnTriangles) {
  auto data = Terrain();
  ASSERT_NE(data, nullptr);
  auto chunks = BuildTerrainChunks(*data);
  ASSERT_EQ(chunks.size(), 9u);
  // 40 samples a side leave 39 cells between them.
  float cell_x = data->size.x / 39, cell_z = data->size.z / 39;
  // Counts triangles by cell column and row, over all chunks together, so a cell drawn by two
  // chunks shows up as 4.
  std::map<std::pair<int, int>, int> triangles_per_cell;
  for (const auto& chunk : chunks) {
    SCOPED_TRACE(chunk.mesh->name);
    EXPECT_EQ(chunk.mesh->BadTriangles(), 0);
    const auto& vertices = chunk.mesh->vertices;
    for (const auto& v : vertices) {
      // On the height field at the corners, facing up, inside the bounds culling tests.
      ASSERT_NEAR(v.position.y, data->SampleHeight(v.position.x, v.position.z), 1e-3f);
      ASSERT_GT(v.normal.y, 0);
      ASSERT_LE(Vector3::Distance(v.position, chunk.mesh->boundsCenter), chunk.mesh->boundsRadius + 1e-3f);
      // The texture coordinate must follow the position on the whole terrain, not within the
      // chunk, so that the pattern runs on across chunk borders.
      ASSERT_NEAR(v.uv.x * kTerrainTextureMetres, v.position.x, 1e-3f);
      ASSERT_NEAR(v.uv.y * kTerrainTextureMetres, v.position.z, 1e-3f);
    }
    for (size_t i = 0; i < chunk.mesh->indices.size(); i += 3) {
      // The average of the corners lies strictly inside the triangle. A corner would not do, as it
      // can belong to several cells.
      Vector3 middle = (vertices[chunk.mesh->indices[i]].position + vertices[chunk.mesh->indices[i + 1]].position +
                        vertices[chunk.mesh->indices[i + 2]].position) *
                       (1.0f / 3);
      // Inside the cell too: a cell split along the other diagonal would sit above or below here.
      ASSERT_NEAR(middle.y, data->SampleHeight(middle.x, middle.z), 1e-3f) << "triangle " << i / 3;
      // The cast rounds down since positions start at 0: x = 10 gives 10 / 3.08 = 3.25, so column
      // 3.
      int cx = static_cast<int>(middle.x / cell_x), cz = static_cast<int>(middle.z / cell_z);
      EXPECT_EQ(cx / kTerrainChunkCells, chunk.chunkX);
      EXPECT_EQ(cz / kTerrainChunkCells, chunk.chunkZ);
      ++triangles_per_cell[{cx, cz}];
    }
  }
  // The number of keys shows that no cell is left out, and the count of 2 that none is drawn
  // twice: 1521 cells, 3042 triangles.
  EXPECT_EQ(triangles_per_cell.size(), 39u * 39u);
  for (const auto& [cell, count] : triangles_per_cell) EXPECT_EQ(count, 2) << cell.first << ", " << cell.second;
}

TEST_F(TerrainMeshTest, TheRidgeIsRockAndTheLowFlatsAreGrass) {
  auto data = MakeTerrain(TerrainRecipe{});  // the world test's hills and ridge
  ASSERT_NE(data, nullptr);
  int steep = 0, low_flat_grass = 0;
  for (const auto& chunk : BuildTerrainChunks(*data)) {
    // Takes each run of three vertices as one face and reads the first for its colour and slope.
    // With vertices shared between triangles this step would no longer go face by face.
    for (size_t i = 0; i < chunk.mesh->vertices.size(); i += 3) {
      const auto& v = chunk.mesh->vertices[i];
      float slope = SlopeDegrees(v);
      if (slope > 45) {
        ++steep;
        EXPECT_STREQ(Material(FaceColour(v)), "rock") << "a face of " << slope << " degrees";
      } else if (slope < 8 && v.position.y < 0.3f * data->size.y) {
        // Low flats are only counted, not each required to be grass. Faces between 8 and 45
        // degrees are not judged here.
        low_flat_grass += std::string(Material(FaceColour(v))) == "grass";
      }
    }
  }
  // Without this minimum the rock check would pass on a terrain that has no steep face at all.
  EXPECT_GT(steep, 20);
  EXPECT_GT(low_flat_grass, 100);
}

TEST_F(TerrainMeshTest, FaceColoursFollowSlopeAndHeightWithSmallVariation) {
  struct Case {
    float slope, height;
    const char* material;
  } cases[] = {{0, 0.1f, "grass"}, {10, 0.4f, "grass"}, {0, 0.95f, "dry grass"},
               {30, 0.2f, "dirt"}, {50, 0.2f, "rock"},  {70, 0.9f, "rock"}};
  for (const auto& c : cases) {
    // Both ends of the variation must still leave the colour nearest to its own material.
    for (float variation : {-1.0f, 0.0f, 1.0f}) {
      EXPECT_STREQ(Material(TerrainFaceColor(c.slope, c.height, variation)), c.material)
          << c.slope << " degrees at " << c.height << ", variation " << variation;
    }
  }
  // The loop above would also pass if the variation were ignored; this shows that it changes the
  // colour.
  EXPECT_NE(TerrainFaceColor(0, 0.1f, -1), TerrainFaceColor(0, 0.1f, 1));
}

TEST_F(TerrainMeshTest, BadTerrainDataDrawsNothing) {
  engine::TerrainData broken;
  broken.resolutionX = broken.resolutionZ = 3;
  broken.size = {10, 1, 10};
  broken.heights.assign(8, 0);  // one short
  EXPECT_TRUE(BuildTerrainChunks(broken).empty());
  // The ninth height makes the count right for 3 by 3 samples, so the NaN is the one fault left to
  // refuse.
  broken.heights.push_back(std::nanf(""));
  EXPECT_TRUE(BuildTerrainChunks(broken).empty());
}

TEST(TerrainDetailTexture, IsTheSameEachTimeNearWhiteSpeckledAndTilesWithoutASeam) {
  auto texture = MakeTerrainDetailTexture();
  ASSERT_EQ(texture->width, kTerrainTextureSize);
  ASSERT_EQ(texture->height, kTerrainTextureSize);
  ASSERT_EQ(texture->rgba.size(), static_cast<size_t>(kTerrainTextureSize * kTerrainTextureSize * 4));
  EXPECT_EQ(MakeTerrainDetailTexture()->rgba, texture->rgba);
  EXPECT_EQ(TerrainDetailTexture()->rgba, texture->rgba);
  // Compares the pointers, not the pixels: both calls must hand out the same texture.
  EXPECT_EQ(TerrainDetailTexture(), TerrainDetailTexture()) << "one texture shared by every terrain";

  const int n = kTerrainTextureSize;
  // Four bytes a pixel, row after row, red first. The int keeps differences signed and matches the
  // types std::min and std::max compare.
  auto red = [&](int x, int y) { return static_cast<int>(texture->rgba[static_cast<size_t>((y * n + x) * 4)]); };
  // The start values are the wrong way round on purpose, so the first pixel replaces both.
  int darkest = 255, lightest = 0;
  double sum = 0;
  for (int y = 0; y < n; ++y) {
    for (int x = 0; x < n; ++x) {
      darkest = std::min(darkest, red(x, y));
      lightest = std::max(lightest, red(x, y));
      sum += red(x, y);
      ASSERT_EQ(texture->rgba[static_cast<size_t>((y * n + x) * 4 + 3)], 255);
    }
  }
  EXPECT_GT(sum / (n * n), 0.8 * 255) << "near white: the faces' colours keep their look";
  EXPECT_GT(darkest, 0.6 * 255);
  EXPECT_GT(lightest - darkest, 40) << "speckled, not flat";

  // Across the wrap the step between neighbours is no bigger than inside the texture.
  double inside = 0, across = 0;
  // Both sums hold 2n steps, one across and one down for each i, so they can be compared directly.
  // The middle of the texture stands for the inside.
  for (int i = 0; i < n; ++i) {
    inside += std::abs(red(n / 2, i) - red(n / 2 - 1, i)) + std::abs(red(i, n / 2) - red(i, n / 2 - 1));
    across += std::abs(red(0, i) - red(n - 1, i)) + std::abs(red(i, 0) - red(i, n - 1));
  }
  // (A pattern that does not wrap steps about 40 % more across its edges than inside.)
  EXPECT_LT(across, inside * 1.15) << "inside " << inside << ", across the wrap " << across;
}

}  // namespace
}  // namespace hunt::content
