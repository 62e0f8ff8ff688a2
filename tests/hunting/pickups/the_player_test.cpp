// Picking up fallen birds: the button is usable exactly while some bird's trigger is touched, and
// a pick-up counts the bird with the director and removes it.

#include <gtest/gtest.h>

#include "engine/physics/rigidbody.h"
#include "hunting/director/director_world.h"
#include "hunting/input/fps_input_controller.h"
#include "hunting/pickups/the_player.h"
#include "packages/touch_controls/touch_controls.h"

namespace hunt::test_hunt {
namespace {

class ThePlayerTest : public DirectorWorld {
 protected:
  void BuildHunter() {
    engine::World::Get().BeginBuild();
    auto* button = engine::GameObject::Create("Pick");
    pick = button->AddComponent<touch_controls::TouchControl>();
    pick->SetEnabled(false);
    hunter = engine::GameObject::Create("Hunter");
    hunter->tag = "Player";
    auto* zone = hunter->AddComponent<engine::SphereCollider>();
    zone->isTrigger = true;
    zone->radius = 1;
    hunter->AddComponent<engine::Rigidbody>()->SetKinematic(true);
    hunter->AddComponent<FPSInputController>()->PickButtonGO = button;
    player = hunter->AddComponent<ThePlayer>();
    engine::World::Get().EndBuild();
  }
  // A bird lying on the ground at x.
  static engine::GameObject* LyingBird(float x, engine::Transform* parent = nullptr) {
    engine::World::Get().BeginBuild();
    auto* bird = engine::Resources::Instantiate(kBirdTemplate, parent);
    bird->transform().SetPosition({x, 0, 0});
    engine::World::Get().EndBuild();
    return bird;
  }
  static engine::Collider* ZoneOf(engine::GameObject* bird) {
    return bird->GetComponentInChildren<engine::SphereCollider>();
  }
  void WalkTo(float x) {
    hunter->transform().SetPosition({x, 0, 0});
    RunFor(0.1);
  }

  engine::GameObject* hunter = nullptr;
  touch_controls::TouchControl* pick = nullptr;
  ThePlayer* player = nullptr;
};

TEST_F(ThePlayerTest, TheButtonStaysOnWhileAnyBirdIsInReach) {
  BuildHunter();
  auto* first = LyingBird(10);
  auto* second = LyingBird(12.5f);
  WalkTo(0);
  EXPECT_FALSE(pick->enabled());
  WalkTo(10);  // on the first bird only
  EXPECT_TRUE(pick->enabled());
  EXPECT_EQ(player->ColliderInRange.Get(), ZoneOf(first));
  WalkTo(11.2f);  // touching both: the second, reached last, is the one picked
  EXPECT_EQ(player->ColliderInRange.Get(), ZoneOf(second));
  WalkTo(13);  // leaves the first, still on the second
  EXPECT_TRUE(pick->enabled());
  EXPECT_EQ(player->ColliderInRange.Get(), ZoneOf(second));
  WalkTo(11.2f);
  WalkTo(9);  // back on the first only
  EXPECT_TRUE(pick->enabled());
  EXPECT_EQ(player->ColliderInRange.Get(), ZoneOf(first));
  WalkTo(0);
  EXPECT_FALSE(pick->enabled());
  EXPECT_FALSE(player->ColliderInRange);
}

// Two birds side by side: picking one leaves the other in reach, and the button goes off with
// the last.
TEST_F(ThePlayerTest, PickingOneOfTwoBirdsLeavesTheOtherPickable) {
  BuildHunter();
  engine::Ref<engine::GameObject> first(LyingBird(10));
  engine::Ref<engine::GameObject> second(LyingBird(12.5f));
  WalkTo(11.2f);
  player->PickUp();
  EXPECT_FALSE(second->activeSelf());
  EXPECT_TRUE(first->activeSelf());
  EXPECT_TRUE(pick->enabled());
  EXPECT_EQ(player->ColliderInRange.Get(), ZoneOf(first.Get()));
  RunFor(0.1);
  EXPECT_TRUE(pick->enabled());
  player->PickUp();
  EXPECT_FALSE(first->activeSelf());
  EXPECT_FALSE(pick->enabled());
  EXPECT_FALSE(player->ColliderInRange);
  RunFor(0.1);
  EXPECT_FALSE(pick->enabled());
}

TEST_F(ThePlayerTest, PickingUpTheLastBirdOfATaskCompletesIt) {
  BuildDirector(2, 0, {FlockTemplate("Crows", 1), FlockTemplate("Pigeons", 3), FlockTemplate("Crows", 2)});
  BuildHunter();
  Frame();
  director->TaskID = 0;
  director->AssignTask();
  Frame();  // the flock spawns its bird
  // The shot bird has fallen at x 3.
  engine::GameObject& bird = director->CurrentTask->transform().GetChild(0)->gameObject();
  bird.GetComponent<bird_flock::FlockFlight>()->SetEnabled(false);
  bird.transform().SetPosition({3, 0, 0});
  engine::Ref<engine::GameObject> retrieved(&bird);
  WalkTo(3);
  ASSERT_TRUE(pick->enabled());

  player->PickUp();
  EXPECT_EQ(director->MessageText->text, "Bird Retrieved!");
  EXPECT_TRUE(!retrieved || !retrieved->activeSelf());
  EXPECT_FALSE(pick->enabled());
  EXPECT_FALSE(player->ColliderInRange);
  EXPECT_EQ(director->TaskCompleted, 1);
  EXPECT_EQ(Objective(), "Kill & Retrieve 3 Pigeons.");
  EXPECT_EQ(Counter(), "0/3");
}

}  // namespace
}  // namespace hunt::test_hunt
