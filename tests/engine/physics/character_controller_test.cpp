/*
 * Drives a CharacterController through small hand-built scenes and checks where its feet stop,
 * which collision flags it returns and which callbacks it sends. Objects come from the physics
 * fixture's builders, and the tests then call Move directly, mostly with no physics step in
 * between. Expected places follow from the walker's shape: 2 high, radius 0.5, held off a surface
 * by its skin width. A wall face at z = 1 therefore stops the walker's origin at 0.5 less the
 * skin.
 */
#include <cmath>
#include <string>
#include <vector>

#include "engine/physics/physics_fixture.h"

namespace engine::physics_test {
namespace {

// Sits on the walker's own object and keeps the hits in the order they arrive, so a test can count
// and inspect them after a Move.
class HitLog final : public Component {
 public:
  std::vector<ControllerColliderHit> hits;
  void OnControllerColliderHit(const ControllerColliderHit& hit) override { hits.push_back(hit); }
};

class CharacterControllerTest : public PhysicsFixture {
 protected:
  // The base set-up must come first, as it resets the world that the floor is then built in.
  void SetUp() override {
    PhysicsFixture::SetUp();
    Floor();
    Steps(1);  // a frame with a delta, for the controllers' velocity
  }

  // A ramp rising along +z at `degrees`, its foot at z = `foot`.
  static void Ramp(float degrees, float foot) {
    BuildScope build;
    float radians = degrees * 3.14159265f / 180;
    float length = 20;
    auto* ramp = GameObject::Create("Ramp");
    // A thin box turned about x, its top face's lower edge on the floor at z = foot.
    ramp->transform().localRotation = Quaternion::Euler(-degrees, 0, 0);
    Vector3 along{0, std::sin(radians), std::cos(radians)};
    Vector3 normal{0, std::cos(radians), -std::sin(radians)};
    // Starts at the foot, goes half the length up the slope to the middle of the top face, then
    // half the box's thickness of 1 down along the normal to reach the box's centre.
    ramp->transform().localPosition = Vector3{0, 0, foot} + along * (length / 2) - normal * 0.5f;
    ramp->AddComponent<BoxCollider>()->size = {10, 1, length};
  }

  // Walks like the motor does: `forward` along +z per step, pressed down by the step offset.
  static void Walk(CharacterController* walker, int steps, float forward = 0.1f) {
    // The downward part exceeds the step offset by the forward distance, so a walker lifted onto a
    // step or slope is pressed back to the ground within the same move.
    for (int i = 0; i < steps; ++i) walker->Move({0, -walker->stepOffset - forward, forward});
  }

