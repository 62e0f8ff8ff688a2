// The things on the hunting ground: every mesh faces outward, shared meshes are shared (so they
// draw as instances), and the boxes colliders hold are the boxes drawn.

#include "content/procedural/meshes/scenery_meshes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <string>

#include "content/procedural/world_palette.h"

namespace hunt::content {
namespace {

using engine::Vector3;

// Measures the scenery through its vertices: ExtentOf finds the axis-aligned box a mesh fills, and
// the tests hold it against the size asked for or the range expected. Meshes meant to be shared
// are compared by pointer, since equal shapes in separate objects would not count as shared.
// Painted picks the target's rings out by colour, so that their place and direction can be checked
// apart from the rest of the board.
struct Extent {
  // Starts inside out, so the first vertex sets both corners. A mesh without vertices would keep
  // low above high.
  Vector3 low{1e9f, 1e9f, 1e9f}, high{-1e9f, -1e9f, -1e9f};
};

Extent ExtentOf(const engine::Mesh& mesh) {
  Extent e;
  for (const auto& v : mesh.vertices) {
    e.low = {std::min(e.low.x, v.position.x), std::min(e.low.y, v.position.y), std::min(e.low.z, v.position.z)};
    e.high = {std::max(e.high.x, v.position.x), std::max(e.high.y, v.position.y), std::max(e.high.z, v.position.z)};
  }
  return e;
}

// Compares after rounding to bytes, as the vertices store them: 0.2 becomes 51. Alpha is ignored.
bool Painted(const engine::MeshVertex& v, engine::Color color) {
  auto byte = [](float channel) { return static_cast<uint8_t>(std::lround(channel * 255)); };
  return v.r == byte(color.r) && v.g == byte(color.g) && v.b == byte(color.b);
}

TEST(SceneryMeshes, EveryMeshIsWellWoundAndInsideItsBounds) {
  std::vector<std::pair<std::string, std::shared_ptr<const engine::Mesh>>> meshes;
  for (int i = 0; i < kTreeVariants; ++i) meshes.emplace_back("tree " + std::to_string(i), TreeMesh(i));
  for (int i = 0; i < kRockVariants; ++i) meshes.emplace_back("rock " + std::to_string(i), RockMesh(i));
  meshes.emplace_back("grass", GrassTuftMesh());
  meshes.emplace_back("bush", BushMesh());
  meshes.emplace_back("platform", PlatformMesh({4, 0.5f, 4}));
  meshes.emplace_back("board", TargetBoardMesh({1.2f, 1.2f, 0.2f}));
  meshes.emplace_back("stand", TargetStandMesh({1.2f, 1.2f, 0.2f}, 1.3f));
  for (const auto& [name, mesh] : meshes) {
    SCOPED_TRACE(name);
    ASSERT_NE(mesh, nullptr);
    ASSERT_FALSE(mesh->indices.empty());
    EXPECT_EQ(mesh->BadTriangles(), 0);
    for (const auto& v : mesh->vertices) {
      // ASSERT ends the test at the first corner outside, instead of reporting each one of a mesh
      // with wrong bounds.
      ASSERT_LE(Vector3::Distance(v.position, mesh->boundsCenter), mesh->boundsRadius + 1e-4f);
    }
  }
}

TEST(SceneryMeshes, EachTreeAndRockVariantIsOneSharedMeshStandingOnTheOrigin) {
  // Holds one pointer per distinct mesh, so its size falls short of the count if two variants
  // share one.
  std::set<const engine::Mesh*> trees;
  for (int i = 0; i < kTreeVariants; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(TreeMesh(i), TreeMesh(i));
    trees.insert(TreeMesh(i).get());
    Extent e = ExtentOf(*TreeMesh(i));
    // Rooted a little under the ground, taller than the 6 m trunk collider's reach, trunk centred.
    EXPECT_LT(e.low.y, 0);
    EXPECT_GT(e.low.y, -0.5f);
    EXPECT_GT(e.high.y, 5);
    EXPECT_LT(e.high.y, 10);
    // The sum is twice the centre's offset: a tree from -2 to 3 gives 1 for a centre at 0.5. The
    // limit thus allows 0.75 either way.
    EXPECT_NEAR(e.low.x + e.high.x, 0, 1.5f);
  }
  EXPECT_EQ(trees.size(), static_cast<size_t>(kTreeVariants));
  // Out-of-range variants wrap instead of reading past the table.
  EXPECT_EQ(TreeMesh(kTreeVariants), TreeMesh(0));
  // In C++ -1 % n is -1, so a plain remainder would not be enough for this case.
  EXPECT_EQ(TreeMesh(-1), TreeMesh(kTreeVariants - 1));
  EXPECT_EQ(RockMesh(kRockVariants + 1), RockMesh(1));
  EXPECT_EQ(GrassTuftMesh(), GrassTuftMesh());
  for (int i = 0; i < kRockVariants; ++i) {
    Extent e = ExtentOf(*RockMesh(i));
    // About the unit sphere a collider radius scales.
    EXPECT_GT(e.high.x - e.low.x, 1.4f);
    // A unit sphere measures 2 across, and a rough rock may differ by 0.6. This upper limit holds
    // for the longest axis, the lower one above only for x.
    EXPECT_LT(std::max({e.high.x - e.low.x, e.high.y - e.low.y, e.high.z - e.low.z}), 2.6f);
  }
}

TEST(SceneryMeshes, ThePlatformFillsItsBoxExactly) {
  // The second size differs in x and z, so a mix-up of the two would show.
  for (Vector3 size : {Vector3{4, 0.5f, 4}, Vector3{2, 0.3f, 6}}) {
    Extent e = ExtentOf(*PlatformMesh(size));
    // Each entry is a face's distance from where it belongs: for a width of 4, high.x must be 2
    // and low.x -2.
    for (float reach : {e.high.x - size.x / 2, e.high.y - size.y / 2, e.high.z - size.z / 2, e.low.x + size.x / 2,
                        e.low.y + size.y / 2, e.low.z + size.z / 2}) {
      EXPECT_NEAR(reach, 0, 1e-4f);
    }
  }
}

TEST(SceneryMeshes, TheTargetsRingsFaceMinusZOnTheFrontOfTheBoard) {
  Vector3 size{1.2f, 1.2f, 0.2f};
  auto board = TargetBoardMesh(size);
  Extent e = ExtentOf(*board);
  EXPECT_NEAR(e.high.x, size.x / 2, 1e-4f);
  EXPECT_NEAR(e.high.y, size.y / 2, 1e-4f);
  EXPECT_NEAR(e.high.z, size.z / 2, 1e-4f);
  // The board's front is at z = -0.1, so the rings may stand out to -0.12 at most.
  EXPECT_GT(e.low.z, -size.z / 2 - 0.02f) << "the rings lie on the face";
  int red = 0, white = 0;
  for (const auto& v : board->vertices) {
    bool is_red = Painted(v, world_palette::kTargetRed);
    // Vertices in other colours belong to the rest of the board and may face any way.
    if (!is_red && !Painted(v, world_palette::kTargetWhite)) continue;
    (is_red ? red : white)++;
    EXPECT_NEAR(v.normal.z, -1, 1e-4f);
    // Strictly in front of the board's face: two surfaces in one plane would flicker through each
    // other.
    EXPECT_LT(v.position.z, -size.z / 2);
  }
  // Without these counts the loop would pass even if no vertex had a ring colour.
  EXPECT_GT(red, 0);
  EXPECT_GT(white, 0);
  // The posts stand behind the board, from `reach` below its centre.
  Extent stand = ExtentOf(*TargetStandMesh(size, 1.3f));
  EXPECT_NEAR(stand.low.y, -1.3f, 1e-4f);
  // The board's back is at z = 0.1, and no part of the stand may reach forward into it.
  EXPECT_GE(stand.low.z, size.z / 2 - 1e-4f);
  EXPECT_LE(stand.high.y, 0);
}

}  // namespace
}  // namespace hunt::content
