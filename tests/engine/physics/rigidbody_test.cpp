/*
 * Checks how rigid bodies move under gravity, forces, joints and collisions, and how their motion
 * gets back to the transforms. A test builds a few objects, changes the body, then advances whole
 * frames of one 0.02 s physics step, so 50 steps are one second. Early positions and speeds are
 * compared with values worked out by hand, while resting places get a wider tolerance. Other tests
 * cover switching a body between kinematic and dynamic, refused input and a stopped clock.
 */
#include <cmath>

#include "engine/physics/joints.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics_fixture.h"

namespace engine::physics_test {
namespace {

using RigidbodyTest = PhysicsFixture;

TEST_F(RigidbodyTest, FallsUnderGravityOntoABoxAndComesToRest) {
  Box("Table", {0, 0.5f, 0}, {4, 1, 4});
  GameObject* ball = Ball("Ball", {0, 6, 0});
  auto* body = ball->GetComponent<Rigidbody>();

  Steps(25);  // 0.5 s of free fall, integrated step by step (semi-implicit Euler)
  // Speed is updated before position, so step n moves the ball by n * g * dt². The sum over 25
  // steps is 325 * 9.81 * 0.0004, about 1.275 m, where the exact formula gives 1.226; the
  // tolerance is tight enough to tell them apart.
  float expected = 6 - 9.81f * 0.02f * 0.02f * 25 * 26 / 2;
  EXPECT_NEAR(ball->transform().position().y, expected, 1e-3);
  EXPECT_NEAR(body->velocity().y, -9.81f * 0.5f, 1e-3);

  Steps(250);
  EXPECT_NEAR(ball->transform().position().y, 1.5f, 0.02f);  // resting on the table's top at 1
  EXPECT_NEAR(body->velocity().Magnitude(), 0, 0.05f);
  nlohmann::ordered_json fields;
  body->Report(fields);
  EXPECT_EQ(fields["isKinematic"], false);
  EXPECT_EQ(fields["mass"], 1.0f);
  EXPECT_NEAR(fields["velocity"][1].get<float>(), 0, 0.05f);
}

TEST_F(RigidbodyTest, KinematicBodiesFollowTheirTransformUntilSwitchedBack) {
  Floor();
  GameObject* crate = Box("Crate", {0, 5, 0}, {1, 1, 1});
  auto* body = crate->AddComponent<Rigidbody>();
  body->SetKinematic(true);
  Steps(20);
  // Compared exactly: a kinematic body must leave its transform untouched, gravity included.
  EXPECT_EQ(crate->transform().position().y, 5);

  crate->transform().localPosition = {2, 4, 0};  // moved by its animation
  Steps(1);
  RaycastHit hit;
  // The ray asks the physics world, not the transform, so it shows that the collider followed to y
  // = 4, with its top at 4.5.
  ASSERT_TRUE(Physics::Raycast({2, 10, 0}, {0, -1, 0}, &hit));
  EXPECT_EQ(&hit.gameObject(), crate);
  EXPECT_NEAR(hit.point.y, 4.5f, 1e-3);

  body->SetKinematic(false);
  // Two seconds are ample for the 3.5 m drop. The crate must fall from the place it was moved to,
  // hence x = 2.
  Steps(100);
  EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.02f);
  EXPECT_NEAR(crate->transform().position().x, 2, 0.02f);
}

// Force and Impulse are divided by the mass, and Force and Acceleration are multiplied by the
// step. A value of 10 on 2 kg thus gives 0.1, 0.2, 5 and 10 m/s.
TEST_F(RigidbodyTest, ForceModesChangeTheVelocityAsTheyAre) {
  struct Case {
    ForceMode mode;
    float expected_speed;  // after one step, mass 2 kg
  };
  const Case cases[] = {
      {ForceMode::Force, 10 / 2.0f * 0.02f},
      {ForceMode::Acceleration, 10 * 0.02f},
      {ForceMode::Impulse, 10 / 2.0f},
      {ForceMode::VelocityChange, 10},
  };
  for (const auto& c : cases) {
    GameObject* ball = Ball("Ball", {0, 0, 0});
    auto* body = ball->GetComponent<Rigidbody>();
    // Gravity is off and each ball is destroyed after its case, so the next one can start at the
    // same spot without touching it.
    body->SetUseGravity(false);
    body->SetMass(2);
    body->AddForce({10, 0, 0}, c.mode);
    Steps(1);
    EXPECT_NEAR(body->velocity().x, c.expected_speed, 1e-4) << static_cast<int>(c.mode);
    DestroyImmediate(ball);
  }
}

TEST_F(RigidbodyTest, TorqueSpinsAndTheRotationIsWrittenBack) {
  GameObject* ball = Ball("Ball", {0, 0, 0});
  auto* body = ball->GetComponent<Rigidbody>();
  body->SetUseGravity(false);
  // Damping would slow the spin and the angle would fall short of one radian.
  body->SetDamping(0, 0);
  // VelocityChange sets the spin rate directly, so the ball's inertia does not enter into the
  // expected value.
  body->AddTorque({0, 2, 0}, ForceMode::VelocityChange);
  Steps(1);
  EXPECT_NEAR(body->angularVelocity().y, 2, 1e-3);
  Steps(24);  // 0.5 s at 2 rad/s: one radian about y
  EXPECT_NEAR(ball->transform().rotation().EulerAngles().y, 57.2958f, 0.1f);
}

TEST_F(RigidbodyTest, MisuseIsRefusedWithALogLine) {
  GameObject* ball = Ball("Ball", {0, 0, 0});
  auto* body = ball->GetComponent<Rigidbody>();
  body->SetMass(-1);
  body->AddForce({NAN, 0, 0});
  // A refused mass leaves the old one of 1 in force.
  EXPECT_EQ(body->mass(), 1);
  EXPECT_TRUE(LoggedError("mass -1 refused"));
  EXPECT_TRUE(LoggedError("non-finite force"));
  // The step shows that the refused force did not reach the body and spoil its position.
  Steps(1);
  EXPECT_TRUE(std::isfinite(ball->transform().position().x));
}

TEST_F(RigidbodyTest, LayersThatIgnoreEachOtherFallThrough) {
  Physics::IgnoreLayerCollision(0, 9);
  Floor();
  GameObject* ghost = Ball("Ghost", {0, 1, 0});
  ghost->layer = 9;
  Steps(50);
  // The floor slab reaches down to -1. One second of free fall from 1 ends near -4, so the ball
  // has passed right through.
  EXPECT_LT(ghost->transform().position().y, -1);
}

TEST_F(RigidbodyTest, HingeKeepsAPendulumOnItsAnchor) {
  GameObject* bob = Ball("Bob", {2, 5, 0}, 0.2f);
  // No connected body is set, so the bob hangs from a fixed point in the world. The anchor is
  // given in the bob's own space.
  auto* hinge = bob->AddComponent<HingeJoint>();
  hinge->anchor = {-2, 0, 0};  // the world point (0, 5, 0)
  hinge->axis = {0, 0, 1};
  Steps(50);
  ASSERT_TRUE(hinge->connected());
  Vector3 at = bob->transform().position();
  EXPECT_NEAR(Vector3::Distance(at, {0, 5, 0}), 2, 0.02f);
  EXPECT_LT(at.y, 4);          // it swung down
  EXPECT_NEAR(at.z, 0, 1e-3);  // in the hinge's plane
}

TEST_F(RigidbodyTest, ConeTwistHoldsALimbToItsBody) {
  GameObject* torso = Ball("Torso", {0, 5, 0}, 0.3f);
  // A kinematic torso stays put under gravity, so the joint's fixed point remains at (0, 5, 0).
  torso->GetComponent<Rigidbody>()->SetKinematic(true);
  GameObject* arm = Ball("Arm", {1, 5, 0}, 0.2f);
  auto* joint = arm->AddComponent<ConeTwistJoint>();
  joint->connectedBody = torso->GetComponent<Rigidbody>();
  joint->anchor = {-1, 0, 0};
  Steps(100);
  ASSERT_TRUE(joint->connected());
  Vector3 at = arm->transform().position();
  EXPECT_NEAR(Vector3::Distance(at, {0, 5, 0}), 1, 0.05f);
  // The 45° cone about +x (soft at its edge) keeps it from hanging straight down.
  EXPECT_GT(at.y, 5 - std::sin(50 * 3.14159f / 180));

  // The ragdoll switch: the torso leaves the world and comes back; the joint is made again.
  torso->GetComponent<Rigidbody>()->SetEnabled(false);
  Steps(1);
  EXPECT_FALSE(joint->connected());
  torso->GetComponent<Rigidbody>()->SetEnabled(true);
  Steps(1);
  // Nothing is done to the joint itself here; it must reconnect once its connected body is back.
  EXPECT_TRUE(joint->connected());
}

// The bodies fall about 0.82 m in 20 steps. If the parent's movement were also passed down through
// the transform, the child would fall twice as far.
TEST_F(RigidbodyTest, ABodyBelowAnotherFallsByItsOwnMotionOnly) {
  GameObject* child = Ball("Child", {3, 10, 0});  // made first: its body steps first
  GameObject* parent = Ball("Parent", {0, 10, 0});
  child->transform().SetParent(&parent->transform());
  Steps(20);
  float fallen = 10 - parent->transform().position().y;
  EXPECT_GT(fallen, 0.5f);
  EXPECT_NEAR(10 - child->transform().position().y, fallen, 1e-4);
  EXPECT_NEAR(child->transform().position().x, 3, 1e-4);
}

TEST_F(RigidbodyTest, BoundsAreTheCollidersWorldBoxes) {
  GameObject* crate = Box("Crate", {1, 2, 3}, {2, 4, 6});
  crate->GetComponent<BoxCollider>()->center = {0, 1, 0};
  GameObject* ball = Ball("Ball", {-5, 1, 0}, 0.5f);
  Steps(1);
  Bounds box = crate->GetComponent<BoxCollider>()->bounds();
  // The box's own centre offset is added to the object's position: 2 + 1 = 3.
  EXPECT_NEAR(box.center.y, 3, 1e-4);
  // Extents are half sizes, so a depth of 6 gives 3; the tolerance leaves room for a small margin
  // around the shape.
  EXPECT_NEAR(box.extents.z, 3, 0.05f);
  Bounds sphere = ball->GetComponent<SphereCollider>()->bounds();
  EXPECT_NEAR(sphere.center.x, -5, 1e-4);
  EXPECT_NEAR(sphere.extents.x, 0.5f, 0.05f);
}

TEST_F(RigidbodyTest, AMeshOnABodyCollidesAsItsConvexHull) {
  Floor();
  auto cube = std::make_shared<TriangleMesh>();
  // The three bits of i pick the sign of x, y and z, so the eight values give the eight corners: i
  // = 5 is (0.5, -0.5, 0.5).
  for (int i = 0; i < 8; ++i)
    cube->vertices.push_back({i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f});
  cube->indices = {0, 1, 2, 1, 3, 2, 4, 6, 5, 5, 6, 7};  // two faces are enough for a hull of the corners
  GameObject* rock = GameObject::Create("Rock");
  rock->transform().localPosition = {0, 3, 0};
  {
    // Mesh and body enter the world together when the scope closes, so the collider already has a
    // body then.
    BuildScope build;
    rock->AddComponent<MeshCollider>()->mesh = cube;
    rock->AddComponent<Rigidbody>();
  }
  Steps(150);
  // Resting at half the cube's height shows that the rock collides as a solid cube on the floor.
  EXPECT_NEAR(rock->transform().position().y, 0.5f, 0.015f);
  EXPECT_TRUE(rock->GetComponent<MeshCollider>()->attachedRigidbody());
}

TEST_F(RigidbodyTest, NoStepsWhileTimeStandsStill) {
  GameObject* ball = Ball("Ball", {0, 5, 0});
  Steps(1);
  int64_t steps = Physics::stepCount();
  float y = ball->transform().position().y;
  Time::SetTimeScale(0);
  Steps(20);
  EXPECT_EQ(Physics::stepCount(), steps);
  // Exact equality is right here: with no step taken, nothing may write to the position.
  EXPECT_EQ(ball->transform().position().y, y);
  Time::SetTimeScale(1);
  Steps(1);
  // Exactly one step: the 20 frames spent at time scale 0 must not be caught up afterwards.
  EXPECT_EQ(Physics::stepCount(), steps + 1);
}

}  // namespace
}  // namespace engine::physics_test
