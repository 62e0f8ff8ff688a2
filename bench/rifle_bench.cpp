/*
 * Measures what one simulated 60 Hz frame of rifle fire costs. The scene is built once: targets in
 * a circle, and a hunter whose camera, holder and rifle hang from one another, so turning the body
 * sweeps the gun round the ring. The timed loop then only turns, advances a virtual clock and
 * steps the world. Damage taken from the targets' hp is read back at the end as the hit figure.
 */
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "engine/animation/animation.h"
#include "engine/core/clock.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/render/camera.h"
#include "hunting/damage/damage_manager.h"
#include "hunting/gun/gun.h"
#include "packages/weapon_kit/body_part_hit.h"
#include "packages/weapon_kit/bullet.h"
#include "packages/weapon_kit/fps_controller.h"
#include "packages/weapon_kit/weapon_holder.h"
#include "services/save/save_data.h"

namespace hunt {
namespace {

// Sets only a name and a length, so the clip has a duration to play but is given no motion here.
engine::AnimationClip Clip(const char* name, float length) {
  engine::AnimationClip clip;
  clip.name = name;
  clip.length = length;
  return clip;
}

// One frame of the hunter turning and firing a semi-automatic rifle (five shots a second, auto-fire
// on) at a ring of 20 practice targets: the rifle's update and sway, the auto-fire ray, bullets in
// flight casting their rays, hits on body parts and the damage components' frame.
void BM_FrameOfShooting(benchmark::State& state) {
  engine::VirtualClock clock;
  engine::World& world = engine::World::Get();
  world.Reset();
  world.SetClock(&clock);
  // A fresh record, so AutoFire is the only setting this run changes from the defaults.
  SaveData::SetInstance(std::make_unique<SaveData>());
  SaveData::Instance()->AutoFire = true;
  world.Step();

  int hits = 0;
  // The name must match gun->Bullets below. The lambda captures nothing, so it may outlive this
  // function.
  engine::Resources::RegisterTemplate("Bench/Bullet", [](engine::Transform* parent) {
    auto* bullet = engine::GameObject::Create("Bullet", parent);
    bullet->AddComponent<weapon_kit::Bullet>()->Damage = 1;
    return bullet;
  });
  world.BeginBuild();
  for (int i = 0; i < 20; ++i) {
    // Even steps round the circle: i = 5 gives 1.5708 rad, so position (30, 1.6, 0) and a yaw of
    // 90 degrees, which turns the box's thin side along the line to the hunter.
    float angle = static_cast<float>(i) * 6.2831853f / 20;
    auto* target = engine::GameObject::Create("Target");
    target->tag = "Targets";
    target->transform().localPosition = {30 * std::sin(angle), 1.6f, 30 * std::cos(angle)};
    target->transform().localRotation = engine::Quaternion::Euler(0, angle * 57.29578f, 0);
    target->AddComponent<engine::BoxCollider>()->size = {4, 3, 0.2f};
    target->AddComponent<weapon_kit::BodyPartHit>()->SetPart(weapon_kit::BodyPart::Box);
    // Large enough that no target runs out during the run, yet still within int.
    target->AddComponent<DamageManager>()->hp = 1 << 30;
  }
  auto* hunter = engine::GameObject::Create("Hunter");
  auto* fps = hunter->AddComponent<weapon_kit::FPSController>();
  auto* camera_object = engine::GameObject::Create("Camera", &hunter->transform());
  camera_object->transform().localPosition = {0, 1.6f, 0};
  camera_object->AddComponent<engine::Camera>();
  auto* holder = engine::GameObject::Create("WeaponHolder", &camera_object->transform());
  holder->AddComponent<weapon_kit::WeaponHolder>();
  auto* rifle = engine::GameObject::Create("Rifle", &holder->transform());
  auto* animation = rifle->AddComponent<engine::Animation>();
  animation->AddClip(Clip("Idle", 1));
  animation->AddClip(Clip("Shoot", 0.3f));
  auto* gun = rifle->AddComponent<Gun>();
  gun->Bullets = "Bench/Bullet";
  gun->SemiAuto = true;
  gun->ZoomFOVLists = {30, 15};
  world.EndBuild();

  int frame = 0;
  for (auto _ : state) {
    fps->Aim(0.02f, 0);
    // At 60 frames a second this switches the zoom every two simulated seconds.
    if (++frame % 120 == 0) gun->ZoomToggle();
    clock.Advance(1.0 / 60);
    world.Step();
  }
  // Must come before the reset, while the targets still exist.
  for (auto* target : engine::FindObjectsOfType<DamageManager>()) hits += (1 << 30) - target->hp;
  state.counters["hits_per_frame"] = static_cast<double>(hits) / frame;
  world.Reset();
  // The clock is a local, so the world has to let go of it before this function returns.
  world.SetClock(nullptr);
}
BENCHMARK(BM_FrameOfShooting);

}  // namespace
}  // namespace hunt
