// Baking and queries on real geometry: a floor with a block, a strip of costly ground, hills.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "engine/navigation/nav_scene.h"
#include "engine/navigation/navmesh.h"
#include "engine/navigation/navmesh_data.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/physics/rigidbody.h"

namespace engine::test_nav {
namespace {

using NavMeshQueryTest = NavFixture;

// Every point of the path, sampled each 0.1 m, keeps clear of the block.
void ExpectClearOfBlock(const NavMeshPath& path) {
  for (size_t i = 1; i < path.corners.size(); ++i) {
    Vector3 a = path.corners[i - 1], b = path.corners[i];
    int steps = static_cast<int>(Vector3::Distance(a, b) / 0.1f) + 1;
    for (int s = 0; s <= steps; ++s) {
      Vector3 p = a + (b - a) * (static_cast<float>(s) / steps);
      ASSERT_FALSE(InBlock(p)) << "path enters the block at " << p.x << ", " << p.z;
    }
  }
}

TEST_F(NavMeshQueryTest, PathGoesAroundTheBlock) {
  BuildFloorWithBlock();
  NavMeshPath path;
  ASSERT_TRUE(NavMesh::CalculatePath({-8, 0, 0}, {8, 0, 0}, kAllAreas, path));
  EXPECT_EQ(path.status, NavMeshPathStatus::Complete);
  ASSERT_GE(path.corners.size(), 3u);  // at least one corner to turn at
  EXPECT_NEAR(path.corners.front().x, -8, 0.05f);
  EXPECT_NEAR(path.corners.back().x, 8, 0.05f);
  // Around the 8 m long block: past one of its ends, which lie 4 m off the straight line.
  EXPECT_GT(path.Length(), 16.0f + 2.0f);
  EXPECT_LT(path.Length(), 16.0f + 8.0f);
  ExpectClearOfBlock(path);

  // The block's top is ground too, but 3 m up: it cannot be reached, the path ends beside it.
  ASSERT_TRUE(NavMesh::CalculatePath({-8, 0, 0}, {0, 3, 0}, kAllAreas, path));
  EXPECT_EQ(path.status, NavMeshPathStatus::Partial);
  EXPECT_LT(path.corners.back().y, 0.5f);
  // A destination far from any navmesh has no path at all.
  EXPECT_FALSE(NavMesh::CalculatePath({-8, 0, 0}, {100, 0, 100}, kAllAreas, path));
  EXPECT_EQ(path.status, NavMeshPathStatus::Invalid);
  EXPECT_TRUE(path.corners.empty());
}

TEST_F(NavMeshQueryTest, BakesSourcesWhereTheirTransformsPutThem) {
  BuildFloorWithBlock();
  // The block moves aside before the scene starts: the straight line is free then.
  GameObject::Find("Block")->transform().localPosition = {0, 1.5f, 7};
  Frame();
  nlohmann::ordered_json fields;
  surface_->Report(fields);
  EXPECT_EQ(fields["baked"], true);
  EXPECT_EQ(fields["sourceTriangles"], 2 + 12);
  EXPECT_GT(fields["polygons"].get<int>(), 0);
  NavMeshPath path;
  ASSERT_TRUE(NavMesh::CalculatePath({-8, 0, 0}, {8, 0, 0}, kAllAreas, path));
  EXPECT_EQ(path.corners.size(), 2u);
  EXPECT_NEAR(path.Length(), 16.0f, 0.05f);
}

TEST_F(NavMeshQueryTest, SamplePositionFindsTheNearestGroundWithinReach) {
  BuildFloorWithBlock();
  NavMeshHit hit;
  ASSERT_TRUE(NavMesh::SamplePosition({-6, 1.2f, 3}, 2.0f, hit));
  EXPECT_TRUE(hit.hit);
  EXPECT_NEAR(hit.position.x, -6, 1e-3f);
  EXPECT_NEAR(hit.position.z, 3, 1e-3f);
  EXPECT_NEAR(hit.position.y, 0, 0.25f);
  EXPECT_NEAR(hit.distance, 1.2f, 0.25f);
  EXPECT_EQ(hit.mask, 1 << NavArea::kWalkable);

  EXPECT_FALSE(NavMesh::SamplePosition({-6, 1.2f, 3}, 0.5f, hit));  // out of reach
  EXPECT_FALSE(hit.hit);
  EXPECT_FALSE(NavMesh::SamplePosition({-6, NAN, 3}, 2.0f, hit));
  // Off the floor's edge the nearest ground is the edge, kept in by the agent's radius.
  ASSERT_TRUE(NavMesh::SamplePosition({12, 0, 0}, 3.0f, hit));
  EXPECT_GT(hit.position.x, kHalfFloor - 1.0f);
  EXPECT_LE(hit.position.x, kHalfFloor - 0.45f);
}

TEST_F(NavMeshQueryTest, RaycastStopsAtTheBlockAndPassesBesideIt) {
  BuildFloorWithBlock();
  NavMeshHit hit;
  ASSERT_TRUE(NavMesh::Raycast({-8, 0, 1}, {8, 0, 1}, hit));
  EXPECT_TRUE(hit.hit);
  // Stopped by the block's face at x = -2, less the agent's radius.
  EXPECT_NEAR(hit.position.x, -2.5f, 0.35f);
  EXPECT_NEAR(hit.distance, 5.5f, 0.35f);
  EXPECT_LT(hit.normal.x, -0.9f);

  EXPECT_FALSE(NavMesh::Raycast({-8, 0, 7}, {8, 0, 7}, hit));
  EXPECT_FALSE(hit.hit);
  EXPECT_NEAR(hit.position.x, 8, 1e-3f);
}

TEST_F(NavMeshQueryTest, RandomPointsStayReachableInTheCircleAndRepeatForASeed) {
  BuildFloorWithBlock();
  auto draw = [](uint64_t seed) {
    Random::InitState(seed);
    std::vector<Vector3> points;
    for (int i = 0; i < 40; ++i) {
      NavMeshHit hit;
      EXPECT_TRUE(NavMesh::RandomPointInCircle({-4, 0, 0}, 3.0f, hit));
      points.push_back(hit.position);
    }
    return points;
  };
  std::vector<Vector3> points = draw(7);
  float spread_x = 0;
  for (Vector3 p : points) {
    EXPECT_LE(std::hypot(p.x + 4, p.z), 3.0f + 1e-3f);
    NavMeshHit on;
    EXPECT_TRUE(NavMesh::SamplePosition(p, 0.05f, on)) << "not on the navmesh: " << p.x << ", " << p.z;
    EXPECT_FALSE(InBlock(p));
    spread_x = std::max(spread_x, std::abs(p.x + 4));
  }
  EXPECT_GT(spread_x, 1.0f);  // not all at the centre
  EXPECT_EQ(draw(7), points);
  EXPECT_NE(draw(8), points);

  // The block's top lies within the circle of a centre beside it, but cannot be reached from there.
  Random::InitState(3);
  for (int i = 0; i < 40; ++i) {
    NavMeshHit hit;
    ASSERT_TRUE(NavMesh::RandomPointInCircle({-2.6f, 0, 0}, 3.0f, hit));
    EXPECT_LT(hit.position.y, 0.5f);
  }
  NavMeshHit off;
  EXPECT_FALSE(NavMesh::RandomPointInCircle({100, 0, 100}, 3.0f, off));
}

// A 2 m strip of mud (area 2) crosses the floor at x = 0 except for a gap at its far end.
TEST_F(NavMeshQueryTest, AreaCostsAndMasksSteerPathsAroundCostlyGround) {
  constexpr uint8_t kMud = 2;
  NavMeshGeometry ground;
  ground.AddQuad({-10, 0, -10}, {-10, 0, 10}, {-1, 0, 10}, {-1, 0, -10});
  ground.AddQuad({1, 0, -10}, {1, 0, 10}, {10, 0, 10}, {10, 0, -10});
  ground.AddQuad({-1, 0, -10}, {-1, 0, 6}, {1, 0, 6}, {1, 0, -10}, kMud);
  ground.AddQuad({-1, 0, 6}, {-1, 0, 10}, {1, 0, 10}, {1, 0, 6});
  AddSource("Ground", ground);
  AddSurface();

  auto route = [](int mask) {
    NavMeshPath path;
    EXPECT_TRUE(NavMesh::CalculatePath({-8, 0, -5}, {8, 0, -5}, mask, path));
    return path;
  };
  EXPECT_NEAR(route(kAllAreas).Length(), 16.0f, 0.1f);  // straight through the mud at cost 1
  NavMesh::SetAreaCost(kMud, 20);
  NavMeshPath around = route(kAllAreas);
  EXPECT_EQ(around.status, NavMeshPathStatus::Complete);
  EXPECT_GT(around.Length(), 27.0f);  // by the gap at z > 6
  NavMesh::SetAreaCost(kMud, 1);
  EXPECT_GT(route(kAllAreas & ~(1 << kMud)).Length(), 27.0f);

  NavMesh::SetAreaCost(kMud, 0.5f);  // below 1 would break shortest paths: refused
  EXPECT_EQ(NavMesh::GetAreaCost(kMud), 1.0f);
  EXPECT_EQ(CountLogs(LogLevel::Error, "SetAreaCost"), 1);
}

TEST_F(NavMeshQueryTest, BadInputIsRefusedWithTheReason) {
  struct Case {
    const char* name;
    NavMeshGeometry geometry;
    NavMeshBuildSettings settings;
    const char* reason;
  };
  NavMeshGeometry good;
  good.AddQuad({0, 0, 0}, {0, 0, 5}, {5, 0, 5}, {5, 0, 0});
  NavMeshGeometry bad_index = good;
  bad_index.indices[4] = 99;
  NavMeshGeometry bad_area = good;
  bad_area.areas[0] = 40;
  NavMeshGeometry not_finite = good;
  not_finite.vertices[0].y = NAN;
  NavMeshBuildSettings steep;
  steep.agentMaxSlope = 90;
  NavMeshBuildSettings no_radius;
  no_radius.agentRadius = NAN;
  std::vector<Case> cases = {{"index", bad_index, {}, "index 99"},
                             {"area", bad_area, {}, "area 40"},
                             {"vertex", not_finite, {}, "not finite"},
                             {"slope", good, steep, "agentMaxSlope"},
                             {"radius", good, no_radius, "agentRadius"}};
  for (auto& c : cases) {
    std::string error;
    EXPECT_EQ(NavMeshData::Bake(c.geometry, c.settings, &error), nullptr) << c.name;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
  }
  // A surface whose bake fails says so and serves no navmesh.
  AddSource("Broken", bad_index);
  AddSurface();
  NavMeshHit hit;
  EXPECT_FALSE(NavMesh::SamplePosition({1, 0, 1}, 1, hit));
  EXPECT_EQ(CountLogs(LogLevel::Error, "baking failed: geometry: index 99"), 1);
}

TEST_F(NavMeshQueryTest, HillsBakeToGroundThatFollowsTheirHeight) {
  BuildHills();
  for (float x = -25; x <= 25; x += 5) {
    for (float z = -25; z <= 25; z += 5) {
      NavMeshHit hit;
      ASSERT_TRUE(NavMesh::SamplePosition({x, HillHeight(x, z) + 1, z}, 3, hit));
      // Voxels a cell high and wide: within a cell height plus the rise across a cell.
      EXPECT_NEAR(hit.position.y, HillHeight(x, z), 0.3f) << x << ", " << z;
    }
  }
  NavMeshPath path;
  ASSERT_TRUE(NavMesh::CalculatePath({-25, HillHeight(-25, -25), -25}, {25, HillHeight(25, 25), 25}, kAllAreas, path));
  EXPECT_EQ(path.status, NavMeshPathStatus::Complete);
}

}  // namespace
}  // namespace engine::test_nav

