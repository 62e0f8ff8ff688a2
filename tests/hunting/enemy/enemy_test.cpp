// The patrolling enemy on a real floor: its decisions, its run toward a target and its fall.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/animation/animation.h"
#include "engine/animation/animation_clip.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/primitive_colliders.h"
#include "hunting/enemy/enemy.h"
#include "support/game_fixture.h"

namespace hunt {
namespace {

class EnemyTest : public test_support::GameFixture {
 protected:
  // A wide floor with its top at y 0, and an enemy whose feet are at `feet`, with the clips
  // "Run" and "Idle".
  Enemy* Build(engine::Vector3 feet, float patrol = 200, float delay_min = 1, float delay_max = 10) {
    engine::World::Get().Reset();
    engine::World::Get().SetClock(&clock);
    Frame();
    engine::World::Get().BeginBuild();
    auto* floor = engine::GameObject::Create("Floor");
    floor->transform().localPosition = {0, -0.5f, 0};
    floor->AddComponent<engine::BoxCollider>()->size = {1000, 1, 1000};
    auto* object = engine::GameObject::Create("Enemy");
    object->transform().localPosition = feet;
    controller = object->AddComponent<engine::CharacterController>();
    controller->center = {0, 1, 0};
    animation = object->AddComponent<engine::Animation>();
    for (const char* clip : {"Idle", "Run"}) {
      engine::AnimationClip made;
      made.name = clip;
      made.wrapMode = engine::WrapMode::Loop;
      animation->AddClip(std::move(made));
    }
    enemy = object->AddComponent<Enemy>();
    enemy->PatolDistance = patrol;
    enemy->AiDelayMin = delay_min;
    enemy->AiDelayMax = delay_max;
    engine::World::Get().EndBuild();
    return enemy;
  }

  nlohmann::ordered_json Fields() const {
    nlohmann::ordered_json fields;
    enemy->Report(fields);
    return fields;
  }
  int State() const { return Fields()["state"]; }
  float TimeThink() const { return Fields()["timethink"]; }
  float FallVelocity() const { return Fields()["fallvelocity"]; }
  engine::Vector3 MoveDirection() const {
    auto v = Fields()["moveDirection"];
    return {v[0], v[1], v[2]};
  }

  // A seed whose first decision is `wanted` (0 run, 1 stand), with the enemy built on it.
  void BuildWithFirstState(int wanted, engine::Vector3 feet, float patrol, float delay) {
    for (uint64_t seed = 1; seed < 50; ++seed) {
      engine::Random::InitState(seed);
      Build(feet, patrol, delay, delay);
      Frame();
      if (State() == wanted) return;
    }
    FAIL() << "no seed gives state " << wanted;
  }

