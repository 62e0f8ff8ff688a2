// A hunting world to watch in a headless run (`--start-scene WorldTest`): a seeded terrain with a
// ridge too steep to walk, trees and rocks, a moving platform, crates that fall and settle, and a
// walker crossing the map on the navmesh. Built from Content/World/WorldTest.
#include <random>

#include "content/procedural/terrain.h"
#include "content/scenes/game_play/content_reader.h"
#include "content/scenes/scenes.h"
#include "engine/core/game_object.h"
#include "engine/navigation/navmesh_agent.h"
#include "engine/navigation/navmesh_surface.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/terrain_collider.h"
#include "hunting/moving_platform.h"

namespace hunt::content {
namespace {

constexpr std::string_view kWorldData = "Content/World/WorldTest";

TerrainRecipe ReadRecipe(const ContentReader& data) {
  TerrainRecipe recipe;
  data.Read("Seed", recipe.seed);
  data.Read("Resolution", recipe.resolution);
  data.ReadVector3("Size", recipe.size);
  data.Read("HillScale", recipe.hillScale);
  data.Read("RidgeX", recipe.ridgeX);
  data.Read("RidgeWidth", recipe.ridgeWidth);
  return recipe;
}

// A count from the data, kept within what a test world needs.
int ReadCount(const ContentReader& data, std::string_view name, int fallback) {
  int32_t count = fallback;
  data.Read(name, count);
  if (count < 0 || count > 500) {
    data.LogWrongKind(name, "a count from 0 to 500");
    return fallback;
  }
  return count;
}

engine::Vector3 OnGround(const engine::TerrainCollider& terrain, float x, float z, float lift = 0) {
  engine::Vector3 at{x, 0, z};
  at.y = terrain.SampleHeight(at) + lift;
  return at;
}

void Scatter(const engine::TerrainCollider& terrain, const TerrainRecipe& recipe, std::mt19937& random, int trees,
             int rocks) {
  std::uniform_real_distribution<float> across_x(5, recipe.size.x - 5);
  std::uniform_real_distribution<float> across_z(5, recipe.size.z - 5);
  for (int i = 0; i < trees; ++i) {
    float x = across_x(random), z = across_z(random);
    auto* tree = engine::GameObject::Create("Tree" + std::to_string(i));
    tree->transform().localPosition = OnGround(terrain, x, z, 3);
    auto* trunk = tree->AddComponent<engine::CapsuleCollider>();
    trunk->radius = 0.4f;
    trunk->height = 6;
  }
  std::uniform_real_distribution<float> rock_size(0.6f, 1.8f);
  for (int i = 0; i < rocks; ++i) {
    float x = across_x(random), z = across_z(random);
    float radius = rock_size(random);
    auto* rock = engine::GameObject::Create("Rock" + std::to_string(i));
    rock->transform().localPosition = OnGround(terrain, x, z, radius * 0.3f);
    rock->AddComponent<engine::SphereCollider>()->radius = radius;
  }
}

void BuildPlatform(const ContentReader& data) {
  auto* platform = engine::GameObject::Create("MovingPlatform");
  auto* mover = platform->AddComponent<MovingPlatform>();
  data.ReadVector3("PointA", mover->PointA);
  data.ReadVector3("PointB", mover->PointB);
  data.Read("Speed", mover->Speed);
  data.Read("WaitTime", mover->WaitTime);
  platform->transform().localPosition = mover->PointA;
  engine::Vector3 size{4, 0.5f, 4};
  data.ReadVector3("Size", size);
  platform->AddComponent<engine::BoxCollider>()->size = size;
  platform->AddComponent<engine::Rigidbody>()->SetKinematic(true);
}

void DropCrates(const engine::TerrainCollider& terrain, const TerrainRecipe& recipe, int crates) {
  for (int i = 0; i < crates; ++i) {
    float x = recipe.size.x * 0.4f + static_cast<float>(i % 4) * 3;
    float z = recipe.size.z * 0.4f + static_cast<float>(i / 4) * 3;
    auto* crate = engine::GameObject::Create("Crate" + std::to_string(i));
    crate->transform().localPosition = OnGround(terrain, x, z, 8 + static_cast<float>(i % 3));
    crate->AddComponent<engine::BoxCollider>()->size = {1, 1, 1};
    crate->AddComponent<engine::Rigidbody>();
  }
}

void BuildWalker(const engine::TerrainCollider& terrain, const ContentReader& data) {
  engine::Vector3 start{40, 0, 40}, destination{100, 0, 120};
  data.ReadVector3("Start", start);
  data.ReadVector3("Destination", destination);
  auto* walker = engine::GameObject::Create("Walker");
  walker->transform().localPosition = OnGround(terrain, start.x, start.z);
  auto* agent = walker->AddComponent<engine::NavMeshAgent>();
  data.Read("Speed", agent->speed);
  // Waits for the scene's navmesh, which bakes when the scene starts.
  agent->SetDestination(OnGround(terrain, destination.x, destination.z));
}

}  // namespace

void BuildWorldTest() {
  auto json = LoadContentAsset(kWorldData);
  ContentReader data(json, std::string(kWorldData));
  TerrainRecipe recipe = ReadRecipe(data.Child("Terrain"));

  auto* ground = engine::GameObject::Create("Terrain");
  auto* terrain = ground->AddComponent<engine::TerrainCollider>();
  terrain->terrainData = MakeTerrain(recipe);
  if (!terrain->terrainData) return;

  std::mt19937 random(static_cast<uint32_t>(recipe.seed));
  Scatter(*terrain, recipe, random, ReadCount(data, "Trees", 40), ReadCount(data, "Rocks", 25));
  BuildPlatform(data.Child("Platform"));
  DropCrates(*terrain, recipe, ReadCount(data, "Crates", 12));
  engine::GameObject::Create("Navigation")->AddComponent<engine::NavMeshSurface>();
  BuildWalker(*terrain, data.Child("Walker"));
}

}  // namespace hunt::content
