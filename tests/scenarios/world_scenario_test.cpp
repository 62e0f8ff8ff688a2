// The hunting world scene run headless for a minute: physics, navigation and the moving platform
// settle into the same world every time.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "scenarios/harness.h"

namespace scenario_test {
namespace {

Json WatchTheWorld() {
  Json steps = Json::array({{{"at", 0.6}, {"probe", "Deer1"}}});
  for (const char* path : {"Walker", "Crate0", "Crate11", "MovingPlatform", "Rider", "Navigation", "Enemy"}) {
    steps.push_back({{"at", 59.9}, {"probe", path}});
  }
  steps.push_back({{"at", 59.95}, {"snapshot", true}});
  return {{"seconds", 60}, {"start_scene", "WorldTest"}, {"steps", steps}};
}

const Json& Component(const RunResult& run, const std::string& path, const std::string& type) {
  const Json* probe = run.Find("probe", "path", path);
  static const Json kMissing;
  if (!probe) return kMissing;
  return (*probe)["components"][type];
}

TEST(WorldScenario, AMinuteOfTheWorldSettlesTheSameWayEveryTime) {
  TempFolder first_data, second_data;
  auto first = RunGame(first_data, WatchTheWorld(), {"--seed", "3"});
  ASSERT_EQ(first.exit_status, 0) << first.stderr_text;
  EXPECT_FALSE(first.HasLog("error", ""));

  // The navmesh was baked from the terrain, trees and rocks.
  const Json& surface = Component(first, "Navigation", "NavMeshSurface");
  EXPECT_EQ(surface["baked"], true);
  EXPECT_GT(surface["sourceTriangles"].get<int>(), 30000);

  // The walker crossed the map to its destination on the navmesh.
  const Json& walker = Component(first, "Walker", "NavMeshAgent");
  EXPECT_EQ(walker["pathStatus"], "Complete");
  EXPECT_LT(walker["remainingDistance"].get<double>(), 0.5);
  const Json& walker_at = Component(first, "Walker", "Transform")["position"];
  EXPECT_NEAR(walker_at[0].get<double>(), 0, 0.5);
  EXPECT_NEAR(walker_at[2].get<double>(), 20, 0.5);

  // The crates fell, landed and went to sleep on the ground.
  for (const char* crate : {"Crate0", "Crate11"}) {
    const Json& body = Component(first, crate, "Rigidbody");
    EXPECT_EQ(body["sleeping"], true) << crate;
    EXPECT_GT(Component(first, crate, "Transform")["position"][1].get<double>(), 0) << crate;
  }

  // The platform is on its way between its two ends.
  const Json& platform = Component(first, "MovingPlatform", "Transform")["position"];
  EXPECT_GE(platform[0].get<double>(), -40);
  EXPECT_LE(platform[0].get<double>(), -20);

  // The hunter on the platform rode it all along.
  const Json& rider = Component(first, "Rider", "ASKCharacterMotor");
  EXPECT_EQ(rider["grounded"], true);
  EXPECT_EQ(rider["activePlatform"], "MovingPlatform");
  const Json& rider_at = Component(first, "Rider", "Transform")["position"];
  EXPECT_NEAR(rider_at[0].get<double>(), platform[0].get<double>(), 1.5);
  EXPECT_NEAR(rider_at[1].get<double>(), platform[1].get<double>() + 0.25, 0.3);

  // The deer beside the hunter ran at the first look; the enemy patrols on the ground.
  const Json* deer = first.Find("probe", "path", "Deer1");
  ASSERT_NE(deer, nullptr);
  EXPECT_EQ((*deer)["components"]["Animals"]["isRunningAway"], true);
  EXPECT_EQ((*deer)["components"]["Animals"]["Player"], "Hunter");
  const Json& enemy_at = Component(first, "Enemy", "Transform")["position"];
  EXPECT_GT(std::hypot(enemy_at[0].get<double>() - 10, enemy_at[2].get<double>() - 10), 1);
  EXPECT_EQ(Component(first, "Enemy", "Enemy")["isGrounded"], true);

  // Byte for byte the same world, in another data folder.
  auto second = RunGame(second_data, WatchTheWorld(), {"--seed", "3"});
  ASSERT_EQ(second.exit_status, 0) << second.stderr_text;
  EXPECT_EQ(ReadFile(first_data.File("trace.jsonl")), ReadFile(second_data.File("trace.jsonl")));
}

}  // namespace
}  // namespace scenario_test
