// Hit points and the kill dispatch on a real hunting ground: practice targets pushed and counted,
// protected animals penalised, other objects removed, dead bodies spawned, scores handed out, all
// once, in the frame after the lethal hit.

#include <gtest/gtest.h>

#include "engine/animation/animation.h"
#include "engine/core/resources.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/physics/rigidbody.h"
#include "flow/game_manager.h"
#include "hunting/animals/hunt_world.h"
#include "hunting/animals/ragdoll_controller.h"
#include "hunting/damage/damage_manager.h"
#include "hunting/moving_platform.h"
#include "packages/bird_flock/flock.h"
#include "packages/nav_indicator/nav_indicator.h"
#include "packages/weapon_kit/score_manager.h"

namespace hunt::test_hunt {
namespace {

// Builds small objects around a damage component, hits them through ApplyDamage and checks what
// later frames do with them. The hit itself settles hit points, distance, suffix and velocity,
// while the death flag, scores, penalties, counts and removal are looked for after a Frame call.
// Tests therefore hit first, check that nothing has been dispatched yet, run one frame and check
// again. Which treatment an object gets follows from what the helper puts on it: a tag, a flock
// flight, an animal, or nothing. The director, the save record and the current level are shared
// state, so tests set what they need before the first frame.
class DamageManagerTest : public HuntWorld {
 protected:
  void SetUp() override {
    HuntWorld::SetUp();
    BuildGround({{10, 0, 10}});
  }

  // A practice target 10 m up in the air, held there by a kinematic body.
  DamageManager* AddPracticeTarget(engine::Transform* parent = nullptr) {
    engine::World::Get().BeginBuild();
    auto* target = engine::GameObject::Create("Target", parent);
    target->tag = "Targets";
    target->transform().localPosition = {0, 10, 5};
    target->AddComponent<engine::BoxCollider>()->size = {1, 1, 0.1f};
    auto* body = target->AddComponent<engine::Rigidbody>();
    // Kinematic and without gravity, the target hangs still until a hit. The push test relies on
    // this start, because it expects the first hit to turn both settings round.
    body->SetKinematic(true);
    body->SetUseGravity(false);
    auto* damage = target->AddComponent<DamageManager>();
    engine::World::Get().EndBuild();
    return damage;
  }

  // With no tag, collider or body, such an object falls through to the general treatment on death.
  // It starts with 100 hit points, so a hit of 100 leaves exactly 0.
  DamageManager* AddPlain(const std::string& name) {
    engine::World::Get().BeginBuild();
    auto* object = engine::GameObject::Create(name);
    auto* damage = object->AddComponent<DamageManager>();
    engine::World::Get().EndBuild();
    return damage;
  }

  // The wait is relative to the current engine time, so consecutive calls add up: 4.9 and then 0.2
  // ends 5.1 seconds after the start.
  void Advance(double seconds) { RunUntil(engine::Time::timeAsDouble() + seconds); }

  weapon_kit::ScoreManager* AddScoreboard() {
    return engine::GameObject::Create("ScoreManager")->AddComponent<weapon_kit::ScoreManager>();
  }

  // A flock bird as the flock spawns it: flight, hit points and ragdoll on the root (main capsule
  // and body), a wing limb, the model's clip player and the navigation marker below.
  DamageManager* AddBird() {
    engine::World::Get().BeginBuild();
    auto* bird = engine::GameObject::Create("Bird");
    bird->transform().localPosition = {0, 12, 8};
    bird->AddComponent<engine::CapsuleCollider>();
    bird->AddComponent<engine::Rigidbody>()->SetUseGravity(false);
    bird->AddComponent<bird_flock::FlockFlight>();
    bird->AddComponent<RagdollController>();
    auto* damage = bird->AddComponent<DamageManager>();
    auto* wing = engine::GameObject::Create("Wing", &bird->transform());
    // The tag sits on the limb and not on the root, so the root's damage component has to
    // recognise a bird by something other than its own tag.
    wing->tag = "Bird";
    wing->AddComponent<engine::BoxCollider>()->size = {0.4f, 0.05f, 0.2f};
    wing->AddComponent<engine::Rigidbody>();
    auto* model = engine::GameObject::Create("Model", &bird->transform());
    model->AddComponent<engine::Animation>()->AddClip(engine::AnimationClip{"Fly", 1, engine::WrapMode::Loop, {}, {}});
    model->AddComponent<nav_indicator::NavIndicator>();
    engine::World::Get().EndBuild();
    return damage;
  }

