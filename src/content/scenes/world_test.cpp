// A hunting world to watch in a headless run (`--start-scene WorldTest`): a seeded terrain with a
// ridge too steep to walk, trees and rocks, a moving platform, crates that fall and settle, a
// walker crossing the map on the navmesh, a hunter riding the platform, protected deer wandering and running from a
// hunter, and a patrolling enemy. Built from Content/World/WorldTest.
#include "content/scenes/game_play/content_reader.h"
#include "content/scenes/scenes.h"
#include "content/scenes/world/world_builder.h"
#include "content/scenes/world/world_reading.h"
#include "engine/core/game_object.h"
#include "engine/navigation/navmesh_agent.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/terrain_collider.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "hunting/character_motor/ask_character_motor.h"
#include "hunting/moving_platform.h"
#include "hunting/the_game_manager.h"

namespace hunt::content {
namespace {

constexpr std::string_view kWorldData = "Content/World/WorldTest";

// A hunter standing on the platform, carried by it through its motor.
void PlaceRider(const MovingPlatform& mover) {
  auto* rider = engine::GameObject::Create("Rider");
  float half_height = mover.GetComponent<engine::BoxCollider>()->size.y / 2;
  rider->transform().localPosition = mover.PointA + engine::Vector3{0, half_height + 0.05f, 0};
  rider->AddComponent<engine::CharacterController>()->center = {0, 1, 0};
  rider->AddComponent<ASKCharacterMotor>();
}

void DropCrates(const engine::TerrainCollider& terrain, int crates) {
  engine::Vector3 size = terrain.terrainData->size;
  for (int i = 0; i < crates; ++i) {
    float x = -size.x * 0.1f + static_cast<float>(i % 4) * 3;
    float z = -size.z * 0.1f + static_cast<float>(i / 4) * 3;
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
  data.ReadInRange("Speed", agent->speed, 0.0f, 50.0f);
  // Waits for the scene's navmesh, which bakes when the scene starts.
  agent->SetDestination(OnGround(terrain, destination.x, destination.z));
}

// The director's coin label and pop-up, and the hunter the deer run from.
void BuildHunterAndInterface(const engine::TerrainCollider& terrain, const ContentReader& data,
                             TheGameManager& director) {
  auto* canvas = engine::GameObject::Create("Canvas");
  canvas->AddComponent<engine::Canvas>();
  auto* coins = engine::GameObject::Create("CoinsText", &canvas->transform());
  coins->AddComponent<engine::RectTransform>();
  director.CoinsText = coins->AddComponent<engine::Text>();
  auto* message = engine::GameObject::Create("Message", &canvas->transform());
  message->AddComponent<engine::RectTransform>();
  director.Message = message->AddComponent<engine::CanvasGroup>();
  director.Message->alpha = 0;
  auto* message_text = engine::GameObject::Create("MessageText", &message->transform());
  message_text->AddComponent<engine::RectTransform>();
  director.MessageText = message_text->AddComponent<engine::Text>();

  engine::Vector3 at;
  if (ReadGroundPoint(terrain, data, "Hunter", at)) {
    auto* player = engine::GameObject::Create("Hunter");
    player->tag = "Player";
    player->transform().localPosition = at;
  }
}

}  // namespace

void BuildWorldTest() {
  auto json = LoadContentAsset(kWorldData);
  ContentReader data(json, std::string(kWorldData));
  BuiltWorld world = BuildWorld(data, nullptr);
  if (!world.terrain) return;
  if (world.platform) PlaceRider(*world.platform);
  DropCrates(*world.terrain, ReadCount(data, "Crates", 0, 500));
  BuildWalker(*world.terrain, data.Child("Walker"));
  auto* director = engine::GameObject::Create("TheGameManager")->AddComponent<TheGameManager>();
  director->AI_Positions = world.ai_positions;
  BuildHunterAndInterface(*world.terrain, data, *director);
}

}  // namespace hunt::content
