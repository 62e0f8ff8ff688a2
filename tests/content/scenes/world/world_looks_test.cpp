// What the shipped hunting grounds look like: every terrain chunk, tree, rock and plant has its
// mesh (shared per variant, so they draw as instances), nothing drawn-only collides, the practice
// targets show their rings to the hunter, and the scene's light is the world's.

#include <cmath>
#include <set>
#include <string>

#include "content/procedural/meshes/scenery_meshes.h"
#include "content/procedural/meshes/terrain_mesh.h"
#include "content/procedural/meshes/terrain_texture.h"
#include "content/procedural/world_palette.h"
#include "content/scenes/game_play/fixture.h"
#include "engine/core/resources.h"
#include "engine/physics/collider.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/physics/terrain_collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/palette.h"
#include "engine/render/render_settings.h"

namespace hunt {
namespace {

using engine::Vector3;

// With two unit vectors this is the cosine of the angle between them, so a bound of 0.8 means
// within about 37 degrees. The sun checks use only its sign.
float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

class WorldLooksTest : public GamePlayFixture {
 protected:
  // The renderer drawing `object`, checked to carry a mesh and no collider beside it.
  static const engine::MeshRenderer* DrawnBy(const engine::GameObject* object) {
    // A null object comes back as null without a failure recorded, and the checks below are
    // non-fatal because gtest's ASSERT macros need a void function. Callers therefore assert on
    // the result before using it.
    if (!object) return nullptr;
    EXPECT_EQ(object->GetComponent<engine::Collider>(), nullptr) << object->Path() << " is drawn only";
    auto* renderer = object->GetComponent<engine::MeshRenderer>();
    EXPECT_NE(renderer, nullptr) << object->Path();
    if (renderer) {
      EXPECT_NE(renderer->mesh, nullptr) << object->Path();
    }
    return renderer;
  }
  // The prefix must be followed directly by a digit: "Tree12" matches "Tree", while "Tree" alone
  // and "TreeLine" do not. The size test comes before the index that reads that digit.
  static bool Named(const engine::GameObject& object, const std::string& prefix) {
    return object.name.rfind(prefix, 0) == 0 && object.name.size() > prefix.size() &&
           std::isdigit(object.name[prefix.size()]);
  }
};

TEST_F(WorldLooksTest, EveryShippedWorldIsDrawnWithSharedMeshes) {
  // Every world the data ships: "LevelN" opens level N, "SurvivalLevel" the survival mode.
  const auto worlds = *engine::Resources::LoadJson("Content/GamePlay/World");
  ASSERT_GE(worlds.size(), 4u);
  for (const auto& [root, world] : worlds.items()) {
    SCOPED_TRACE(root);
    // Only the branch that applies is evaluated, so "Level12" gives stoi("12"), while
    // "SurvivalLevel" never reaches stoi, which would throw on "valLevel".
    bool survival = root == "SurvivalLevel";
    ResetRun();
    content::RegisterContent();
    ASSERT_NE(Open(survival ? 1 : std::stoi(root.substr(5)), survival ? GameMode::SurvivalMode : GameMode::LevelMode),
              nullptr);

    // The ground: one chunk per 16 × 16 cells, each with the shared detail texture.
    auto* terrain = At(root + "/Terrain")->GetComponent<engine::TerrainCollider>();
    int cells = terrain->terrainData->resolutionX - 1;
    // Rounds up so a partly filled last chunk still counts. With 16-cell chunks, 129 samples make
    // 128 cells and (128 + 15) / 16 = 8 chunks a side; 130 samples make 129 cells and 9. The count
    // is taken from X and used for both axes.
    int per_side = (cells + content::kTerrainChunkCells - 1) / content::kTerrainChunkCells;
    EXPECT_EQ(terrain->transform().childCount(), per_side * per_side);
    for (int j = 0; j < per_side; ++j) {
      for (int i = 0; i < per_side; ++i) {
        const auto* chunk = DrawnBy(At(root + "/Terrain/Chunk_" + std::to_string(i) + "_" + std::to_string(j)));
        ASSERT_NE(chunk, nullptr) << i << ", " << j;
        EXPECT_EQ(chunk->texture, content::TerrainDetailTexture());
        EXPECT_FALSE(chunk->vegetation);
      }
    }

    // Trees and rocks: a look each, from the shared variants, varied in size.
    std::set<const engine::Mesh*> tree_meshes, rock_meshes;
    std::set<float> tree_sizes;
    int trees = 0, rocks = 0;
    auto* level = At(root);
    for (int i = 0; i < level->transform().childCount(); ++i) {
      auto& child = level->transform().GetChild(i)->gameObject();
      bool tree = Named(child, "Tree"), rock = Named(child, "Rock");
      // The level's other children, such as the terrain and the vegetation group, are passed over
      // here.
      if (!tree && !rock) continue;
      // The renderer is looked for on a child because DrawnBy rejects a collider on the object it
      // is given, and a rock carries its sphere collider itself.
      auto* look_transform = child.transform().Find("Look");
      ASSERT_NE(look_transform, nullptr) << child.name;
      const auto* look = DrawnBy(&look_transform->gameObject());
      ASSERT_NE(look, nullptr);
      EXPECT_EQ(look->vegetation, tree) << child.name;
      if (tree) {
        ++trees;
        // Stored by address, so the set's size is the number of distinct mesh objects in use,
        // however many trees share them.
        tree_meshes.insert(look->mesh.get());
        tree_sizes.insert(look_transform->localScale.y);
        // The trunk's foot is on the ground under the tree.
        Vector3 foot = look_transform->position();
        EXPECT_NEAR(foot.y, terrain->SampleHeight(foot), 1e-3f) << child.name;
      } else {
        ++rocks;
        rock_meshes.insert(look->mesh.get());
        // Ties the drawn size to the solid one: a collider radius of 1.5 needs a look scaled by
        // 1.5, so changing one without the other fails.
        EXPECT_FLOAT_EQ(look_transform->localScale.x, child.GetComponent<engine::SphereCollider>()->radius);
      }
    }
    EXPECT_GT(trees, 0);
    EXPECT_GT(rocks, 0);
    EXPECT_LE(tree_meshes.size(), static_cast<size_t>(content::kTreeVariants));
    EXPECT_GT(tree_meshes.size(), 1u);
    EXPECT_GT(tree_sizes.size(), 1u);
    // Removing each shared variant leaves only meshes that belong to no variant. This relies on
    // TreeMesh returning the same object on every call, and it must follow the size checks above
    // because it empties the set.
    for (int v = 0; v < content::kTreeVariants; ++v) tree_meshes.erase(content::TreeMesh(v).get());
    EXPECT_TRUE(tree_meshes.empty()) << "a tree drawn with a mesh of its own cannot be instanced";
    EXPECT_LE(rock_meshes.size(), static_cast<size_t>(content::kRockVariants));

    // Undergrowth: drawn-only vegetation, out of the clearing.
    auto* plants = At(root + "/Vegetation");
    ASSERT_NE(plants, nullptr);
    EXPECT_GT(plants->transform().childCount(), 20);
    EXPECT_LE(plants->transform().childCount(), 400);
    float clearing = world["Clearing"].get<float>();
    for (int i = 0; i < plants->transform().childCount(); ++i) {
      auto& plant = plants->transform().GetChild(i)->gameObject();
      const auto* renderer = DrawnBy(&plant);
      ASSERT_NE(renderer, nullptr);
      EXPECT_TRUE(renderer->vegetation);
      Vector3 at = plant.transform().position();
      // Distance is measured over the ground from the world's origin, and the edge counts as
      // outside: with a clearing of 10, a plant at x 6, z 8 just passes.
      EXPECT_GE(std::hypot(at.x, at.z), clearing) << plant.name;
      EXPECT_NEAR(at.y, terrain->SampleHeight(at), 1e-3f) << plant.name;
    }

    // A world without a platform skips this block. DrawnBy is not used because the platform has a
    // collider of its own.
    if (auto* platform = At(root + "/MovingPlatform")) {
      auto* renderer = platform->GetComponent<engine::MeshRenderer>();
      ASSERT_NE(renderer, nullptr);
      // Twice the bounding radius is the box's diagonal: a 3 by 4 by 12 collider needs a radius of
      // 6.5, half of 13.
      EXPECT_NEAR(renderer->mesh->boundsRadius * 2, platform->GetComponent<engine::BoxCollider>()->size.Magnitude(),
                  1e-3f);
    }
  }
}

TEST_F(WorldLooksTest, ThePracticeTargetsShowTheirRingsToTheHunter) {
  ASSERT_NE(Open(1), nullptr);
  auto* spawn = At("Players/Hunter1");  // where the level spawned its hunter
  auto* targets = At("Level1/Level1Targets");
  ASSERT_NE(spawn, nullptr);
  ASSERT_NE(targets, nullptr);
  ASSERT_GT(targets->transform().childCount(), 0);
  for (int i = 0; i < targets->transform().childCount(); ++i) {
    auto& target = targets->transform().GetChild(i)->gameObject();
    SCOPED_TRACE(target.name);
    auto* board = target.GetComponent<engine::MeshRenderer>();
    ASSERT_NE(board, nullptr);
    ASSERT_NE(board->mesh, nullptr);
    Vector3 size = target.GetComponent<engine::BoxCollider>()->size;
    EXPECT_NEAR(board->mesh->boundsRadius * 2, size.Magnitude(), 0.05f) << "the board is its collider's box";
    Vector3 to_hunter = spawn->transform().position() - target.transform().position();
    // Dropping the height keeps a hunter standing above or below the target from tilting the
    // direction. The scaling that follows needs some horizontal distance left, or it divides by
    // zero.
    to_hunter.y = 0;
    to_hunter = to_hunter * (1 / to_hunter.Magnitude());
    int red = 0;
    for (const auto& v : board->mesh->vertices) {
      // Green is tested as well as red because white also has a high red value: (255, 255, 255) is
      // skipped, (220, 40, 40) is kept.
      if (v.r < 200 || v.g > 60) continue;  // the red rings only
      ++red;
      EXPECT_GT(Dot(target.transform().TransformDirection(v.normal), to_hunter), 0.8f);
    }
    // Without this, a board with no red vertices would pass, as the loop would have checked
    // nothing.
    EXPECT_GT(red, 0);
    const auto* stand = DrawnBy(&target.transform().Find("Stand")->gameObject());
    ASSERT_NE(stand, nullptr);
  }
}

TEST_F(WorldLooksTest, AHuntingGroundLightsTheSceneFromBehindTheHuntersLeft) {
  ASSERT_NE(Open(1), nullptr);
  const engine::Environment& air = engine::RenderSettings::environment();
  ASSERT_NE(At("Players/Hunter1"), nullptr);
  engine::Transform& hunter = At("Players/Hunter1")->transform();
  EXPECT_LT(air.sunDirection.y, 0) << "the sun shines down";
  // sunDirection is the way the light travels, so agreeing with the hunter's forward puts the sun
  // at his back, and agreeing with his right puts it on his left.
  EXPECT_GT(Dot(air.sunDirection, hunter.forward()), 0) << "from behind the hunter";
  EXPECT_GT(Dot(air.sunDirection, hunter.right()), 0) << "from his left";
  EXPECT_GT(air.sunColor.r, air.sunColor.b) << "warm";
  EXPECT_EQ(air.skyTop, engine::palette::kSky);
  EXPECT_EQ(air.skyHorizon, content::world_palette::kSkyHaze);
  EXPECT_TRUE(air.fog);
  EXPECT_GT(air.fogStart, 20);
  EXPECT_GT(air.fogEnd, air.fogStart + 100);
  // A new run starts from the defaults again.
  ResetRun();
  // The haze colour serves as the marker: the environment is read afresh after the reset and must
  // no longer hold what the level set.
  EXPECT_NE(engine::RenderSettings::environment().skyHorizon, content::world_palette::kSkyHaze);
}

}  // namespace
}  // namespace hunt
