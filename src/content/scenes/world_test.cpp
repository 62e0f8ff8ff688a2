// A hunting world to watch in a headless run (`--start-scene WorldTest`): a seeded terrain with a
// ridge too steep to walk, trees and rocks, a moving platform, crates that fall and settle, a
// walker crossing the map on the navmesh, a hunter riding the platform, protected deer wandering and running from a
// hunter, and a patrolling enemy. Built from Content/World/WorldTest.
#include <random>

#include "content/procedural/terrain.h"
#include "content/scenes/game_play/content_reader.h"
#include "content/scenes/scenes.h"
#include "engine/animation/animation.h"
#include "engine/animation/animation_clip.h"
#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/navigation/navmesh_agent.h"
#include "engine/navigation/navmesh_surface.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/terrain_collider.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "hunting/animals/animals.h"
#include "hunting/character_motor/ask_character_motor.h"
#include "hunting/enemy/enemy.h"
#include "hunting/moving_platform.h"
#include "hunting/the_game_manager.h"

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
  std::uniform_real_distribution<float> across_x(-recipe.size.x / 2 + 5, recipe.size.x / 2 - 5);
  std::uniform_real_distribution<float> across_z(-recipe.size.z / 2 + 5, recipe.size.z / 2 - 5);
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

// A hunter standing on the platform, carried by it through its motor.
void PlaceRider(const MovingPlatform& mover, engine::Vector3 platform_size) {
  auto* rider = engine::GameObject::Create("Rider");
  rider->transform().localPosition = mover.PointA + engine::Vector3{0, platform_size.y / 2 + 0.05f, 0};
  rider->AddComponent<engine::CharacterController>()->center = {0, 1, 0};
  rider->AddComponent<ASKCharacterMotor>();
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
  PlaceRider(*mover, size);
}

void DropCrates(const engine::TerrainCollider& terrain, const TerrainRecipe& recipe, int crates) {
  for (int i = 0; i < crates; ++i) {
    float x = -recipe.size.x * 0.1f + static_cast<float>(i % 4) * 3;
    float z = -recipe.size.z * 0.1f + static_cast<float>(i / 4) * 3;
    auto* crate = engine::GameObject::Create("Crate" + std::to_string(i));
    crate->transform().localPosition = OnGround(terrain, x, z, 8 + static_cast<float>(i % 3));
    crate->AddComponent<engine::BoxCollider>()->size = {1, 1, 1};
    crate->AddComponent<engine::Rigidbody>();
  }
}

void BuildWalker(const engine::TerrainCollider& terrain, const ContentReader& data) {
  engine::Vector3 start{-60, 0, -60}, destination{0, 0, 20};
  data.ReadVector3("Start", start);
  data.ReadVector3("Destination", destination);
  auto* walker = engine::GameObject::Create("Walker");
  walker->transform().localPosition = OnGround(terrain, start.x, start.z);
  auto* agent = walker->AddComponent<engine::NavMeshAgent>();
  data.Read("Speed", agent->speed);
  // Waits for the scene's navmesh, which bakes when the scene starts.
  agent->SetDestination(OnGround(terrain, destination.x, destination.z));
}

// Points [x, z] of the array member `name`, placed on the ground; bad entries are logged and skipped.
std::vector<engine::Vector3> ReadGroundPoints(const engine::TerrainCollider& terrain, const ContentReader& data,
                                              std::string_view name) {
  std::vector<engine::Vector3> points;
  const auto& list = data.raw().find(std::string(name));
  if (list == data.raw().end()) return points;
  if (!list->is_array()) {
    data.LogWrongKind(name, "an array of [x, z] points");
    return points;
  }
  for (const auto& point : *list) {
    if (!point.is_array() || point.size() != 2 || !point[0].is_number() || !point[1].is_number()) {
      data.LogWrongKind(name, "an array of [x, z] points");
      continue;
    }
    points.push_back(OnGround(terrain, point[0].get<float>(), point[1].get<float>()));
  }
  return points;
}

