/*
 * Builds a whole hunting ground from its data. BuildWorld reads the terrain recipe, makes the
 * ground, and only then adds light, trees, rocks, undergrowth, the optional platform, navigation,
 * wildlife and the optional enemy. The later steps depend on the terrain, because OnGround samples
 * it to find their heights. The recipe's seed also drives the scatter and the looks, so the same
 * data gives the same layout again.
 */
#include "content/scenes/world/world_builder.h"

#include <algorithm>
#include <cmath>
#include <random>

#include <fmt/format.h>

#include "content/procedural/terrain.h"
#include "content/scenes/world/hunt_layers.h"
#include "content/scenes/world/wildlife.h"
#include "content/scenes/world/world_looks.h"
#include "content/scenes/world/world_reading.h"
#include "engine/core/debug.h"
#include "engine/navigation/navmesh_surface.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/terrain_collider.h"
#include "hunting/moving_platform.h"

namespace hunt::content {
namespace {

constexpr float kTrunkCentre = 3;  // a tree's capsule stands this high over the ground
// Grass tufts and bushes: a few per tree, so a wooded level is also overgrown.
constexpr int kUndergrowthPerTree = 4;
// Takes over from 63 trees on: 62 trees ask for 248 plants, 63 would ask for 252.
constexpr int kMaxUndergrowth = 250;

// Starts from TerrainRecipe's defaults and reads over them. The ranges keep the grid at two
// samples a side or more and the ridge's width above zero, while RidgeX may be 0.
TerrainRecipe ReadRecipe(const ContentReader& data) {
  TerrainRecipe recipe;
  data.Read("Seed", recipe.seed);
  data.ReadInRange("Resolution", recipe.resolution, 2, 513);
  ReadSize(data, "Size", recipe.size, 1, 2000);
  data.ReadInRange("HillScale", recipe.hillScale, 1.0f, 1000.0f);
  data.ReadInRange("RidgeX", recipe.ridgeX, 0.0f, 1.0f);
  data.ReadInRange("RidgeWidth", recipe.ridgeWidth, 0.001f, 1.0f);
  return recipe;
}

struct ScatterCounts {
  int trees = 0;
  int rocks = 0;
  float clearing = 0;  // nothing within this distance of the terrain's centre
};

ScatterCounts ReadScatter(const ContentReader& data) {
  ScatterCounts counts;
  counts.trees = ReadCount(data, "Trees", 0, 500);
  counts.rocks = ReadCount(data, "Rocks", 0, 500);
  data.ReadInRange("Clearing", counts.clearing, 0.0f, 1000.0f);
  return counts;
}

// A seed for one scattered thing's look, apart from the scatter's own draws so the looks never
// move where anything stands.
uint32_t LookSeed(int32_t world_seed, int index, uint32_t kind) {
  // Unsigned arithmetic, so the products wrap instead of overflowing. `kind` separates things that
  // share an index: trees pass 1, rocks 2 and undergrowth 3, so the first tree and the first rock
  // do not get the same seed.
  return static_cast<uint32_t>(world_seed) * 0x01000193u ^ static_cast<uint32_t>(index) * 0x9E3779B1u ^
         kind * 0x85EBCA77u;
}

// Trees and rocks draw from one generator in turn, so a place depends on every draw before it.
// Changing the number of trees moves all the rocks, and an extra draw in either loop shifts
// everything after it.
void Scatter(const engine::TerrainCollider& terrain, const TerrainRecipe& recipe, engine::Transform* parent,
             const ScatterCounts& counts) {
  std::mt19937 random(static_cast<uint32_t>(recipe.seed));
  // Clear of the edges, so nothing hangs over the rim.
  float reach_x = recipe.size.x / 2 - std::min(5.0f, recipe.size.x / 4);
  // The margin is 5, or a quarter of the side when that is smaller: a side of 200 reaches 95 from
  // the centre, a side of 8 reaches 2. The range therefore stays above zero on the smallest
  // terrain.
  float reach_z = recipe.size.z / 2 - std::min(5.0f, recipe.size.z / 4);
  std::uniform_real_distribution<float> across_x(-reach_x, reach_x);
  std::uniform_real_distribution<float> across_z(-reach_z, reach_z);
  // The terrain's position is its corner, so half the size is added to reach the middle. Only x
  // and z matter, as OnGround finds the height.
  engine::Vector3 centre = terrain.transform().position() + engine::Vector3{recipe.size.x / 2, 0, recipe.size.z / 2};
  // Points in the clearing are drawn all the same, so the rest stand where they would without it.
  auto in_clearing = [&](float x, float z) { return std::hypot(x - centre.x, z - centre.z) < counts.clearing; };
  for (int i = 0; i < counts.trees; ++i) {
    // Separate declarators are evaluated left to right, so x is drawn before z. As two arguments
    // of one call their order would be unspecified and the layout could differ between compilers.
    float x = centre.x + across_x(random), z = centre.z + across_z(random);
    if (in_clearing(x, z)) continue;
    // The number comes from the loop and not from the trees planted, so the clearing leaves gaps
    // in the names.
    auto* tree = engine::GameObject::Create(fmt::format("Tree{}", i + 1), parent);
    tree->layer = kSceneryLayer;
    tree->transform().SetPosition(OnGround(terrain, x, z, kTrunkCentre));
    auto* trunk = tree->AddComponent<engine::CapsuleCollider>();
    trunk->radius = 0.4f;
    // Twice the height of its centre: the capsule runs from the ground to 6 above it.
    trunk->height = 2 * kTrunkCentre;
    DressTree(*tree, kTrunkCentre, LookSeed(recipe.seed, i, 1));
  }
  std::uniform_real_distribution<float> rock_size(0.6f, 1.8f);
  for (int i = 0; i < counts.rocks; ++i) {
    float x = centre.x + across_x(random), z = centre.z + across_z(random);
    // Drawn before the clearing test, so a skipped rock uses up as many draws as a placed one.
    float radius = rock_size(random);
    if (in_clearing(x, z)) continue;
    auto* rock = engine::GameObject::Create(fmt::format("Rock{}", i + 1), parent);
    rock->layer = kSceneryLayer;
    // The centre is only 0.3 of the radius above the ground, so the rock looks bedded in: with
    // radius 1 it shows 1.3 and buries 0.7.
    rock->transform().SetPosition(OnGround(terrain, x, z, radius * 0.3f));
    rock->AddComponent<engine::SphereCollider>()->radius = radius;
    DressRock(*rock, radius, LookSeed(recipe.seed, i, 2));
  }
  // Counts the trees asked for, not those left after the clearing.
  PlantUndergrowth(terrain, parent, std::min(kMaxUndergrowth, counts.trees * kUndergrowthPerTree), counts.clearing,
                   LookSeed(recipe.seed, 0, 3));
}

// The platform starts at PointA, so the points are read before it is placed. One size, each side
// limited to 0.1 to 50, feeds both the collider and the look, which keeps what is seen and what is
// stood on alike.
MovingPlatform* BuildPlatform(const ContentReader& data, engine::Transform* parent) {
  auto* platform = engine::GameObject::Create("MovingPlatform", parent);
  auto* mover = platform->AddComponent<MovingPlatform>();
  data.ReadVector3("PointA", mover->PointA);
  data.ReadVector3("PointB", mover->PointB);
  data.ReadInRange("Speed", mover->Speed, 0.0f, 50.0f);
  data.ReadInRange("WaitTime", mover->WaitTime, 0.0f, 60.0f);
  platform->transform().SetPosition(mover->PointA);
  engine::Vector3 size{4, 0.5f, 4};
  ReadSize(data, "Size", size, 0.1f, 50);
  platform->AddComponent<engine::BoxCollider>()->size = size;
  platform->AddComponent<engine::Rigidbody>()->SetKinematic(true);
  DressPlatform(*platform, size);
  return mover;
}

engine::TerrainCollider* BuildTerrain(const ContentReader& data, const TerrainRecipe& recipe,
                                      engine::Transform* parent) {
  auto heights = MakeTerrain(recipe);
  if (!heights) return nullptr;
  // Centred on the origin, so the enemy's patrol square around it lies on the ground.
  engine::Vector3 corner{-recipe.size.x / 2, 0, -recipe.size.z / 2};
  bool origin_on_ground = false;
  data.Read("OriginOnGround", origin_on_ground);
  // Lowers the whole terrain by the height at its middle: if that is 12, the corner goes to -12
  // and the surface there meets y 0. It must be sampled before `heights` is moved into the
  // collider below.
  if (origin_on_ground) corner.y = -heights->SampleHeight(recipe.size.x / 2, recipe.size.z / 2);
  auto* ground = engine::GameObject::Create("Terrain", parent);
  // Without a parent the terrain is centred on the world's origin, otherwise on the parent's
  // position.
  ground->transform().SetPosition((parent ? parent->position() : engine::Vector3{}) + corner);
  auto* terrain = ground->AddComponent<engine::TerrainCollider>();
  terrain->terrainData = std::move(heights);
  DressTerrain(*terrain);
  return terrain;
}

}  // namespace

// A failed terrain ends the build early, and the caller sees it as a null `terrain` in the result.
// The platform stays null when the data has none. Navigation is added after the ground, scenery
// and platform but before the deer, so the surface exists when their agents are added.
BuiltWorld BuildWorld(const ContentReader& data, engine::Transform* parent) {
  SetUpHuntLayers();
  BuiltWorld world;
  TerrainRecipe recipe = ReadRecipe(data.Child("Terrain"));
  world.terrain = BuildTerrain(data, recipe, parent);
  if (!world.terrain) {
    engine::Debug::LogError(fmt::format("{}: no terrain, so no world is built", data.context()));
    return world;
  }
  const engine::TerrainCollider& terrain = *world.terrain;
  LightTheWorld();
  Scatter(terrain, recipe, parent, ReadScatter(data));
  if (auto platform = data.OptionalChild("Platform")) world.platform = BuildPlatform(*platform, parent);
  engine::GameObject::Create("Navigation", parent)->AddComponent<engine::NavMeshSurface>();
  world.ai_positions = BuildWildlife(terrain, data, parent);
  if (auto enemy = data.OptionalChild("Enemy")) BuildEnemy(terrain, *enemy, parent);
  return world;
}

// Takes x and z in world space and returns the surface point there, raised by `lift`.
engine::Vector3 OnGround(const engine::TerrainCollider& terrain, float x, float z, float lift) {
  engine::Vector3 at{x, 0, z};
  at.y = terrain.SampleHeight(at) + lift;
  return at;
}

// Compares x and z with the terrain's corner and far edges, edges included; height plays no part.
// A terrain 200 wide centred on the origin accepts x from -100 to 100. Without terrain data no
// point counts as on it.
bool OnTerrain(const engine::TerrainCollider& terrain, float x, float z) {
  if (!terrain.terrainData) return false;
  engine::Vector3 corner = terrain.transform().position();
  engine::Vector3 size = terrain.terrainData->size;
  return x >= corner.x && x <= corner.x + size.x && z >= corner.z && z <= corner.z + size.z;
}

}  // namespace hunt::content
