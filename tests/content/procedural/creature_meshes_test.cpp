// The creatures' parts: whole, outward-facing meshes built once and shared, each bird kind its
// own look, and every leg long enough to stand on the ground.

#include "content/procedural/meshes/creature_meshes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "content/procedural/world_palette.h"

namespace hunt::content {
namespace {

// Collects the parts of the birds, the deer and the figure into one named list for the checks of
// soundness, and looks up single parts for the checks of sharing, colour and reach. Sharing is
// tested by comparing mesh pointers, not their contents. The reach checks rely on a limb or wing
// being modelled with its joint at the origin, so that a vertex coordinate is a distance from the
// joint.
struct NamedCreatureMesh {
  std::string what;
  SharedMesh mesh;
};

// Six bird kinds of three parts, three deer parts and three figure parts give 24 entries. The list
// is written by hand, so a new part is covered only once it is added here.
std::vector<NamedCreatureMesh> EveryCreatureMesh() {
  std::vector<NamedCreatureMesh> all;
  for (const char* kind : {"", "Crows", "Pigeons", "Seagulls", "Sparrows", "Vultures"}) {
    const BirdMeshes& bird = BirdMeshesFor(kind);
    all.push_back({std::string(kind) + " bird body", bird.body});
    all.push_back({std::string(kind) + " bird left wing", bird.wingLeft});
    all.push_back({std::string(kind) + " bird right wing", bird.wingRight});
  }
  const DeerMeshes& deer = DeerMeshSet();
  all.push_back({"deer trunk", deer.trunk});
  all.push_back({"deer neck", deer.neck});
  all.push_back({"deer leg", deer.leg});
  const FigureMeshes& figure = FigureMeshSet();
  all.push_back({"figure torso", figure.torso});
  all.push_back({"figure arm", figure.arm});
  all.push_back({"figure leg", figure.leg});
  return all;
}

// A mesh without vertices gives the largest float, the starting value.
float LowestPoint(const engine::Mesh& mesh) {
  float lowest = std::numeric_limits<float>::max();
  for (const auto& vertex : mesh.vertices) lowest = std::min(lowest, vertex.position.y);
  return lowest;
}

// `side` is 1 for +x and -1 for -x. With corners at x = -0.7 and 0.1, side -1 gives 0.7 and side 1
// gives 0.1. The result is never below 0, even when no corner lies on that side.
float FarthestX(const engine::Mesh& mesh, float side) {
  float farthest = 0;
  for (const auto& vertex : mesh.vertices) farthest = std::max(farthest, side * vertex.position.x);
  return farthest;
}

bool HasColour(const engine::Mesh& mesh, engine::Color colour) {
  auto byte = [](float channel) { return static_cast<uint8_t>(std::lround(channel * 255)); };
  return std::any_of(mesh.vertices.begin(), mesh.vertices.end(), [&](const engine::MeshVertex& v) {
    return v.r == byte(colour.r) && v.g == byte(colour.g) && v.b == byte(colour.b);
  });
}

TEST(CreatureMeshes, EveryPartIsWholeAndFacesOutward) {
  for (const auto& [what, mesh] : EveryCreatureMesh()) {
    SCOPED_TRACE(what);
    ASSERT_NE(mesh, nullptr);
    // Twelve indices are four triangles, the simplest closed solid; a part needs more than that.
    EXPECT_GT(mesh->indices.size(), 12u);
    EXPECT_EQ(mesh->BadTriangles(), 0);
    EXPECT_GT(mesh->boundsRadius, 0.05f);
    EXPECT_LT(mesh->boundsRadius, 1.5f);
  }
}

TEST(CreatureMeshes, PartsAreBuiltOnceAndEachBirdKindLooksItsOwn) {
  EXPECT_EQ(BirdMeshesFor("Crows").body, BirdMeshesFor("Crows").body);
  EXPECT_EQ(DeerMeshSet().leg, DeerMeshSet().leg);
  // An unknown kind is the plain game bird, in the palette's brown.
  EXPECT_EQ(BirdMeshesFor("Ostriches").body, BirdMeshesFor("").body);
  EXPECT_TRUE(HasColour(*BirdMeshesFor("").body, world_palette::kBirdBody));
  EXPECT_TRUE(HasColour(*BirdMeshesFor("").body, world_palette::kBirdBeak));
  EXPECT_TRUE(HasColour(*BirdMeshesFor("").wingLeft, world_palette::kBirdWing));
  EXPECT_TRUE(HasColour(*DeerMeshSet().trunk, world_palette::kDeerCoat));
  EXPECT_TRUE(HasColour(*DeerMeshSet().trunk, world_palette::kDeerBelly));
  EXPECT_TRUE(HasColour(*FigureMeshSet().torso, world_palette::kEnemyCoat));
  const std::vector<const char*> kinds = {"", "Crows", "Pigeons", "Seagulls", "Sparrows", "Vultures"};
  // Starting b after a visits each pair once, 15 for six kinds. Different pointers prove separate
  // meshes, not different shapes.
  for (size_t a = 0; a < kinds.size(); ++a) {
    for (size_t b = a + 1; b < kinds.size(); ++b) {
      EXPECT_NE(BirdMeshesFor(kinds[a]).body, BirdMeshesFor(kinds[b]).body) << kinds[a] << " / " << kinds[b];
    }
  }
  EXPECT_GT(BirdMeshesFor("Vultures").scale, BirdMeshesFor("Sparrows").scale);
}

TEST(CreatureMeshes, LimbsHangFromTheirPivotsToTheGround) {
  // With the hip at the origin, the ground lies at minus the hip height, and the foot must meet it
  // within 0.02.
  EXPECT_NEAR(LowestPoint(*DeerMeshSet().leg), -deer_layout::kHipHeight, 0.02f);
  EXPECT_NEAR(LowestPoint(*FigureMeshSet().leg), -figure_layout::kHipHeight, 0.02f);
  EXPECT_LT(LowestPoint(*FigureMeshSet().arm), -0.6f);
  // The wings reach out on their own sides from the shoulder.
  const BirdMeshes& bird = BirdMeshesFor("");
  EXPECT_GT(FarthestX(*bird.wingLeft, -1), 0.5f);
  // The wing may touch the plane x = 0 at the shoulder but not cross it; 0.001 allows for
  // rounding.
  EXPECT_LE(FarthestX(*bird.wingLeft, 1), 0.001f);
  EXPECT_GT(FarthestX(*bird.wingRight, 1), 0.5f);
  EXPECT_LE(FarthestX(*bird.wingRight, -1), 0.001f);
}

}  // namespace
}  // namespace hunt::content
