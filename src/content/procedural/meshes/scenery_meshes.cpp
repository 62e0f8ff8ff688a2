/*
 * Puts together the models of the hunting ground from MeshBuilder's cylinders, balls, boxes and
 * rings. Trees, rocks, grass and bushes have fixed shapes: a Make function builds each into a
 * function-local static, and the public function hands out that shared, read-only mesh. Platforms,
 * target boards and stands depend on the size passed in, so each call builds a new mesh that the
 * caller may change.
 */
#include "content/procedural/meshes/scenery_meshes.h"

#include <algorithm>
#include <array>
#include <initializer_list>

#include "content/procedural/meshes/mesh_builder.h"
#include "content/procedural/world_palette.h"

namespace hunt::content {
namespace {

using engine::Quaternion;
using engine::Vector3;
namespace palette = world_palette;

// Sunk under the origin, so a trunk or tuft on a slope shows no gap at its downhill side.
constexpr float kSink = 0.4f;

// One cone of a pine's foliage, its base measured up from the origin. MakeTree fills the fields by
// position, so their order matters.
struct Tier {
  float base, height, radius, shade;
};

void AddTrunk(MeshBuilder& builder, float height, float radius) {
  builder.AddCylinder({0, -kSink, 0}, height + kSink, radius, radius * 0.65f, 6, palette::kBark);
}

std::shared_ptr<const engine::Mesh> MakePine(const char* name, float trunk, std::initializer_list<Tier> tiers) {
  MeshBuilder builder(name);
  AddTrunk(builder, trunk, 0.32f);
  // Each tier starts below the tip of the one before, so the cones overlap without a gap:
  // PineTall's first two run from 1.2 to 4.8 and from 3.0 to 6.2.
  for (const Tier& tier : tiers) {
    builder.AddCylinder({0, tier.base, 0}, tier.height, tier.radius, 0, 7, Shade(palette::kPine, tier.shade));
  }
  return builder.Finish();
}

std::shared_ptr<const engine::Mesh> MakeTree(int variant) {
  switch (variant) {
    case 0:
      return MakePine("PineTall", 3.2f,
                      {{1.2f, 3.6f, 2.0f, 0.92f}, {3.0f, 3.2f, 1.55f, 1.0f}, {4.8f, 2.8f, 1.0f, 1.1f}});
    case 1:
      return MakePine("PineWide", 2.0f, {{0.8f, 3.0f, 2.3f, 0.95f}, {2.6f, 2.8f, 1.5f, 1.08f}});
    case 2: {
      MeshBuilder builder("LeafyRound");
      AddTrunk(builder, 3.4f, 0.3f);
      builder.AddBall({0, 4.2f, 0}, 2.2f, 1, palette::kLeaf, 0.18f, 3, {1, 0.85f, 1});
      return builder.Finish();
    }
    // Takes variant 3. A further variant needs its own case here and its own entry in TreeMesh's
    // array, where a slot left out would hold a null pointer.
    default: {
      MeshBuilder builder("LeafyCluster");
      AddTrunk(builder, 3.0f, 0.28f);
      builder.AddBall({0, 4.6f, 0}, 1.7f, 1, palette::kLeaf, 0.2f, 5);
      builder.AddBall({1.0f, 3.7f, 0.3f}, 1.3f, 1, Shade(palette::kLeaf, 0.9f), 0.2f, 6);
      builder.AddBall({-0.8f, 3.8f, -0.5f}, 1.4f, 1, Mix(palette::kLeaf, palette::kPine, 0.3f), 0.2f, 7);
      return builder.Finish();
    }
  }
}

// Indexes the tables unchecked, so variant must be 0..kRockVariants-1. Each variant also has its
// own seed, from 11 up, so the bumps differ as well as the stretch.
std::shared_ptr<const engine::Mesh> MakeRock(int variant) {
  constexpr std::array<Vector3, kRockVariants> kStretch{{{1, 0.75f, 1}, {1.2f, 0.65f, 0.9f}, {0.9f, 0.9f, 1.1f}}};
  constexpr std::array<float, kRockVariants> kShade{1.0f, 0.9f, 1.08f};
  MeshBuilder builder("Rock");
  builder.AddBall({}, 0.9f, 1, Shade(palette::kRock, kShade[static_cast<size_t>(variant)]), 0.22f,
                  static_cast<uint32_t>(11 + variant), kStretch[static_cast<size_t>(variant)]);
  return builder.Finish();
}

std::shared_ptr<const engine::Mesh> MakeGrassTuft() {
  MeshBuilder builder("GrassTuft");
  // Blades leaning out round the tuft, each a thin three-sided spike.
  constexpr std::array<float, 5> kHeights{0.55f, 0.45f, 0.6f, 0.4f, 0.5f};
  for (size_t i = 0; i < kHeights.size(); ++i) {
    // Five blades 72 degrees apart close the circle; even ones lean 18 degrees and odd ones 28, so
    // the tuft looks less regular.
    float yaw = static_cast<float>(i) * 72;
    Quaternion lean = Quaternion::Euler(18 + static_cast<float>(i % 2) * 10, yaw, 0);
    engine::Color color = Mix(palette::kGrass, palette::kDryGrass, static_cast<float>(i) * 0.12f);
    builder.AddCylinder({0, -0.05f, 0}, kHeights[i], 0.05f, 0, 3, color, lean);
  }
  return builder.Finish();
}

std::shared_ptr<const engine::Mesh> MakeBush() {
  MeshBuilder builder("Bush");
  builder.AddBall({0, 0.45f, 0}, 0.6f, 1, Shade(palette::kLeaf, 0.85f), 0.2f, 21, {1, 0.8f, 1});
  builder.AddBall({0.45f, 0.35f, 0.2f}, 0.45f, 1, Shade(palette::kLeaf, 0.95f), 0.2f, 22);
  builder.AddBall({-0.35f, 0.3f, -0.3f}, 0.4f, 1, Mix(palette::kLeaf, palette::kPine, 0.4f), 0.2f, 23);
  return builder.Finish();
}

}  // namespace

// Made on first use and never changed, so every run shares them.
std::shared_ptr<const engine::Mesh> TreeMesh(int variant) {
  static const std::array<std::shared_ptr<const engine::Mesh>, kTreeVariants> trees{MakeTree(0), MakeTree(1),
                                                                                    MakeTree(2), MakeTree(3)};
  // The count is added for negative variants, whose remainder in C++ is not positive: -1 becomes
  // 3, and 6 becomes 2.
  return trees[static_cast<size_t>(((variant % kTreeVariants) + kTreeVariants) % kTreeVariants)];
}

std::shared_ptr<const engine::Mesh> RockMesh(int variant) {
  static const std::array<std::shared_ptr<const engine::Mesh>, kRockVariants> rocks{MakeRock(0), MakeRock(1),
                                                                                    MakeRock(2)};
  return rocks[static_cast<size_t>(((variant % kRockVariants) + kRockVariants) % kRockVariants)];
}

std::shared_ptr<const engine::Mesh> GrassTuftMesh() {
  static const auto tuft = MakeGrassTuft();
  return tuft;
}

std::shared_ptr<const engine::Mesh> BushMesh() {
  static const auto bush = MakeBush();
  return bush;
}

std::shared_ptr<engine::Mesh> PlatformMesh(Vector3 size) {
  MeshBuilder builder("Platform");
  constexpr int kPlanks = 5;
  float width = size.x / kPlanks;
  for (int i = 0; i < kPlanks; ++i) {
    float x = -size.x / 2 + width * (static_cast<float>(i) + 0.5f);
    builder.AddBox({x, 0, 0}, {width, size.y, size.z}, Shade(palette::kPlatform, i % 2 ? 1.06f : 0.94f));
  }
  return builder.Finish();
}

std::shared_ptr<engine::Mesh> TargetBoardMesh(Vector3 size) {
  MeshBuilder builder("TargetBoard");
  builder.AddBox({}, size, Shade(palette::kTargetPost, 1.15f));
  // Rings from the rim in, red and white by turns, a hair in front of the face so they never
  // fight it for depth; the bull is red.
  constexpr int kBands = 5;
  float outer = 0.46f * std::min(size.x, size.y);
  Vector3 face{0, 0, -size.z / 2 - 0.005f};
  for (int band = 0; band < kBands; ++band) {
    // With outer at 0.5 the bands run 0.5 to 0.4, 0.4 to 0.3 and so on; the last has an inner
    // radius of 0, which AddRing fills as a disc. An odd number of bands makes rim and bull both
    // red.
    float from = outer * static_cast<float>(kBands - band) / kBands;
    float to = band + 1 < kBands ? outer * static_cast<float>(kBands - band - 1) / kBands : 0;
    builder.AddRing(face, to, from, 24, band % 2 ? palette::kTargetWhite : palette::kTargetRed);
  }
  return builder.Finish();
}

std::shared_ptr<engine::Mesh> TargetStandMesh(Vector3 boardSize, float reach) {
  MeshBuilder builder("TargetStand");
  constexpr float kPost = 0.08f;
  // The origin is the board's centre, so a post spans y from -reach to 0, and its front face sits
  // flush with the board's back.
  for (float side : {-1.0f, 1.0f}) {
    // From the ground up to the board's middle, hidden behind it seen from the front.
    builder.AddBox({side * boardSize.x * 0.3f, -reach / 2, boardSize.z / 2 + kPost / 2}, {kPost, reach, kPost},
                   palette::kTargetPost);
  }
  return builder.Finish();
}

}  // namespace hunt::content
