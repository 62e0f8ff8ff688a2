/*
 * Checks what the physics queries (rays, sphere casts, overlaps and the static triangle export)
 * report about scenes built from the fixture's helpers. Most scenes line up boxes along +z from
 * the origin, so an expected distance is a box's centre less half its depth, and less the radius
 * for a sphere. Queries are mostly made straight after building, without a physics step. Refused
 * input and bad transforms are checked through the error lines the fixture collects.
 */
#include <cmath>
#include <limits>
#include <memory>

#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics_fixture.h"

namespace engine::physics_test {
namespace {

using QueriesTest = PhysicsFixture;

// The near box is centred at z = 5 and 2 deep, so its face is at 4. A ray cut off at 3.9 ends just
// short of it, and the box has no body to report.
TEST_F(QueriesTest, RaycastReportsTheNearestColliderWithItsHitData) {
  GameObject* near = Box("Near", {0, 0, 5}, {2, 2, 2});
  Box("Far", {0, 0, 10}, {2, 2, 2});

  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, &hit));
  EXPECT_EQ(&hit.gameObject(), near);
  EXPECT_EQ(hit.collider, near->GetComponent<BoxCollider>());
  EXPECT_NEAR(hit.distance, 4, 1e-4);
  EXPECT_NEAR(hit.point.z, 4, 1e-4);
  EXPECT_NEAR(hit.normal.z, -1, 1e-4);
  EXPECT_EQ(hit.rigidbody(), nullptr);

  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, &hit, 3.9f));
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 1, 0}, &hit));
  // A ray that starts inside a collider does not see it (a ground probe from a body's centre).
  EXPECT_FALSE(Physics::Raycast({0, 0, 5}, {0, -1, 0}, &hit, 5));
}

// Four boxes stand in a row, each hiding the ones behind it, so the first object found tells
// exactly which were skipped. With the default mask and triggers ignored, the ray passes the boxes
// at 2 and 4 and reports the enemy at 6.
TEST_F(QueriesTest, LayerMasksAndTriggersDecideWhatARayHits) {
  GameObject* trigger = Box("Trigger", {0, 0, 2}, {2, 2, 0.5f});
  trigger->GetComponent<BoxCollider>()->isTrigger = true;
  GameObject* hidden = Box("IgnoreRaycast", {0, 0, 4}, {2, 2, 0.5f});
  hidden->layer = layers::kIgnoreRaycast;
  GameObject* enemy = Box("Enemy", {0, 0, 6}, {2, 2, 0.5f});
  enemy->layer = 8;
  GameObject* wall = Box("Wall", {0, 0, 8}, {2, 2, 0.5f});
  Physics::SyncTransforms();  // the trigger flag was set after the box entered the world

  struct Case {
    uint32_t mask;
    QueryTriggerInteraction triggers;
    GameObject* expected;
  };
  const Case cases[] = {
      {layers::kDefaultRaycastLayers, QueryTriggerInteraction::Ignore, enemy},
      {layers::kDefaultRaycastLayers, QueryTriggerInteraction::Collide, trigger},
      {layers::kAll, QueryTriggerInteraction::Ignore, hidden},
      {layers::Mask(8), QueryTriggerInteraction::Ignore, enemy},
      {layers::kDefaultRaycastLayers & ~layers::Mask(8), QueryTriggerInteraction::Ignore, wall},
      {layers::Mask(9), QueryTriggerInteraction::Collide, nullptr},
  };
  for (const auto& c : cases) {
    RaycastHit hit;
    bool found = Physics::Raycast({0, 0, 0}, {0, 0, 1}, &hit, 100, c.mask, c.triggers);
    EXPECT_EQ(found ? &hit.gameObject() : nullptr, c.expected) << "mask " << c.mask;
  }

  // With triggers and layers all let in, the four hits must come back from near to far.
  auto all = Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 100, layers::kAll, QueryTriggerInteraction::Collide);
  ASSERT_EQ(all.size(), 4u);
  EXPECT_EQ(&all[0].gameObject(), trigger);
  EXPECT_EQ(&all[3].gameObject(), wall);
  EXPECT_LT(all[1].distance, all[2].distance);
}

TEST_F(QueriesTest, RaysFindTerrainMeshAndBodyColliders) {
  // A tilted plane, so interpolation between the samples adds no error: at (10, 20) the height is
  // 2 + 0.5 + 0.4 = 2.9.
  TerrainCollider* terrain = Terrain(33, 64, 10, [](float x, float z) { return 2 + 0.05f * x + 0.02f * z; });
  {
    BuildScope build;
    auto* ramp = GameObject::Create("Ramp");
    ramp->transform().localPosition = {100, 0, 0};
    auto mesh = std::make_shared<TriangleMesh>();
    mesh->vertices = {{-1, 0, -1}, {1, 0, -1}, {1, 1, 1}, {-1, 1, 1}};
    // Wound so that both triangles face up, towards the ray. They share the diagonal through the
    // middle, which is where the ray comes down, at half the ramp's height.
    mesh->indices = {0, 2, 1, 0, 3, 2};
    ramp->AddComponent<MeshCollider>()->mesh = std::shared_ptr<const TriangleMesh>(mesh);
  }
  // The terrain, the ramp and the ball stand far apart, so each ray can meet only the shape it is
  // meant for.
  GameObject* ball = Ball("Ball", {0, 30, 200});

  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({10, 50, 20}, {0, -1, 0}, &hit));
  EXPECT_EQ(hit.collider, terrain);
  EXPECT_NEAR(hit.point.y, 2 + 0.5f + 0.4f, 1e-3);
  EXPECT_NEAR(hit.point.y, terrain->SampleHeight({10, 0, 20}), 1e-3);
  EXPECT_GT(hit.normal.y, 0.99f);

  ASSERT_TRUE(Physics::Raycast({100, 5, 0}, {0, -1, 0}, &hit));
  EXPECT_EQ(hit.gameObject().name, "Ramp");
  EXPECT_NEAR(hit.point.y, 0.5f, 1e-4);

  ASSERT_TRUE(Physics::Raycast({0, 30, 190}, {0, 0, 1}, &hit));
  EXPECT_EQ(&hit.gameObject(), ball);
  EXPECT_EQ(hit.rigidbody(), ball->GetComponent<Rigidbody>());
  // The ball's centre is 10 away and its radius is 0.5.
  EXPECT_NEAR(hit.distance, 9.5f, 1e-3);
}

