// Agents walking real navmeshes on the frame loop's game time.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/navigation/nav_scene.h"
#include "engine/navigation/navmesh.h"

namespace engine::test_nav {
namespace {

// Sends its agent across the floor when the scene starts.
class Walker : public Component {
 protected:
  void Start() override { GetComponent<NavMeshAgent>()->SetDestination({8, 0, 1}); }
};

class NavMeshAgentTest : public NavFixture {
 protected:
  // Frames until the agent has arrived (or `seconds` of game time), checking every position.
  template <class Check>
  void WalkFor(double seconds, Check check) {
    double end = Time::timeAsDouble() + seconds;
    for (int i = 0; i < 100000 && Time::timeAsDouble() < end; ++i) {
      Frame();
      check(agent_->transform().position());
    }
  }
  void WalkFor(double seconds) {
    WalkFor(seconds, [](Vector3) {});
  }

  NavMeshAgent* agent_ = nullptr;
};

TEST_F(NavMeshAgentTest, WalksAroundTheBlockToItsDestinationAndStops) {
  BuildFloorWithBlock();
  agent_ = AddAgent({-8, 0, 1});
  Frame();
  ASSERT_TRUE(agent_->SetDestination({8, 0, 1}));
  EXPECT_TRUE(agent_->hasPath());
  EXPECT_FALSE(agent_->pathPending());
  EXPECT_EQ(agent_->pathStatus(), NavMeshPathStatus::Complete);
  float planned = agent_->remainingDistance();
  std::vector<Vector3> corners = agent_->pathCorners();
  ASSERT_GE(corners.size(), 3u);
  Vector3 last_leg = corners.back() - corners[corners.size() - 2];
  EXPECT_GT(planned, 18.0f);  // around the block, not through it

  float top_speed = 0;
  WalkFor(1.0, [](Vector3) {});
  EXPECT_LT(agent_->remainingDistance(), planned - 2.0f);  // falls as it walks
  WalkFor(10.0, [&](Vector3 p) {
    EXPECT_FALSE(InBlock(p)) << p.x << ", " << p.z;
    top_speed = std::max(top_speed, agent_->velocity().Magnitude());
  });
  Vector3 at = agent_->transform().position();
  EXPECT_NEAR(at.x, 8, 0.05f);
  EXPECT_NEAR(at.z, 1, 0.05f);
  EXPECT_NEAR(at.y, 0, 0.25f);
  EXPECT_NEAR(agent_->remainingDistance(), 0, 0.05f);
  EXPECT_NEAR(agent_->velocity().Magnitude(), 0, 1e-4f);
  EXPECT_LE(top_speed, agent_->speed + 0.01f);
  EXPECT_GT(top_speed, agent_->speed - 0.1f);
  // It faces the way its last leg went.
  float yaw = agent_->transform().rotation().EulerAngles().y;
  float leg_yaw = std::atan2(last_leg.x, last_leg.z) * 180.0f / 3.14159265f;
  EXPECT_NEAR(std::remainder(yaw - leg_yaw, 360.0f), 0, 3.0f);
}

TEST_F(NavMeshAgentTest, TheSceneIsBakedWhenItLoadsWhateverTheOrderOfItsObjects) {
  SceneManager::Register("Meadow", [this] {
    agent_ = AddAgent({-8, 0, 1});  // created, and started, before the ground it walks on
    agent_->gameObject().AddComponent<Walker>();
    BuildFloorWithBlock();
  });
  SceneManager::LoadSceneNow("Meadow");
  Frame();
  ASSERT_TRUE(agent_->hasPath());
  EXPECT_EQ(agent_->pathStatus(), NavMeshPathStatus::Complete);
  EXPECT_GT(agent_->remainingDistance(), 18.0f);  // the block is in the navmesh
  EXPECT_EQ(surface_->generation(), 1);
}

TEST_F(NavMeshAgentTest, StoppingDistanceAndIsStoppedHoldTheAgent) {
  BuildFloorWithBlock();
  agent_ = AddAgent({-8, 0, 7});
  agent_->stoppingDistance = 2;
  Frame();
  ASSERT_TRUE(agent_->SetDestination({8, 0, 7}));
  WalkFor(1.0);
  agent_->isStopped = true;
  WalkFor(1.0);  // brakes within speed² / (2 × acceleration) < 1 m
  Vector3 held = agent_->transform().position();
  WalkFor(2.0, [&](Vector3 p) { EXPECT_EQ(p, held); });
  EXPECT_EQ(agent_->velocity(), Vector3::zero());
  EXPECT_TRUE(agent_->hasPath());
  EXPECT_GT(agent_->remainingDistance(), 5.0f);

  agent_->isStopped = false;
  WalkFor(8.0);
  EXPECT_NEAR(agent_->transform().position().x, 6, 0.05f);  // two metres short of the destination
  EXPECT_NEAR(agent_->remainingDistance(), 2, 0.05f);

  // Nothing moves on game time while the time scale is 0.
  ASSERT_TRUE(agent_->SetDestination({-8, 0, 7}));
  Time::SetTimeScale(0);
  held = agent_->transform().position();
  for (int i = 0; i < 60; ++i) Frame();
  EXPECT_EQ(agent_->transform().position(), held);
  Time::SetTimeScale(1);
  WalkFor(1.0);
  EXPECT_LT(agent_->transform().position().x, held.x - 1);
}

TEST_F(NavMeshAgentTest, AnUnreachableDestinationEndsBesideIt) {
  BuildFloorWithBlock();
  agent_ = AddAgent({-8, 0, 0});
  Frame();
  // The block's top is navmesh, 3 m above the floor.
  ASSERT_TRUE(agent_->SetDestination({0, 3, 0}));
  EXPECT_EQ(agent_->pathStatus(), NavMeshPathStatus::Partial);
  WalkFor(8.0);
  Vector3 at = agent_->transform().position();
  EXPECT_NEAR(at.y, 0, 0.25f);
  EXPECT_TRUE(InBlock(at, 1.0f) && !InBlock(at)) << at.x << ", " << at.z;  // at the block's face
  EXPECT_NEAR(agent_->remainingDistance(), 0, 0.05f);

  // No navmesh near the destination at all: refused, the old path kept.
  EXPECT_FALSE(agent_->SetDestination({100, 0, 100}));
  EXPECT_EQ(CountLogs(LogLevel::Warning, "no navmesh near the destination (100, 0, 100)"), 1);
  EXPECT_EQ(agent_->pathStatus(), NavMeshPathStatus::Partial);
}

TEST_F(NavMeshAgentTest, FollowsTheHeightOfTheHills) {
  BuildHills();
  agent_ = AddAgent({-25, HillHeight(-25, -20), -20});
  agent_->baseOffset = 0.5f;
  agent_->speed = 6;
  Frame();
  ASSERT_TRUE(agent_->SetDestination({25, 0, 20}));  // a destination given at sea level snaps up
  float low = 1e9f, high = -1e9f;
  WalkFor(20.0, [&](Vector3 p) {
    EXPECT_NEAR(p.y - 0.5f, HillHeight(p.x, p.z), 0.3f) << p.x << ", " << p.z;
    low = std::min(low, p.y);
    high = std::max(high, p.y);
  });
  EXPECT_GT(high - low, 3.0f);  // it went over hills and through valleys
  EXPECT_NEAR(agent_->transform().position().x, 25, 0.1f);
  EXPECT_NEAR(agent_->transform().position().z, 20, 0.1f);
}

TEST_F(NavMeshAgentTest, WarpsAndTakesMovedTransformsAsWarps) {
  BuildFloorWithBlock();
  agent_ = AddAgent({-8, 2, -8});
  Frame();
  EXPECT_TRUE(agent_->isOnNavMesh());
  EXPECT_NEAR(agent_->transform().position().y, 0, 0.25f);  // snapped down onto the floor

  ASSERT_TRUE(agent_->SetDestination({8, 0, -8}));
  WalkFor(0.5);
  ASSERT_TRUE(agent_->Warp({-6, 0, 8}));
  EXPECT_FALSE(agent_->hasPath());
  EXPECT_NEAR(agent_->transform().position().x, -6, 1e-3f);
  EXPECT_FALSE(agent_->Warp({50, 0, 50}));
  EXPECT_NEAR(agent_->transform().position().x, -6, 1e-3f);

  // Moved by other code while walking: it walks on from the new place.
  ASSERT_TRUE(agent_->SetDestination({6, 0, 8}));
  WalkFor(0.5);
  agent_->transform().localPosition = {-6, 0, 6};
  WalkFor(8.0);
  EXPECT_NEAR(agent_->transform().position().x, 6, 0.05f);
  EXPECT_NEAR(agent_->transform().position().z, 8, 0.05f);
}

TEST_F(NavMeshAgentTest, WaitsForTheNavmeshAndMovesOntoANewBake) {
  // The agent exists and is sent off before any navmesh does.
  agent_ = AddAgent({-8, 0, 7});
  ASSERT_TRUE(agent_->SetDestination({8, 0, 7}));
  EXPECT_TRUE(agent_->pathPending());
  EXPECT_EQ(agent_->remainingDistance(), std::numeric_limits<float>::infinity());
  Frame();
  EXPECT_FALSE(agent_->isOnNavMesh());

  BuildFloorWithBlock();
  Frame();
  EXPECT_TRUE(agent_->isOnNavMesh());
  EXPECT_FALSE(agent_->pathPending());
  EXPECT_TRUE(agent_->hasPath());
  WalkFor(1.0);

  // A bake without the block: the agent stays where it is and plans again.
  float x = agent_->transform().position().x;
  GameObject::Find("Block")->SetActive(false);
  ASSERT_TRUE(surface_->Bake());
  Frame();
  EXPECT_NEAR(agent_->transform().position().x, x, 0.2f);
  EXPECT_TRUE(agent_->hasPath());
  WalkFor(8.0);
  EXPECT_NEAR(agent_->transform().position().x, 8, 0.05f);

  nlohmann::ordered_json fields;
  agent_->Report(fields);
  EXPECT_EQ(fields["destination"][0].get<float>(), 8.0f);
  EXPECT_NEAR(fields["remainingDistance"].get<float>(), 0, 0.05f);
  EXPECT_EQ(fields["isStopped"], false);
  EXPECT_EQ(fields["speed"], 3.5f);
  EXPECT_EQ(fields["hasPath"], true);
  EXPECT_EQ(fields["pathStatus"], "Complete");
  EXPECT_EQ(fields["isOnNavMesh"], true);
}

}  // namespace
}  // namespace engine::test_nav
