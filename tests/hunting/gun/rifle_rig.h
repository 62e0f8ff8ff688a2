#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animation.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/texture.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "hunting/damage/damage_manager.h"
#include "hunting/gun/gun.h"
#include "packages/tween/tweens.h"
#include "packages/weapon_kit/body_part_hit.h"
#include "packages/weapon_kit/bullet.h"
#include "packages/weapon_kit/fps_controller.h"
#include "packages/weapon_kit/weapon_holder.h"
#include "services/save/save_data.h"
#include "support/game_fixture.h"

namespace hunt::test_rifle {

// A hunter's rig standing at the origin and looking along +z: the first-person controller on the
// root, the camera 1.6 m up, the weapon holder under it and one rifle (clips Idle, Shoot, Bolt 1 s,
// Reload 2 s, an audio source). Bullets and shells are real templates; `spawned` counts bullets.
class RifleRig : public test_support::GameFixture {
 protected:
  static constexpr const char* kBullet = "Tests/Rifle/Bullet";
  static constexpr const char* kShell = "Tests/Rifle/Shell";
  static constexpr float kBoltLength = 1;
  static constexpr float kReloadLength = 2;

  void SetUp() override {
    GameFixture::SetUp();
    tween::Tweens::Reset();
    auto save = std::make_unique<SaveData>();
    save->AutoFire = false;
    SaveData::SetInstance(std::move(save));
    spawned = 0;
    shells = 0;
    engine::Resources::RegisterTemplate(kBullet, [this](engine::Transform* parent) {
      ++spawned;
      auto* bullet = engine::GameObject::Create("Bullet", parent);
      bullet->AddComponent<weapon_kit::Bullet>()->Damage = bullet_damage;
      return bullet;
    });
    engine::Resources::RegisterTemplate(kShell, [this](engine::Transform* parent) {
      ++shells;
      auto* shell = engine::GameObject::Create("Shell", parent);
      shell->AddComponent<engine::BoxCollider>()->size = {0.01f, 0.01f, 0.03f};
      shell->AddComponent<engine::Rigidbody>();
      shell->layer = engine::layers::kIgnoreRaycast;
      return shell;
    });
    Frame();  // the first frame has no delta
  }
  void TearDown() override {
    tween::Tweens::Reset();
    GameFixture::TearDown();
  }

  // Builds the rig; `configure` sets the rifle's scene values before it wakes.
  template <class Configure>
  Gun* BuildRig(Configure configure) {
    engine::World::Get().BeginBuild();
    auto* hunter = engine::GameObject::Create("Hunter");
    hunter->tag = "Player";
    fps = hunter->AddComponent<weapon_kit::FPSController>();
    auto* camera_object = engine::GameObject::Create("Camera", &hunter->transform());
    camera_object->transform().localPosition = {0, 1.6f, 0};
    camera = camera_object->AddComponent<engine::Camera>();
    auto* holder_object = engine::GameObject::Create("WeaponHolder", &camera_object->transform());
    holder = holder_object->AddComponent<weapon_kit::WeaponHolder>();
    Gun* gun = AddRifle("Rifle", *holder_object);
    configure(*gun);
    engine::World::Get().EndBuild();
    // Past the first fire-rate window: a rifle that has never fired treats time 0 as its last shot.
    Advance(0.3);
    return gun;
  }
  Gun* BuildRig() {
    return BuildRig([](Gun&) {});
  }

  Gun* AddRifle(const std::string& name, engine::GameObject& holder_object) {
    auto* rifle = engine::GameObject::Create(name, &holder_object.transform());
    rifle->transform().localPosition = {0.2f, -0.2f, 0.4f};
    auto* animation = rifle->AddComponent<engine::Animation>();
    animation->AddClip(Clip("Idle", 1, engine::WrapMode::Loop));
    animation->AddClip(Clip("Shoot", 0.3f));
    animation->AddClip(Clip("Bolt", kBoltLength));
    animation->AddClip(Clip("Reload", kReloadLength));
    rifle->AddComponent<engine::AudioSource>();
    auto* gun = rifle->AddComponent<Gun>();
    gun->Bullets = kBullet;
    gun->ZoomFOVLists = {40, 20, 10};
    return gun;
  }

  // An ejection point beside the rifle.
  static void ShellSpawnOn(Gun& gun) {
    auto* point = engine::GameObject::Create("ShellSpawn", &gun.transform());
    point->transform().localPosition = {0.05f, 0, 0.1f};
    gun.ShellSpawn = &point->transform();
  }

  static engine::AnimationClip Clip(std::string name, float length, engine::WrapMode wrap = engine::WrapMode::Once) {
    engine::AnimationClip clip;
    clip.name = std::move(name);
    clip.length = length;
    clip.wrapMode = wrap;
    return clip;
  }

  // A box target 20 m ahead at eye height, tagged `tag`, with hit points and a body part; with
  // `Body::Kinematic` a kinematic rigid body, else a static collider.
  enum class Body { Kinematic, Static };
  DamageManager* AddTarget(const std::string& tag, int hp = 100, engine::Vector3 at = {0, 1.6f, 20},
                           Body with = Body::Kinematic) {
    engine::World::Get().BeginBuild();
    auto* target = engine::GameObject::Create("Target");
    target->tag = tag;
    target->transform().localPosition = at;
    target->AddComponent<engine::BoxCollider>()->size = {2, 2, 0.2f};
    if (with == Body::Kinematic) {
      auto* body = target->AddComponent<engine::Rigidbody>();
      body->SetKinematic(true);
      body->SetUseGravity(false);
    }
    target->AddComponent<weapon_kit::BodyPartHit>()->SetPart(weapon_kit::BodyPart::Box);
    auto* damage = target->AddComponent<DamageManager>();
    damage->hp = hp;
    engine::World::Get().EndBuild();
    return damage;
  }

  // Frames until game time has advanced by `seconds`.
  void Advance(double seconds) {
    double until = engine::Time::timeAsDouble() + seconds;
    for (int i = 0; i < 100000 && engine::Time::timeAsDouble() < until - 1e-9; ++i) Frame();
  }
  // Frames until `done` holds (at most `seconds` of game time); whether it did.
  template <class Done>
  bool AdvanceUntil(double seconds, Done done) {
    double until = engine::Time::timeAsDouble() + seconds;
    while (engine::Time::timeAsDouble() < until - 1e-9) {
      Frame();
      if (done()) return true;
    }
    return false;
  }

  int spawned = 0;
  int shells = 0;
  int bullet_damage = 100;
  weapon_kit::FPSController* fps = nullptr;
  engine::Camera* camera = nullptr;
  weapon_kit::WeaponHolder* holder = nullptr;
};

inline void ExpectNear(engine::Vector3 actual, engine::Vector3 expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace hunt::test_rifle
