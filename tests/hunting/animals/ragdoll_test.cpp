// The ragdoll switch on a body with a main capsule, physical limbs and a pick-up trigger.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/physics.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/physics/rigidbody.h"
#include "hunt_world.h"
#include "hunting/animals/ragdoll_controller.h"

namespace hunt::test_hunt {
namespace {

class RagdollTest : public HuntWorld {
 protected:
  // A bird 3 m up: capsule and body on its root, a wing with its own box and body, and a
  // pick-up trigger two levels below the root.
  void BuildBird() {
    BuildGround({{0, 0, 0}});
    engine::World::Get().BeginBuild();
    auto* root = engine::GameObject::Create("Crow");
    root->transform().localPosition = {0, 3, 0};
    capsule = root->AddComponent<engine::CapsuleCollider>();
    body = root->AddComponent<engine::Rigidbody>();
    body->SetUseGravity(false);  // the flock flies it
    auto* wing = engine::GameObject::Create("Wing", &root->transform());
    wing->transform().localPosition = {1, 0, 0};
    wing_box = wing->AddComponent<engine::BoxCollider>();
    wing_box->size = {0.5f, 0.2f, 0.5f};
    wing_body = wing->AddComponent<engine::Rigidbody>();
    auto* zone = engine::GameObject::Create("PickUp", &wing->transform());
    trigger = zone->AddComponent<engine::SphereCollider>();
    trigger->isTrigger = true;
    trigger->radius = 1;
    ragdoll = root->AddComponent<RagdollController>();
    engine::World::Get().EndBuild();
    Frame();
  }

  engine::CapsuleCollider* capsule = nullptr;
  engine::Rigidbody* body = nullptr;
  engine::BoxCollider* wing_box = nullptr;
  engine::Rigidbody* wing_body = nullptr;
  engine::SphereCollider* trigger = nullptr;
  RagdollController* ragdoll = nullptr;
};

TEST_F(RagdollTest, StartsAnimatedWithTheLimbsOffAndTheTriggerOn) {
  BuildBird();
  EXPECT_EQ(ragdoll->m_Collider.Get(), capsule);
  EXPECT_EQ(ragdoll->m_Rigidbody.Get(), body);
  EXPECT_EQ(ragdoll->Self.Get(), &ragdoll->transform());
  EXPECT_TRUE(capsule->enabled());
  EXPECT_FALSE(body->isKinematic());
  EXPECT_FALSE(wing_box->enabled());
  EXPECT_TRUE(wing_body->isKinematic());
  EXPECT_TRUE(trigger->enabled());
}

TEST_F(RagdollTest, ARagdollDropsItsLimbsToTheGroundAndKeepsThePickUpZone) {
  BuildBird();
  ragdoll->ToggleRagdoll(true);
  EXPECT_FALSE(capsule->enabled());
  EXPECT_TRUE(body->isKinematic());
  EXPECT_TRUE(wing_box->enabled());
  EXPECT_FALSE(wing_body->isKinematic());
  EXPECT_TRUE(trigger->enabled());

  RunFor(3);
  // The wing fell onto the floor (top at 0) and rests there; its trigger is still in the world.
  EXPECT_NEAR(wing_box->transform().position().y, 0.1f, 0.1f);
  auto found = engine::Physics::OverlapSphere(trigger->transform().position(), 0.1f, engine::layers::kAll,
                                              engine::QueryTriggerInteraction::Collide);
  EXPECT_NE(std::find(found.begin(), found.end(), trigger), found.end());
}

TEST_F(RagdollTest, TheSwitchNeverTouchesATriggerEvenOneSwitchedOff) {
  BuildBird();
  trigger->SetEnabled(false);
  ragdoll->ToggleRagdoll(true);
  EXPECT_FALSE(trigger->enabled());
  ragdoll->ToggleRagdoll(false);
  EXPECT_FALSE(trigger->enabled());
  EXPECT_TRUE(capsule->enabled());
  EXPECT_FALSE(wing_box->enabled());
}

}  // namespace
}  // namespace hunt::test_hunt