namespace engine::test_nav {
namespace {

// The scene's static colliders are baked: a box floor with a box wall across its middle, a trigger
// volume and a body that must not count.
TEST_F(NavMeshQueryTest, StaticCollidersBakeAndTriggersAndBodiesDoNot) {
  auto* floor = GameObject::Create("Floor");
  floor->transform().localPosition = {0, -0.5f, 0};
  floor->AddComponent<BoxCollider>()->size = {20, 1, 20};
  auto* wall = GameObject::Create("Wall");
  wall->transform().localPosition = {0, 1.5f, 2};
  wall->AddComponent<BoxCollider>()->size = {2, 3, 16};
  auto* trigger = GameObject::Create("Trigger");
  trigger->transform().localPosition = {6, 1.5f, 0};
  auto* volume = trigger->AddComponent<BoxCollider>();
  volume->size = {2, 3, 20};
  volume->isTrigger = true;
  auto* crate = GameObject::Create("Crate");
  crate->transform().localPosition = {-6, 1.5f, 0};
  crate->AddComponent<BoxCollider>()->size = {2, 3, 20};
  crate->AddComponent<Rigidbody>();
  AddSurface();

  NavMeshPath path;
  // Around the wall's open end: the wall stands, the trigger and the body's box do not.
  ASSERT_TRUE(NavMesh::CalculatePath({-8, 0, 0}, {8, 0, 0}, kAllAreas, path));
  EXPECT_EQ(path.status, NavMeshPathStatus::Complete);
  EXPECT_GT(path.Length(), 16.0f + 1.0f);
  for (const Vector3& corner : path.corners) EXPECT_NEAR(corner.y, 0, 0.3f);
  EXPECT_GT(surface_->sourceTriangles(), 0);
}

}  // namespace
}  // namespace engine::test_nav