  engine::CharacterController* controller = nullptr;
  engine::Animation* animation = nullptr;
  Enemy* enemy = nullptr;
};

TEST_F(EnemyTest, DecidesEveryOneToTenSecondsAndStandsAboutHalfTheTime) {
  engine::Random::InitState(21);
  Build({0, 0, 0});
  int decisions = 0, stands = 0;
  float last = 0;
  for (int i = 0; i < 60 * 600; ++i) {
    Frame();
    float think = TimeThink();
    if (think > last) {  // a fresh decision
      ++decisions;
      stands += State();
      EXPECT_GE(think, 1.0f);
      EXPECT_LE(think, 10.0f);
      engine::Vector3 target{Fields()["targetPosition"][0], 0, Fields()["targetPosition"][2]};
      EXPECT_LE(std::abs(target.x), 200.0f);
      EXPECT_LE(std::abs(target.z), 200.0f);
    }
    last = think;
  }
  // 600 s of decisions of 5.5 s on average.
  EXPECT_GT(decisions, 80);
  EXPECT_LT(decisions, 140);
  EXPECT_GT(stands, decisions * 3 / 10);
  EXPECT_LT(stands, decisions * 7 / 10);
}

TEST_F(EnemyTest, ARunningEnemyFacesItsTargetReachesItAndKeepsPushing) {
  BuildWithFirstState(0, {0, 0, 0}, 8, 30);
  engine::Vector3 target{Fields()["targetPosition"][0], 0, Fields()["targetPosition"][2]};
  RunFor(1);
  engine::Vector3 p = enemy->transform().position();
  engine::Vector3 facing = enemy->transform().forward();
  float to_target = std::hypot(target.x - p.x, target.z - p.z);
  if (to_target > 1) {
    EXPECT_GT((facing.x * (target.x - p.x) + facing.z * (target.z - p.z)) / to_target, 0.98f);
  }
  RunFor(14);
  EXPECT_TRUE(animation->IsPlaying("Run"));
  // On the point it does not stop: it keeps pushing at it from whichever side it is on.
  float moved = 0;
  for (int i = 0; i < 60 * 5; ++i) {
    engine::Vector3 before = enemy->transform().position();
    Frame();
    p = enemy->transform().position();
    EXPECT_LT(std::hypot(p.x - target.x, p.z - target.z), 0.5f);
    moved += std::hypot(p.x - before.x, p.z - before.z);
  }
  EXPECT_EQ(State(), 0);  // the same decision all along
  EXPECT_GT(moved, 0.5f);
  engine::Vector3 direction = MoveDirection();
  EXPECT_GT(std::hypot(direction.x, direction.z), 0);
}

TEST_F(EnemyTest, AStandingEnemyPlaysIdleAndDoesNotMove) {
  BuildWithFirstState(1, {0, 0, 0}, 8, 30);
  RunFor(1);
  engine::Vector3 before = enemy->transform().position();
  RunFor(3);
  engine::Vector3 after = enemy->transform().position();
  EXPECT_TRUE(animation->IsPlaying("Idle"));
  EXPECT_FALSE(animation->IsPlaying("Run"));
  EXPECT_LT(std::hypot(after.x - before.x, after.z - before.z), 1e-3f);
  EXPECT_EQ(MoveDirection().x, 0);
  EXPECT_EQ(MoveDirection().z, 0);
}

TEST_F(EnemyTest, FallsUnderItsGravityAndKeepsTheFallFactorAfterLanding) {
  BuildWithFirstState(1, {0, 3, 0}, 8, 30);
  EXPECT_LT(FallVelocity(), 0);
  RunFor(2);
  EXPECT_NEAR(enemy->transform().position().y, 0, 0.15f);
  EXPECT_TRUE(Fields()["isGrounded"]);
  float landed = FallVelocity();
  // About 0.26 s of fall at 90 m/s² per unit factor.
  EXPECT_LT(landed, -10.0f);
  RunFor(2);
  EXPECT_EQ(FallVelocity(), landed);
  EXPECT_NEAR(enemy->transform().position().y, 0, 0.15f);
}

TEST_F(EnemyTest, GroundCheckingFallsBackToARayOfItsOwnAndIsFalseWithoutACollider) {
  engine::Random::InitState(1);
  Build({0, 40, 0});  // the floor and an enemy high in the air, out of the way
  engine::World::Get().BeginBuild();
  // A box on the floor, no controller: its centre is 0.5 above the ground.
  auto* crate = engine::GameObject::Create("Crate");
  crate->transform().localPosition = {5, 0.5f, 5};
  crate->AddComponent<engine::BoxCollider>();
  auto* boxed = crate->AddComponent<Enemy>();
  auto* bare = engine::GameObject::Create("Bare")->AddComponent<Enemy>();
  engine::World::Get().EndBuild();
  Frame();
  boxed->DistanceToGround = 0.1f;
  EXPECT_FALSE(boxed->GroundChecking());  // the ray is 0.2 long and does not hit the box itself
  boxed->DistanceToGround = 0.5f;
  EXPECT_TRUE(boxed->GroundChecking());
  EXPECT_FALSE(bare->GroundChecking());
  EXPECT_TRUE(Logged(engine::LogLevel::Error, "no CharacterController"));
}

}  // namespace
}  // namespace hunt