// The director's wander points and the penalty's labels, the protected deer and the hunter they
// run from.
void BuildWildlife(const engine::TerrainCollider& terrain, const ContentReader& data) {
  auto* director = engine::GameObject::Create("TheGameManager")->AddComponent<TheGameManager>();
  auto* points = engine::GameObject::Create("AI_Positions");
  auto wander = ReadGroundPoints(terrain, data, "WanderPoints");
  for (size_t i = 0; i < wander.size(); ++i) {
    engine::GameObject::Create("Point" + std::to_string(i), &points->transform())->transform().localPosition =
        wander[i];
  }
  director->AI_Positions = &points->transform();
  auto* canvas = engine::GameObject::Create("Canvas");
  canvas->AddComponent<engine::Canvas>();
  auto* coins = engine::GameObject::Create("CoinsText", &canvas->transform());
  coins->AddComponent<engine::RectTransform>();
  director->CoinsText = coins->AddComponent<engine::Text>();
  auto* message = engine::GameObject::Create("Message", &canvas->transform());
  message->AddComponent<engine::RectTransform>();
  director->Message = message->AddComponent<engine::CanvasGroup>();
  director->Message->alpha = 0;
  auto* message_text = engine::GameObject::Create("MessageText", &message->transform());
  message_text->AddComponent<engine::RectTransform>();
  director->MessageText = message_text->AddComponent<engine::Text>();

  auto deer = ReadGroundPoints(terrain, data, "Deer");
  for (size_t i = 0; i < deer.size(); ++i) {
    auto* animal = engine::GameObject::Create("Deer" + std::to_string(i));
    animal->tag = "Wildlife";
    animal->transform().localPosition = deer[i];
    animal->AddComponent<engine::NavMeshAgent>();
    auto* animator = animal->AddComponent<engine::Animator>();
    animator->AddState("Idle", 1, {}, engine::Animator::WrapMode::Loop);
    animal->AddComponent<Animals>();
  }
  float hunter_x = 0, hunter_z = 0;
  if (data.ReadPair("Hunter", hunter_x, hunter_z)) {
    auto* player = engine::GameObject::Create("Hunter");
    player->tag = "Player";
    player->transform().localPosition = OnGround(terrain, hunter_x, hunter_z);
  }
}

void BuildEnemy(const engine::TerrainCollider& terrain, const ContentReader& data) {
  float start_x = 10, start_z = 10;
  data.ReadPair("Start", start_x, start_z);
  auto* object = engine::GameObject::Create("Enemy");
  object->transform().localPosition = OnGround(terrain, start_x, start_z, 1);
  object->AddComponent<engine::CharacterController>()->center = {0, 1, 0};
  auto* animation = object->AddComponent<engine::Animation>();
  for (const char* clip : {"Idle", "Run"}) {
    engine::AnimationClip made;
    made.name = clip;
    made.wrapMode = engine::WrapMode::Loop;
    animation->AddClip(std::move(made));
  }
  auto* enemy = object->AddComponent<Enemy>();
  data.Read("PatolDistance", enemy->PatolDistance);
  data.Read("Speed", enemy->Speed);
}

}  // namespace

void BuildWorldTest() {
  auto json = LoadContentAsset(kWorldData);
  ContentReader data(json, std::string(kWorldData));
  TerrainRecipe recipe = ReadRecipe(data.Child("Terrain"));

  // Centred on the origin, so the enemy's patrol square around it lies on the ground.
  auto* ground = engine::GameObject::Create("Terrain");
  ground->transform().localPosition = {-recipe.size.x / 2, 0, -recipe.size.z / 2};
  auto* terrain = ground->AddComponent<engine::TerrainCollider>();
  terrain->terrainData = MakeTerrain(recipe);
  if (!terrain->terrainData) return;

  std::mt19937 random(static_cast<uint32_t>(recipe.seed));
  Scatter(*terrain, recipe, random, ReadCount(data, "Trees", 40), ReadCount(data, "Rocks", 25));
  BuildPlatform(data.Child("Platform"));
  DropCrates(*terrain, recipe, ReadCount(data, "Crates", 12));
  engine::GameObject::Create("Navigation")->AddComponent<engine::NavMeshSurface>();
  BuildWalker(*terrain, data.Child("Walker"));
  BuildWildlife(*terrain, data);
  BuildEnemy(*terrain, data.Child("Enemy"));
}

}  // namespace hunt::content