// The distance is how far the sphere's centre travels, while the point is where it touches: with
// radius 1 and a wall face at z = 9, the centre stops at 8.
TEST_F(QueriesTest, SphereCastTravelsUntilTheSphereTouches) {
  GameObject* wall = Box("Wall", {0, 0, 10}, {4, 4, 2});
  Box("Aside", {3, 0, 5}, {1, 1, 1});  // 2.5 off the path: a ray passes, a fat sphere touches

  RaycastHit hit;
  ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, 1, {0, 0, 1}, &hit));
  EXPECT_EQ(&hit.gameObject(), wall);
  EXPECT_NEAR(hit.distance, 8, 1e-3);
  EXPECT_NEAR(hit.point.z, 9, 1e-3);
  EXPECT_NEAR(hit.normal.z, -1, 1e-3);

  // At radius 2.6 the sphere touches the side box with its centre near z = 3.8, well before it
  // would reach the wall at 6.4.
  ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, 2.6f, {0, 0, 1}, &hit));
  EXPECT_EQ(hit.gameObject().name, "Aside");

  // A sphere that starts inside the wall and moves out does not report it.
  EXPECT_FALSE(Physics::SphereCast({0, 0, 10}, 0.5f, {0, 0, -1}, &hit, 5));
}

// The sphere spans x = 0.3 to 1.3 and so cuts into both boxes. B's face is nearer to its centre
// (0.2 against 0.3), so A coming first shows that the order is not by distance.
TEST_F(QueriesTest, OverlapSphereListsTouchingCollidersInEntryOrder) {
  Box("A", {0, 0, 0}, {1, 1, 1});
  Box("B", {1.5f, 0, 0}, {1, 1, 1});
  Box("Far", {10, 0, 0}, {1, 1, 1});
  auto found = Physics::OverlapSphere({0.8f, 0, 0}, 0.5f);
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0]->gameObject().name, "A");
  EXPECT_EQ(found[1]->gameObject().name, "B");
}

TEST_F(QueriesTest, BadCastInputHitsNothingAndSaysWhy) {
  Box("Wall", {0, 0, 5}, {2, 2, 2});
  float nan = std::numeric_limits<float>::quiet_NaN();
  // In turn: a direction without length, an origin that is not a number, a maximum distance that
  // is not a number, and a negative radius.
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}));
  EXPECT_FALSE(Physics::Raycast({nan, 0, 0}, {0, 0, 1}));
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, nullptr, nan));
  EXPECT_FALSE(Physics::SphereCast({0, 0, 0}, -1, {0, 0, 1}));
  EXPECT_TRUE(LoggedError("Physics.Raycast"));
  EXPECT_TRUE(LoggedError("Physics.SphereCast"));
  EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 3}));  // a direction need not be unit length
}

TEST_F(QueriesTest, AColliderMovedToANonFinitePlaceStaysWhereItWasAndIsLoggedOnce) {
  GameObject* wall = Box("Wall", {0, 0, 5}, {2, 2, 2});
  wall->transform().localPosition = {NAN, 0, 5};
  // Three frames see the same bad position, yet only one line may be logged.
  Steps(3);
  int logged = 0;
  for (auto& line : errors_) logged += line.find("not finite") != std::string::npos;
  EXPECT_EQ(logged, 1);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, &hit));
  EXPECT_NEAR(hit.distance, 4, 1e-4);
  // The bad x must not turn the wall into something that rays in other directions hit.
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, 0, 0}));
}

TEST_F(QueriesTest, StaticGeometryGivesTheStaticSurfacesAsTriangles) {
  Box("Crate", {2, 0.5f, 0}, {1, 1, 1});
  Ball("Ball", {0, 5, 0});
  Terrain(3, 10, 1, [](float, float) { return 0.0f; });
  TriangleSoup soup = Physics::StaticGeometry();
  // 12 of the box, 8 of the 3 × 3 terrain; the body is not static.
  EXPECT_EQ(soup.indices.size(), (12u + 8u) * 3);
  float top = -100;
  for (Vector3 v : soup.vertices) top = std::max(top, v.y);
  // The crate's top is at 1. The ball at height 5 would raise this if its body were counted as
  // static.
  EXPECT_NEAR(top, 1, 1e-5);
}

}  // namespace
}  // namespace engine::physics_test
