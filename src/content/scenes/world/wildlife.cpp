/*
 * Puts the living things on a finished terrain: wander points and deer from lists of ground
 * points, and one patrolling enemy from its own data. The terrain must have its heights before
 * either builder runs, because positions are taken from its surface. Both finish each creature in
 * one go, from components to sounds and model, and the transform returned for the wander points
 * lets the caller hand them on.
 */
#include "content/scenes/world/wildlife.h"

#include <algorithm>

#include <fmt/format.h>

#include "content/scenes/world/world_builder.h"
#include "content/scenes/world/world_reading.h"
#include "content/sound/world_sound.h"
#include "content/visuals/creature_models.h"
#include "engine/animation/animation.h"
#include "engine/animation/animation_clip.h"
#include "engine/animation/animator.h"
#include "engine/navigation/navmesh_agent.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/terrain_collider.h"
#include "hunting/animals/animals.h"
#include "hunting/damage/damage_manager.h"
#include "hunting/enemy/enemy.h"
#include "packages/weapon_kit/body_part_hit.h"

namespace hunt::content {
namespace {

constexpr size_t kMostWaypoints = 100;
constexpr size_t kMostDeer = 50;
constexpr int kDeerHitPoints = 100;

// The deer's body, lying along its walk: bullets strike it and the hunter bumps into it. The
// agent moves it, so it is a kinematic body.
void GiveBody(engine::GameObject& animal) {
  // The capsule lies along z, the way the deer faces. With its centre 0.9 up and a radius of 0.45
  // it covers heights from 0.45 to 1.35 above the deer's position, leaving the space at the legs
  // open.
  auto* body = animal.AddComponent<engine::CapsuleCollider>();
  body->direction = engine::CapsuleCollider::Direction::Z;
  body->radius = 0.45f;
  body->height = 1.8f;
  body->center = {0, 0.9f, 0};
  animal.AddComponent<engine::Rigidbody>()->SetKinematic(true);
  animal.AddComponent<weapon_kit::BodyPartHit>();
  animal.AddComponent<DamageManager>()->hp = kDeerHitPoints;
}

// The position is set before the agent and the other components are added, so they are attached
// where the deer stands and not at the parent's origin.
void BuildDeer(engine::Vector3 at, int number, engine::Transform* parent) {
  auto* animal = engine::GameObject::Create(fmt::format("Deer{}", number), parent);
  animal->tag = "Wildlife";
  animal->transform().SetPosition(at);
  animal->AddComponent<engine::NavMeshAgent>();
  auto* animator = animal->AddComponent<engine::Animator>();
  animator->AddState("Idle", 1, {}, engine::Animator::WrapMode::Loop);
  animal->AddComponent<Animals>();
  AttachWalkerSounds(*animal);
  GiveBody(*animal);
  AttachDeerModel(*animal);
}

}  // namespace

// Wander points go under AI_Positions, the deer straight under `parent`, so the returned transform
// has only wander points as children. It is returned even when the data lists none, and then has
// no children. Names count from 1, indices from 0.
engine::Transform* BuildWildlife(const engine::TerrainCollider& terrain, const ContentReader& world,
                                 engine::Transform* parent) {
  auto* points = engine::GameObject::Create("AI_Positions", parent);
  auto waypoints = ReadGroundPoints(terrain, world, "Waypoints", kMostWaypoints);
  for (size_t i = 0; i < waypoints.size(); ++i) {
    auto* point = engine::GameObject::Create(fmt::format("Waypoint{}", i + 1), &points->transform());
    point->transform().SetPosition(waypoints[i]);
  }

  auto deer = ReadGroundPoints(terrain, world, "Deer", kMostDeer);
  for (size_t i = 0; i < deer.size(); ++i) BuildDeer(deer[i], static_cast<int>(i) + 1, parent);
  return &points->transform();
}

void BuildEnemy(const engine::TerrainCollider& terrain, const ContentReader& data, engine::Transform* parent) {
  // The start used when the data gives none: x 10, z 10, one unit above the ground there.
  engine::Vector3 start = OnGround(terrain, 10, 10, 1);
  ReadGroundPoint(terrain, data, "Start", start, 1);
  auto* object = engine::GameObject::Create("Enemy", parent);
  object->transform().SetPosition(start);
  object->AddComponent<engine::CharacterController>()->center = {0, 1, 0};
  auto* animation = object->AddComponent<engine::Animation>();
  for (const char* clip : {"Idle", "Run"}) {
    engine::AnimationClip made;
    made.name = clip;
    made.wrapMode = engine::WrapMode::Loop;
    animation->AddClip(std::move(made));
  }
  auto* enemy = object->AddComponent<Enemy>();
  AttachWalkerSounds(*object);
  // The patrol square is drawn around the origin, which the terrain is centred on: kept on it,
  // clear of the rim.
  engine::Vector3 size = terrain.terrainData->size;
  // Uses the shorter side so that the square fits both ways. A terrain of 200 by 100 gives 0.9 *
  // 100 / 2 = 45, which stays 5 inside the nearer edges.
  float half_side = 0.9f * std::min(size.x, size.z) / 2;
  // The component's own default is cut down first, since it remains in force when the data has no
  // "PatolDistance" and could be too large for a small terrain. The read below then applies the
  // same upper limit to the data's value.
  enemy->PatolDistance = std::min(enemy->PatolDistance, half_side);
  data.ReadInRange("PatolDistance", enemy->PatolDistance, 1.0f, half_side);
  data.ReadInRange("Speed", enemy->Speed, 0.0f, 50.0f);
  AttachFigureModel(*object);
}

}  // namespace hunt::content
