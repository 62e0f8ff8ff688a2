// The bird flock: spawns its bird count around itself, flies them together, and a bird whose
// flight is switched off stays where it is.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"
#include "packages/bird_flock/flock.h"
#include "packages/tween/tween_fixture.h"  // a fresh world on a virtual frame clock

namespace bird_flock {
namespace {

// Borrows the tween fixture for its world and virtual clock; no tween is used here.
class FlockTest : public tween::test::TweenTest {
 protected:
  void SetUp() override {
    TweenTest::SetUp();
    // The template is a bare object, so the FlockFlight found on each bird must have been added by
    // the flock.
    engine::Resources::RegisterTemplate(
        "Test/FlockBird", [](engine::Transform* parent) { return engine::GameObject::Create("Bird", parent); });
    Frame();
  }
  // Sets every field between BeginBuild and EndBuild, so the count, template and ring size are in
  // place before the next frame, after which the tests expect the birds.
  Flock* Build(int birds, const std::string& bird_template = "Test/FlockBird") {
    engine::World::Get().BeginBuild();
    auto* object = engine::GameObject::Create("Flock");
    // Away from the origin, so local and world positions differ: the ring is checked in local
    // space and the movement in world space.
    object->transform().localPosition = {10, 0, 20};
    auto* flock = object->AddComponent<Flock>();
    flock->birdCount = birds;
    flock->birdTemplate = bird_template;
    flock->radius = 5;
    flock->height = 12;
    engine::World::Get().EndBuild();
    return flock;
  }
};

TEST_F(FlockTest, SpawnsItsBirdsAroundItselfAndFliesThem) {
  Flock* flock = Build(4);
  Frame();
  engine::Transform& root = flock->transform();
  ASSERT_EQ(root.childCount(), 4);
  EXPECT_EQ(flock->spawnedCount(), 4);
  std::vector<engine::Vector3> before;
  for (int i = 0; i < 4; ++i) {
    engine::Transform* bird = root.GetChild(i);
    ASSERT_NE(bird->gameObject().GetComponent<FlockFlight>(), nullptr);
    engine::Vector3 local = bird->localPosition;
    EXPECT_NEAR(std::hypot(local.x, local.z), 5, 1e-3);
    // The height may vary by up to one unit from bird to bird, while the ring radius may not.
    EXPECT_NEAR(local.y, 12, 1);
    // Kept for the checks below. Birds 0 and 2 of four sit opposite each other, so on a ring of
    // radius 5 they are about 10 apart, above the bound of 9.
    before.push_back(bird->position());
  }
  // Each bird at its own place on the ring.
  EXPECT_GT((before[0] - before[2]).Magnitude(), 9);

  // Only bird 1 is switched off; bird 0 keeps flying and shows that the flock as a whole still
  // moves.
  root.GetChild(1)->gameObject().GetComponent<FlockFlight>()->SetEnabled(false);
  RunFor(1);
  EXPECT_GT((root.GetChild(0)->position() - before[0]).Magnitude(), 1);
  EXPECT_EQ(root.GetChild(1)->position(), before[1]);
  // After a second of flight the bird is still 5 from the centre, so it moves along the ring.
  EXPECT_NEAR(std::hypot(root.GetChild(0)->localPosition.x, root.GetChild(0)->localPosition.z), 5, 1e-3);
}

TEST_F(FlockTest, AMissingBirdTemplateSpawnsNoneAndAHugeCountIsCapped) {
  // An unknown template yields no birds and must not stop the other flock in the same world from
  // spawning.
  Flock* bad = Build(3, "Test/NoSuchBird");
  Flock* huge = Build(100000);
  Frame();
  EXPECT_EQ(bad->transform().childCount(), 0);
  EXPECT_EQ(huge->transform().childCount(), 200);
}

}  // namespace
}  // namespace bird_flock