  static float Feet(const CharacterController* walker) { return walker->transform().position().y; }
};

// One scene serves the whole table because the cases stand 10 m apart in x, each next to its own
// obstacle. The ceiling's underside at 2.5 leaves a walker 2 high with its feet at 0.5 less the
// skin.
TEST_F(CharacterControllerTest, FlagsTellFloorWallAndCeiling) {
  Box("Wall", {10, 1, 1.5f}, {4, 4, 1});
  Box("Ceiling", {-10, 3, 0}, {4, 1, 4});  // its underside at 2.5

  struct Case {
    const char* name;
    Vector3 feet;
    Vector3 motion;
    uint32_t flags;
    Vector3 end;  // where the feet come to rest
  };
  // Read from a default controller, since Walker leaves the skin width as it is.
  const float skin = CharacterController().skinWidth;
  const Case cases[] = {
      {"floor", {0, 0.2f, 0}, {0, -0.5f, 0}, CollisionBelow, {0, skin, 0}},
      {"wall", {10, 0.2f, 0}, {0, 0, 1}, CollisionSides, {10, 0.2f, 0.5f - skin}},
      {"ceiling", {-10, 0.2f, 0}, {0, 1, 0}, CollisionAbove, {-10, 0.5f - skin, 0}},
      {"air", {20, 0.5f, 0}, {0, 0.1f, 0.1f}, CollisionNone, {20, 0.6f, 0.1f}},
  };
  for (const auto& c : cases) {
    CharacterController* walker = Walker(c.feet);
    // Without a step offset, the motion in the table is the only movement asked for.
    walker->stepOffset = 0;
    EXPECT_EQ(walker->Move(c.motion), c.flags) << c.name;
    EXPECT_EQ(walker->collisionFlags(), c.flags) << c.name;
    EXPECT_EQ(walker->isGrounded(), c.flags == CollisionBelow) << c.name;
    Vector3 end = walker->transform().position();
    EXPECT_NEAR(end.x, c.end.x, 2e-3) << c.name;
    EXPECT_NEAR(end.y, c.end.y, 2e-3) << c.name;
    EXPECT_NEAR(end.z, c.end.z, 2e-3) << c.name;
    // Removed at once, so no walker from an earlier case is left in the scene for a later one.
    DestroyImmediate(&walker->gameObject());
  }
}

// The wall's face at z = 1 takes away the z part of the motion and must leave x whole: 20 moves of
// 0.1 make 2 m.
TEST_F(CharacterControllerTest, SlidesAlongAWallItWalksInto) {
  Box("Wall", {0, 1, 1.5f}, {40, 4, 1});
  CharacterController* walker = Walker({0, 0.1f, 0});
  for (int i = 0; i < 20; ++i) walker->Move({0.1f, -0.4f, 0.1f});
  Vector3 at = walker->transform().position();
  EXPECT_NEAR(at.x, 2, 1e-3);  // all of the motion along the wall
  EXPECT_NEAR(at.z, 0.5f - walker->skinWidth, 2e-3);
  EXPECT_EQ(walker->collisionFlags(), CollisionSides | CollisionBelow);
  // The velocity is the distance really covered by the last move over the frame's 0.02 s, so 5 m/s
  // along x and nothing into the wall.
  EXPECT_NEAR(walker->velocity().x, 0.1f / 0.02f, 1e-2);
  EXPECT_NEAR(walker->velocity().z, 0, 1e-2);
}

// The default step offset must lie between the two heights, 0.2 and 0.6. Both walkers are asked to
// go 3 m: the low one ends on top of its step, which reaches to z = 5, and the tall one stops at
// the face.
TEST_F(CharacterControllerTest, ClimbsAStepBelowTheStepOffsetButNotATallerOne) {
  Box("LowStep", {0, 0.1f, 3}, {2, 0.2f, 4});   // 0.2 high, face at z = 1
  Box("TallStep", {5, 0.3f, 3}, {2, 0.6f, 4});  // 0.6 high
  CharacterController* low = Walker({0, 0.1f, 0});
  CharacterController* tall = Walker({5, 0.1f, 0});
  Walk(low, 30);
  Walk(tall, 30);
  EXPECT_NEAR(Feet(low), 0.2f + low->skinWidth, 2e-3);
  EXPECT_GT(low->transform().position().z, 2.5f);
  EXPECT_TRUE(low->isGrounded());
  EXPECT_NEAR(Feet(tall), tall->skinWidth, 2e-3);
  EXPECT_NEAR(tall->transform().position().z, 0.5f - tall->skinWidth, 2e-3);
  EXPECT_EQ(tall->collisionFlags(), CollisionSides | CollisionBelow);
}

TEST_F(CharacterControllerTest, WalksUpAGentleSlopeButNotOneSteeperThanTheLimit) {
  Ramp(30, 1);
  CharacterController* walker = Walker({0, 0.1f, 0});
  Walk(walker, 60);  // 6 m along z: 5 of them up the ramp
  // Five metres along z at 30 degrees would rise 5 * tan(30°), about 2.9 m; the bound leaves room
  // for ground lost on the way.
  EXPECT_GT(Feet(walker), 2.2f);
  EXPECT_TRUE(walker->isGrounded());

  // The first ramp has to go before the second is built, as both have their foot at z = 1.
  DestroyImmediate(GameObject::Find("Ramp"));
  DestroyImmediate(&walker->gameObject());
  Ramp(60, 1);
  walker = Walker({0, 0.1f, 0});
  Walk(walker, 60);
  // The walker may be nudged up at the ramp's foot, but by less than a step, and the ramp must
  // count as a side.
  EXPECT_LT(Feet(walker), walker->stepOffset);
  EXPECT_LT(walker->transform().position().z, 1);
  EXPECT_TRUE(walker->collisionFlags() & CollisionSides);
}

// Starting at z = 0.3, the motion runs into the wall and the floor in one move. The order of the
// two hits is left open; only their colliders must differ.
TEST_F(CharacterControllerTest, EachColliderTouchedGetsOneCallbackPerMove) {
  Box("Wall", {0, 1, 1.5f}, {40, 4, 1});
  CharacterController* walker = Walker({0, 0.1f, 0.3f});
  auto* log = walker->gameObject().AddComponent<HitLog>();
  Vector3 motion{0.05f, -0.3f, 0.5f};
  walker->Move(motion);

  ASSERT_EQ(log->hits.size(), 2u);
  std::vector<std::string> names;
  for (auto& hit : log->hits) names.push_back(hit.gameObject().name);
  EXPECT_NE(names[0], names[1]);
  for (auto& hit : log->hits) {
    EXPECT_EQ(hit.controller, walker);
    // Length and direction are those of the motion asked for, about 0.585 long, not of the shorter
    // pieces left after sliding.
    EXPECT_NEAR(hit.moveLength, motion.Magnitude(), 1e-5);
    EXPECT_NEAR(hit.moveDirection.y, motion.y / motion.Magnitude(), 1e-5);
    if (hit.gameObject().name == "Floor") {
      EXPECT_NEAR(hit.normal.y, 1, 1e-3);
      EXPECT_NEAR(hit.point.y, 0, 1e-3);
    } else {
      // The normal points from the wall back to the walker, and the point lies on the wall's face.
      EXPECT_NEAR(hit.normal.z, -1, 1e-3);
      EXPECT_NEAR(hit.point.z, 1, 1e-3);
    }
  }

  log->hits.clear();
  walker->Move({0, -0.3f, 0});  // standing still: only the floor
  ASSERT_EQ(log->hits.size(), 1u);
  EXPECT_EQ(log->hits[0].gameObject().name, "Floor");
}

// The ground height stays between 1.5 and 8.5, within the terrain's 20. It drops by about 0.02 per
// move at most, so pressing down 0.35 keeps the walker in contact.
TEST_F(CharacterControllerTest, FollowsTheTerrain) {
  DestroyImmediate(GameObject::Find("Floor"));
  TerrainCollider* terrain =
      Terrain(65, 128, 20, [](float x, float z) { return 5 + 2 * std::sin(x * 0.1f) + 1.5f * std::cos(z * 0.07f); });
  CharacterController* walker = Walker({10, terrain->SampleHeight({10, 0, 10}) + 0.5f, 10});
  for (int i = 0; i < 200; ++i) walker->Move({0.05f, -0.35f, 0.1f});
  Vector3 at = walker->transform().position();
  EXPECT_TRUE(walker->isGrounded());
  // 200 moves of 0.05 and 0.1 add 10 m in x and 20 m in z; the slopes must not eat into that.
  EXPECT_NEAR(at.x, 20, 0.05f);
  EXPECT_NEAR(at.z, 30, 0.05f);
  // Resting on its round bottom: at most a radius' sag of the slope off the surface below.
  EXPECT_NEAR(at.y, terrain->SampleHeight(at), 0.12f);
}

TEST_F(CharacterControllerTest, ReportsItsStateAndRefusesBadMoves) {
  CharacterController* walker = Walker({0, 0.2f, 0});
  walker->Move({0, -1, 0});
  nlohmann::ordered_json fields;
  walker->Report(fields);
  EXPECT_EQ(fields["kind"], "CharacterController");
  EXPECT_EQ(fields["isGrounded"], true);
  EXPECT_EQ(fields["collisionFlags"], CollisionBelow);
  EXPECT_EQ(fields["layer"], 0);

  EXPECT_EQ(walker->Move({0, 0.0001f, 0}), CollisionBelow);  // too short to make: still on the floor
  // A move too short to make still sets the velocity to zero, although the flags of the move
  // before it stay.
  EXPECT_EQ(walker->velocity(), Vector3{});
  walker->Move({NAN, 0, 0});
  EXPECT_TRUE(LoggedError("non-finite motion"));
  walker->SetEnabled(false);
  EXPECT_EQ(walker->Move({0, 0, 1}), CollisionNone);
  EXPECT_TRUE(LoggedError("not active"));
  // Shows that the refused move of 1 m along z left the walker in place.
  EXPECT_NEAR(walker->transform().position().z, 0, 1e-6);
}

TEST_F(CharacterControllerTest, IsPushedOutOfWhatMovedIntoIt) {
  CharacterController* walker = Walker({0, 0.1f, 0});
  walker->Move({0, -0.1f, 0});
  // Built over the walker, whose capsule reaches z = 0.5. The next move has no sideways part, so
  // any change in z comes from being pushed out.
  GameObject* door = Box("Door", {0, 1, 0.4f}, {4, 2, 0.2f});  // its face at 0.3: 0.2 into the capsule
  Steps(1);
  walker->Move({0, -0.1f, 0});
  // Back out to the door's face less the radius, and no further than it had to go.
  EXPECT_LT(walker->transform().position().z, 0.3f - 0.5f + 1e-3f);
  EXPECT_GT(walker->transform().position().z, 0.3f - 0.5f - 0.01f);
  EXPECT_NEAR(walker->transform().position().y, walker->skinWidth, 1e-3);
  EXPECT_NEAR(door->transform().position().z, 0.4f, 1e-6);
}

TEST_F(CharacterControllerTest, StandsOnAPlatformWhereItIsNowNotWhereTheLastStepLeftIt) {
  GameObject* lift = Box("Lift", {5, 0.5f, 0}, {3, 1, 3});
  CharacterController* rider = Walker({5, 1.1f, 0});
  rider->Move({0, -0.3f, 0});
  for (int i = 1; i <= 10; ++i) {
    // The lift rises 5 cm a frame between physics steps; the rider is carried and pressed down.
    lift->transform().localPosition.y += 0.05f;
    rider->transform().localPosition.y += 0.05f;
    rider->Move({0, -0.3f, 0});
    EXPECT_NEAR(Feet(rider), 1 + 0.05f * i + rider->skinWidth, 1e-3) << i;
  }
}

TEST_F(CharacterControllerTest, WalksThroughLayersItIgnores) {
  Physics::IgnoreLayerCollision(3, 4);
  Box("Hedge", {0, 1, 1.5f}, {4, 2, 1})->layer = 4;
  CharacterController* walker = Walker({0, 0.1f, 0});
  walker->gameObject().layer = 3;
  Walk(walker, 30);
  // The hedge fills z = 1 to 2, so a full 3 m walk ends beyond it.
  EXPECT_GT(walker->transform().position().z, 2.9f);
  EXPECT_FALSE(walker->collisionFlags() & CollisionSides);
}

TEST_F(CharacterControllerTest, BodiesBumpIntoTheControllerWithoutMovingIt) {
  CharacterController* walker = Walker({0, 0.1f, 0});
  walker->Move({0, -0.1f, 0});
  GameObject* ball = Ball("Ball", {0, 4, 0}, 0.3f);
  // The ball meets the capsule's top after falling about 1.7 m, which takes some 0.6 s; the 1.2 s
  // run leaves as long again for it to push on the walker.
  Steps(60);
  EXPECT_GT(ball->transform().position().y, 1.9f);  // on or off the capsule, not through it
  EXPECT_NEAR(walker->transform().position().y, walker->skinWidth, 1e-4);
}

}  // namespace
}  // namespace engine::physics_test
