// Protected animals wandering, fleeing and dying on a real navmesh, stepped on game time.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "hunt_world.h"

namespace hunt::test_hunt {
namespace {

// The corners of a 30 m square inside the floor, each about 21 m from the middle where the animals
// start.
const std::vector<engine::Vector3> kFourPoints{{15, 0, 15}, {-15, 0, 15}, {-15, 0, -15}, {15, 0, -15}};

// Height is ignored and half a metre allowed, so a destination adjusted to the navmesh still
// counts as its waypoint.
bool IsWaypoint(engine::Vector3 p) {
  return std::any_of(kFourPoints.begin(), kFourPoints.end(),
                     [&](engine::Vector3 w) { return std::hypot(p.x - w.x, p.z - w.z) < 0.5f; });
}

using AnimalsTest = HuntWorld;

TEST_F(AnimalsTest, AlternatesWalksAndStandsOfTwoToTwentySecondsTowardWaypoints) {
  // A fixed seed makes the drawn waypoints and phase lengths the same at each run.
  engine::Random::InitState(7);
  BuildGround(kFourPoints);
  Animals* animal = AddAnimal({0, 0, 0});
  Frame();
  engine::NavMeshAgent* agent = animal->Agent.Get();
  ASSERT_NE(agent, nullptr);
  EXPECT_EQ(animal->AI_Pos.Get(), director->AI_Positions.Get());
  EXPECT_TRUE(Param(animal, "Walk"));  // it starts with a walk
  EXPECT_FALSE(animal->Idle);
  EXPECT_FALSE(agent->isStopped);
  EXPECT_TRUE(IsWaypoint(agent->destination()));

  // One stretch of walking or standing, with the time and place at which it began. It ends where
  // the next entry starts.
  struct Phase {
    bool walking;
    double start;
    engine::Vector3 from;
  };
  std::vector<Phase> phases{{true, engine::Time::timeAsDouble(), animal->transform().position()}};
  std::vector<float> walked, stood_drift;
  // Runs after each frame and returns at once unless the walk flag has flipped. On a flip, the
  // distance since the last one goes to the list of the phase that just ended.
  RunUntil(200, [&] {
    bool walking = Param(animal, "Walk");
    if (walking == phases.back().walking) return;
    engine::Vector3 here = animal->transform().position();
    float moved = engine::Vector3::Distance(here, phases.back().from);
    (phases.back().walking ? walked : stood_drift).push_back(moved);
    phases.push_back({walking, engine::Time::timeAsDouble(), here});
    // Idle, the agent's stop flag and the animator must all change within the same frame.
    EXPECT_EQ(animal->Idle, !walking);
    EXPECT_EQ(agent->isStopped, !walking);
    if (walking) {
      EXPECT_TRUE(IsWaypoint(agent->destination()));
    }
  });
  ASSERT_GE(phases.size(), 10u);
  // Lengths are taken between neighbouring starts, so the last phase, cut off by the end of the
  // run, is not measured.
  for (size_t i = 1; i < phases.size(); ++i) {
    double length = phases[i].start - phases[i - 1].start;
    EXPECT_GE(length, 2.0 - 1e-6);
    // A flip is only seen on a frame, so the upper limit allows two frames of delay at 60 a
    // second, about 0.03 s.
    EXPECT_LE(length, 20.0 + 2.0 / 60);
  }
  // Walks cover ground; stands only brake to a stop.
  EXPECT_GT(*std::max_element(walked.begin(), walked.end()), 5.0f);
  for (float drift : stood_drift) EXPECT_LT(drift, 1.5f);
}

struct ProximityCase {
  float distance;
  bool flees;
};

// The cases sit on both sides of the limit: 9.9 m triggers a flight and exactly 10 m does not.
class AnimalsProximityTest : public HuntWorld, public ::testing::WithParamInterface<ProximityCase> {};

TEST_P(AnimalsProximityTest, FleesAtTheFirstCheckOnlyWhenTheHunterIsCloserThanTen) {
  engine::Random::InitState(3);
  BuildGround(kFourPoints);
  // A standing agent keeps the distance exact.
  Animals* animal = AddAnimal({0, 0, 0}, 0);
  // Starts well out of range, so that nothing can happen before the exact distance is set below.
  engine::GameObject* player = AddPlayer({0, 0, 40});
  Frame();
  double started = engine::Time::timeAsDouble();
  EXPECT_EQ(animal->Player.Get(), player);
  // Read after the first frame, since the agent may have shifted the animal, and even a small
  // offset would spoil the 10.0 m case.
  engine::Vector3 at = animal->transform().position();
  player->transform().localPosition = {at.x + GetParam().distance, at.y, at.z};

  RunUntil(started + 0.5 + 0.5 / 60);  // the first check is 0.5 s after the start
  EXPECT_EQ(Param(animal, "Run"), GetParam().flees);
  EXPECT_EQ(animal->isRunningAway, GetParam().flees);
  if (GetParam().flees) {
    EXPECT_EQ(animal->Agent->speed, Animals::kRunSpeed);
    ASSERT_TRUE(animal->CurrentPoint);
    EXPECT_EQ(animal->CurrentPoint->parent(), director->AI_Positions.Get());
    EXPECT_TRUE(IsWaypoint(animal->Agent->destination()));
    EXPECT_FALSE(animal->Agent->isStopped);
  } else {
    RunUntil(5);
    EXPECT_FALSE(Param(animal, "Run"));
    // The agent was created with speed 0 and a flight raises it to the running speed, so a zero
    // after 5 s means no flight began.
    EXPECT_EQ(animal->Agent->speed, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Distances, AnimalsProximityTest,
                         ::testing::Values(ProximityCase{9.9f, true}, ProximityCase{10.0f, false},
                                           ProximityCase{3, true}));

TEST_F(AnimalsTest, RunsAtTenToTheWaypointThenWandersOnAtWalkingSpeed) {
  engine::Random::InitState(11);
  BuildGround(kFourPoints);
  Animals* animal = AddAnimal({0, 0, 0});
  engine::GameObject* player = AddPlayer({4, 0, 0});
  // Just past the first check at 0.5 s, which finds the hunter 4 m away.
  RunUntil(0.55);
  ASSERT_TRUE(animal->isRunningAway);
  // With the hunter out of range no second flight can begin and hide the end of this one.
  player->transform().localPosition = {0, 0, 200};  // the hunter walks off
  engine::Vector3 target = animal->CurrentPoint->position();

  float top_speed = 0;
  double ended = 0;
  engine::Vector3 stop;
  RunUntil(10, [&] {
    top_speed = std::max(top_speed, animal->Agent->velocity().Magnitude());
    // Only the first frame after the flight is recorded, as the wander moves the animal on from
    // there.
    if (ended == 0 && !animal->isRunningAway) {
      ended = engine::Time::timeAsDouble();
      stop = animal->transform().position();
    }
  });
  ASSERT_GT(ended, 0);
  // About 21 m at up to 10 m/s, ended by a check within 2 m.
  EXPECT_GT(top_speed, 6.0f);
  EXPECT_LT(ended, 5.0);
  EXPECT_FALSE(Param(animal, "Run"));
  EXPECT_EQ(animal->Agent->speed, Animals::kWalkSpeed);
  // Arrival is tested every half second at up to 10 m/s, so the 2 m radius is widened by the 5 m
  // that can be run between two checks.
  EXPECT_LT(std::hypot(stop.x - target.x, stop.z - target.z), 2.0f + 0.5f * Animals::kRunSpeed);
  // The wander goes on: its phases still alternate.
  bool walk = Param(animal, "Walk");
  bool changed = false;
  RunUntil(60, [&] { changed = changed || Param(animal, "Walk") != walk; });
  EXPECT_TRUE(changed);
}

TEST_F(AnimalsTest, AFlightDuringAStandKeepsTheStandWhenTheWanderStartsAnew) {
  engine::Random::InitState(13);
  BuildGround(kFourPoints);
  Animals* animal = AddAnimal({0, 0, 0});
  engine::GameObject* player = AddPlayer({0, 0, 200});
  // From the first stand on, the hunter is put 3 m beside the animal at each standing frame, so
  // the next check starts a flight while Idle is still set.
  RunUntil(40, [&] {
    if (animal->Idle) player->transform().localPosition = animal->transform().position() + engine::Vector3{3, 0, 0};
  });
  ASSERT_TRUE(animal->Idle);
  ASSERT_TRUE(Param(animal, "Run"));
  player->transform().localPosition = {0, 0, 200};
  // Six seconds with the hunter far away give the flight time to end.
  RunUntil(engine::Time::timeAsDouble() + 6);
  ASSERT_FALSE(animal->isRunningAway);
  // Still a stand: no walk until this fresh phase ends, then walking again.
  EXPECT_TRUE(animal->Idle);
  EXPECT_FALSE(Param(animal, "Walk"));
  bool walked = false;
  // A stand lasts 20 s at most, so 21 s must contain the start of a walk.
  RunUntil(engine::Time::timeAsDouble() + 21, [&] { walked = walked || Param(animal, "Walk"); });
  EXPECT_TRUE(walked);
}

TEST_F(AnimalsTest, AFlightToANearbyWaypointEndsAtTheFirstArrivalCheck) {
  engine::Random::InitState(5);
  // The only waypoint is 1 m from the animal, inside the 2 m arrival radius from the outset, so
  // the length of the flight shows just the check interval.
  BuildGround({{0, 0, 1}});
  Animals* animal = AddAnimal({0, 0, 0});
  engine::GameObject* player = AddPlayer({5, 0, 0});
  double started = 0, ended = 0;
  RunUntil(3, [&] {
    if (started == 0 && animal->isRunningAway) {
      started = engine::Time::timeAsDouble();
      // Moved away on the very frame the flight is seen, so that its end is not followed by
      // another one.
      player->transform().localPosition = {0, 0, 200};
    }
    if (started > 0 && ended == 0 && !animal->isRunningAway) ended = engine::Time::timeAsDouble();
  });
  ASSERT_GT(started, 0);
  ASSERT_GT(ended, 0);
  // Both moments are read on whole frames, hence a tolerance of one and a half frames.
  EXPECT_NEAR(ended - started, 0.5, 1.5 / 60);
}

TEST_F(AnimalsTest, WithoutAHunterItNeverFlees) {
  BuildGround(kFourPoints);
  Animals* animal = AddAnimal({0, 0, 0});
  // Ten times the half second after which the other tests see the first check.
  RunUntil(5);
  EXPECT_EQ(animal->Player.Get(), nullptr);
  EXPECT_FALSE(animal->isRunningAway);
  EXPECT_FALSE(Param(animal, "Run"));
}

TEST_F(AnimalsTest, AKilledAnimalStandsInItsDeathCostsTwoHundredFiftyOnceAndIsGoneFiveSecondsLater) {
  // The penalty of 250 is taken in full even from a smaller balance: 100 becomes -150. A second
  // charge would give -400.
  SaveData::Instance()->Coins = 100;
  BuildGround(kFourPoints);
  Animals* animal = AddAnimal({0, 0, 0});
  engine::GameObject* player = AddPlayer({0, 0, 50});
  RunUntil(1);
  // This reference turns false once the object is destroyed. The plain animal pointer does not, so
  // it must not be used after that.
  engine::Ref<engine::GameObject> deer(&animal->gameObject());
  animal->AnimalDead();
  animal->AnimalDead();  // a second dispatch does not charge again
  double died = engine::Time::timeAsDouble();
  EXPECT_EQ(SaveData::Instance()->Coins, -150);
  EXPECT_EQ(director->CoinsText->text, "-150");
  EXPECT_EQ(director->MessageText->text, "Penalized for killing endagered animals");
  EXPECT_TRUE(Param(animal, "Dead"));
  EXPECT_TRUE(animal->Agent->isStopped);

  player->transform().localPosition = {3, 0, 0};  // a hunter close by no longer scares it
  // The animal gets a second to come to rest before its pose is taken as the mark for the
  // following frames.
  RunUntil(died + 1);
  engine::Vector3 pose = animal->transform().position();
  bool walk = Param(animal, "Walk");
  // Watches up to 4.9 s. The object must still exist there and be gone at 5.05 s, which pins the
  // removal to five seconds.
  RunUntil(died + 4.9, [&] {
    ASSERT_TRUE(deer);
    EXPECT_FALSE(Param(animal, "Run"));
    EXPECT_EQ(Param(animal, "Walk"), walk);
    EXPECT_LT(engine::Vector3::Distance(animal->transform().position(), pose), 1e-3f);
  });
  RunUntil(died + 5.05);
  EXPECT_FALSE(deer);
  EXPECT_EQ(SaveData::Instance()->Coins, -150);
}

}  // namespace
}  // namespace hunt::test_hunt