  // Reads state through the component's own report, which gives tests values such as "killed" or
  // "TargetCount" by key. A key that is not reported yields null, so a comparison with a number
  // fails and get<bool>() throws.
  static nlohmann::ordered_json Fields(const engine::Component& component) {
    nlohmann::ordered_json fields;
    component.Report(fields);
    return fields;
  }
  static bool Killed(const Animals* animal) { return Fields(*animal)["killed"].get<bool>(); }
};

TEST_F(DamageManagerTest, APracticeTargetIsPushedOnEveryHitAndRemovedFiveSecondsAfterItsDeath) {
  DamageManager* target = AddPracticeTarget();
  auto* body = target->GetComponent<engine::Rigidbody>();
  // The handle turns false once the object is destroyed, which a raw pointer cannot show. After
  // the removal, neither target nor body may be used.
  engine::Ref<engine::GameObject> object(&target->gameObject());
  Frame();

  // 100 - 60 leaves 40, so the hit is not lethal and returns false.
  EXPECT_FALSE(target->ApplyDamage(60, {0, 0, 3}, nullptr, 12.5f, 2));
  EXPECT_EQ(target->hp, 40);
  EXPECT_FLOAT_EQ(target->distancedamage, 12.5f);
  EXPECT_EQ(target->deadsuffix, 2);
  EXPECT_TRUE(body->useGravity());
  EXPECT_FALSE(body->isKinematic());
  // The push shows in the velocity only after a frame. The hit vector has length 3 but the speed
  // gained is 25, so only its direction counts; the second hit brings the total to 50.
  Frame();
  // An impulse of 25 along the hit on a 1 kg body, a frame of gravity aside.
  EXPECT_NEAR(body->velocity().z, 25, 0.01f);
  EXPECT_FALSE(target->isDead);

  EXPECT_TRUE(target->ApplyDamage(60, {0, 0, 3}, nullptr, 12.5f, 2));
  EXPECT_FALSE(target->isDead);  // never inside the hit itself
  Frame();
  EXPECT_NEAR(body->velocity().z, 50, 0.1f);
  EXPECT_TRUE(target->isDead);

  // The two waits bracket the delay: the target still exists after 4.9 seconds and is gone after
  // 5.1.
  Advance(4.9);
  EXPECT_TRUE(object);
  Advance(0.2);
  EXPECT_FALSE(object);
}

TEST_F(DamageManagerTest, APracticeTargetIsCountedOnceWithTheDirectorInTheFrameAfterItsDeath) {
  GameManager::Instance().CurrentLevel = 1;
  auto* targets = engine::GameObject::Create("Level1Targets");
  // Both targets hang under this root before the frame runs, after which the director reports 2.
  director->Level1Targets = targets;
  DamageManager* first = AddPracticeTarget(&targets->transform());
  AddPracticeTarget(&targets->transform());
  Frame();
  ASSERT_EQ(Fields(*director)["TargetCount"], 2);
  first->ApplyDamage(100, {0, 0, 1}, nullptr, 5, 2);
  // A second lethal hit before any frame has run. If each hit were dispatched, the count would
  // drop to 0 instead of 1.
  first->ApplyDamage(100, {0, 0, 1}, nullptr, 5, 2);
  EXPECT_EQ(Fields(*director)["TargetCount"], 2);
  Frame();
  EXPECT_EQ(Fields(*director)["TargetCount"], 1);
  // One second is well inside the five-second removal delay, so the dead target is still there and
  // must not be counted again in later frames.
  Advance(1);
  EXPECT_EQ(Fields(*director)["TargetCount"], 1);
}

TEST_F(DamageManagerTest, AShotBirdFallsMarkedAndWaitsToBePickedUp) {
  GameManager::Instance().CurrentLevel = 2;
  DamageManager* bird = AddBird();
  engine::Ref<engine::GameObject> object(&bird->gameObject());
  auto* flight = bird->GetComponent<bird_flock::FlockFlight>();
  auto* wings = bird->GetComponentInChildren<engine::Animation>();
  auto* marker = bird->GetComponentInChildren<nav_indicator::NavIndicator>();
  auto* wing_body = bird->transform().Find("Wing")->gameObject().GetComponent<engine::Rigidbody>();
  Frame();
  EXPECT_TRUE(flight->enabled());
  EXPECT_FALSE(marker->indicatorOn());
  // Taken before the shot, as the reference for how far the wing drops afterwards.
  float wing_height = wing_body->transform().position().y;

  bird->ApplyDamage(100, {0, 0, 1}, nullptr, 14, 0);
  Frame();
  EXPECT_TRUE(bird->isDead);
  EXPECT_FALSE(flight->enabled());
  EXPECT_FALSE(wings->enabled());
  EXPECT_TRUE(Fields(*bird->GetComponent<RagdollController>())["ragdoll"].get<bool>());
  EXPECT_TRUE(marker->indicatorOn());
  EXPECT_EQ(Fields(*director)["RetrieveCount"], 0);  // counted when picked up, not now

  // Three seconds is longer than the one second a plain object lasts after death, so the bird is
  // shown not to be removed that way.
  Advance(3);
  EXPECT_TRUE(object);
  EXPECT_LT(wing_body->transform().position().y, wing_height - 1);  // the limb fell under physics
}

TEST_F(DamageManagerTest, AMovingTargetStopsWhenItIsKilled) {
  DamageManager* target = AddPracticeTarget();
  auto* motion = target->gameObject().AddComponent<MovingPlatform>();
  motion->PointA = {0, 10, 5};
  motion->PointB = {10, 10, 5};
  Frame();
  target->ApplyDamage(100, {0, 0, 1}, nullptr, 5, 2);
  // The hit leaves the motion running; it is switched off by the dispatch one frame later.
  EXPECT_TRUE(motion->enabled());
  Frame();
  EXPECT_FALSE(motion->enabled());
}

TEST_F(DamageManagerTest, HitsOnADeadObjectReturnTrueAndChangeNothing) {
  DamageManager* plain = AddPlain("Crate");
  EXPECT_TRUE(plain->ApplyDamage(100, {1, 0, 0}, nullptr, 3, 1));
  // No frame runs between the hits, so a spent object has to be recognised before its death is
  // dispatched. The later hits use different values, with and without a suffix, so any overwrite
  // of the first hit's record would show.
  EXPECT_TRUE(plain->ApplyDamage(50, {0, 5, 0}, nullptr, 9));
  EXPECT_TRUE(plain->ApplyDamage(50, {0, 5, 0}, nullptr, 9, 0));
  EXPECT_EQ(plain->hp, 0);
  EXPECT_FLOAT_EQ(plain->distancedamage, 3);
  EXPECT_EQ(plain->deadsuffix, 1);
  EXPECT_EQ(plain->hitvelocity, (engine::Vector3{1, 0, 0}));
}

TEST_F(DamageManagerTest, AnythingElseDisappearsOneSecondAfterItsDeath) {
  DamageManager* plain = AddPlain("Crate");
  engine::Ref<engine::GameObject> object(&plain->gameObject());
  plain->ApplyDamage(100, {}, nullptr, 1);
  Frame();
  EXPECT_TRUE(plain->isDead);
  // Waits of 0.9 and then 0.2 seconds put the checks on either side of the one-second delay.
  Advance(0.9);
  EXPECT_TRUE(object);
  Advance(0.2);
  EXPECT_FALSE(object);
}

TEST_F(DamageManagerTest, TwoLethalHitsInOneFrameKillAProtectedAnimalOnce) {
  Animals* deer = AddAnimal({0, 0, 0});
  auto* damage = deer->gameObject().AddComponent<DamageManager>();
  weapon_kit::ScoreManager* board = AddScoreboard();
  SaveData::Instance()->Coins = 1000;
  Frame();
  EXPECT_TRUE(damage->ApplyDamage(100, {}, nullptr, 30, 0));
  // The suffix differs from that of the first hit, so the scoreboard can tell which of the two was
  // credited.
  EXPECT_TRUE(damage->ApplyDamage(100, {}, nullptr, 30, 1));
  EXPECT_FALSE(Killed(deer));
  Frame();
  EXPECT_TRUE(Killed(deer));
  // Gives a repeated dispatch time to show up: a second one would take the penalty from the 1000
  // coins twice and count two kills.
  Advance(1);
  EXPECT_EQ(SaveData::Instance()->Coins, 1000 - Animals::kKillPenalty);
  EXPECT_EQ(board->Kills, 1);
  EXPECT_EQ(board->Score, damage->GiveScore);
  // The first lethal hit settled it; the second found it dead.
  EXPECT_EQ(board->LastSuffix, 0);
  EXPECT_FLOAT_EQ(board->LastDistance, 30);
}

TEST_F(DamageManagerTest, TheHuntersOwnDeathScoresNothingAndNoScoreboardIsNoFault) {
  DamageManager* hunter = AddPlain("Hunter");
  // This flag alone separates the hunter from a plain object, which would have scored.
  hunter->IsPlayer = true;
  weapon_kit::ScoreManager* board = AddScoreboard();
  hunter->ApplyDamage(100, {}, nullptr, 1);
  Frame();
  EXPECT_TRUE(hunter->isDead);
  EXPECT_EQ(board->Kills, 0);

  // Immediate destruction makes sure no scoreboard is left when the crate dies. The board pointer
  // must not be read after this.
  engine::DestroyImmediate(&board->gameObject());
  DamageManager* crate = AddPlain("Crate");
  crate->ApplyDamage(100, {}, nullptr, 1);
  Frame();
  EXPECT_TRUE(crate->isDead);
}

TEST_F(DamageManagerTest, ADeadBodyTakesThePoseOfTheLivingAndLivesItsLifetime) {
  // The dead body has the same Lid and Hinge nesting as the living crate but sets no pose, so any
  // offset or rotation found on it later was carried over. Its name is what the test searches for.
  engine::Resources::RegisterTemplate("Tests/Damage/DeadCrate", [](engine::Transform* parent) {
    auto* body = engine::GameObject::Create("DeadCrate", parent);
    auto* lid = engine::GameObject::Create("Lid", &body->transform());
    engine::GameObject::Create("Hinge", &lid->transform());
    return body;
  });
  DamageManager* crate = AddPlain("Crate");
  crate->deadbody = {"Tests/Damage/DeadCrate"};
  crate->DeadBodyLifeTime = 2;
  crate->transform().localPosition = {3, 0, 4};
  auto* lid = engine::GameObject::Create("Lid", &crate->transform());
  lid->transform().localPosition = {0, 0.5f, 0};
  auto* hinge = engine::GameObject::Create("Hinge", &lid->transform());
  // The lid carries only an offset and the hinge, one level deeper, only a rotation, so the test
  // covers both parts of a pose and a copy that goes below the direct children.
  hinge->transform().localRotation = engine::Quaternion::Euler(0, 0, 30);

  crate->ApplyDamage(100, {}, nullptr, 1);
  Frame();
  engine::GameObject* dead = engine::GameObject::Find("DeadCrate");
  ASSERT_NE(dead, nullptr);
  engine::Ref<engine::GameObject> dead_ref(dead);
  EXPECT_EQ(dead->transform().position(), (engine::Vector3{3, 0, 4}));
  engine::Transform* dead_lid = dead->transform().Find("Lid");
  EXPECT_EQ(dead_lid->localPosition, (engine::Vector3{0, 0.5f, 0}));
  EXPECT_EQ(dead_lid->Find("Hinge")->localRotation, engine::Quaternion::Euler(0, 0, 30));
  // With a lifetime of 2, the body must still exist after 1.9 seconds and be gone after 2.1.
  Advance(1.9);
  EXPECT_TRUE(dead_ref);
  Advance(0.2);
  EXPECT_FALSE(dead_ref);
}

}  // namespace
}  // namespace hunt::test_hunt
