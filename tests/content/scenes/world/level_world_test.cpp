// The hunting ground under each gameplay level, built from Content/GamePlay/World: what the
// shipped data gives every level, and what a bad element costs (a log line and that element).

#include <cmath>
#include <limits>
#include <string>

#include "content/scenes/game_play/fixture.h"
#include "engine/core/resources.h"
#include "engine/navigation/navmesh_agent.h"
#include "engine/navigation/navmesh_surface.h"
#include "engine/physics/terrain_collider.h"
#include "hunting/animals/animals.h"
#include "hunting/enemy/enemy.h"
#include "hunting/moving_platform.h"
#include "hunting/the_game_manager.h"

namespace hunt {
namespace {

class LevelWorldTest : public GamePlayFixture {
 protected:
  static nlohmann::ordered_json ShippedWorld(const std::string& level) {
    return (*engine::Resources::LoadJson("Content/GamePlay/World"))[level];
  }
  static size_t Count(const nlohmann::ordered_json& world, const char* member) {
    return world.contains(member) ? world[member].size() : 0;
  }
  // Children of `parent` whose names are `prefix` and a number.
  static int Numbered(const engine::GameObject& parent, const std::string& prefix) {
    int count = 0;
    for (int i = 0; i < parent.transform().childCount(); ++i) {
      const std::string& name = parent.transform().GetChild(i)->gameObject().name;
      count += name.rfind(prefix, 0) == 0 && name.size() > prefix.size() && std::isdigit(name[prefix.size()]);
    }
    return count;
  }
  static float GroundUnder(const std::string& level, engine::Vector3 at) {
    return At(level + "/Terrain")->GetComponent<engine::TerrainCollider>()->SampleHeight(at);
  }
};

TEST_F(LevelWorldTest, EveryShippedLevelStandsOnItsOwnWorld) {
  struct Case {
    int level;
    GameMode mode;
    const char* root;
  };
  const Case cases[] = {{1, GameMode::LevelMode, "Level1"},
                        {2, GameMode::LevelMode, "Level2"},
                        {3, GameMode::LevelMode, "Level3"},
                        {1, GameMode::SurvivalMode, "SurvivalLevel"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.root);
    ResetRun();
    content::RegisterContent();
    logs.clear();
    ASSERT_NE(Open(c.level, c.mode), nullptr);
    Frame();
    std::string root = c.root;
    auto world = ShippedWorld(root);
    for (const auto& line : logs) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;

    // Its terrain, with the level's origin on the ground.
    ASSERT_NE(At(root + "/Terrain"), nullptr);
    EXPECT_NEAR(GroundUnder(root, {0, 0, 0}), 0, 1e-3);
    // The navmesh was baked from it.
    auto* surface = engine::NavMeshSurface::active();
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(PathOf(surface), root + "/Navigation");
    ASSERT_NE(surface->navMeshData(), nullptr);
    EXPECT_GT(surface->navMeshData()->polygonCount(), 0);

    // The scene's one director knows the level's wander points, the data's, on the ground.
    auto* director = TheGameManager::Instance();
    ASSERT_NE(director, nullptr);
    auto* points = At(root + "/AI_Positions");
    ASSERT_NE(points, nullptr);
    EXPECT_EQ(director->AI_PositionsFor(*At(root)), &points->transform());
    ASSERT_TRUE(director->AI_Positions);
    EXPECT_EQ(PathOf(&director->AI_Positions->gameObject()), root + "/AI_Positions");
    ASSERT_EQ(static_cast<size_t>(director->AI_Positions->childCount()), Count(world, "Waypoints"));
    for (int i = 0; i < director->AI_Positions->childCount(); ++i) {
      auto at = director->AI_Positions->GetChild(i)->position();
      EXPECT_EQ(at.x, world["Waypoints"][static_cast<size_t>(i)][0].get<float>());
      EXPECT_NEAR(at.y, GroundUnder(root, at), 1e-4);
    }

    // Deer and the enemy where the data has them; trees and rocks out of the play area.
    auto* level = At(root);
    EXPECT_EQ(static_cast<size_t>(Numbered(*level, "Deer")), Count(world, "Deer"));
    EXPECT_EQ(At(root + "/Enemy") != nullptr, world.contains("Enemy"));
    EXPECT_EQ(At(root + "/MovingPlatform") != nullptr, world.contains("Platform"));
    if (auto* platform = At(root + "/MovingPlatform")) {
      auto* mover = platform->GetComponent<MovingPlatform>();
      for (auto end : {mover->PointA, mover->PointB})
        EXPECT_GT(end.y - 0.25f, GroundUnder(root, end)) << "clear of the ground";
    }
    EXPECT_GT(Numbered(*level, "Tree"), 0);
    float clearing = world["Clearing"].get<float>();
    for (int i = 0; i < level->transform().childCount(); ++i) {
      auto& child = level->transform().GetChild(i)->gameObject();
      if (child.name.rfind("Tree", 0) != 0 && child.name.rfind("Rock", 0) != 0) continue;
      auto at = child.transform().position();
      EXPECT_GE(std::hypot(at.x, at.z), clearing) << child.name;
    }
  }
}

TEST_F(LevelWorldTest, ItemsSpawnOnTheGround) {
  ASSERT_NE(Open(1), nullptr);
  auto* box = At("Level1/Items/AmmoBox");
  ASSERT_NE(box, nullptr);
  auto at = box->transform().position();
  EXPECT_FLOAT_EQ(at.x, 2);
  EXPECT_FLOAT_EQ(at.y, GroundUnder("Level1", at));
}

TEST_F(LevelWorldTest, BadElementsAreLoggedAndLeftOutAndTheLevelStillLoads) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  auto level2 = nlohmann::ordered_json::parse(R"({
    "Terrain": {"Resolution": 100000},
    "Trees": 100000,
    "Platform": {"PointA": [0, "a", 0]},
    "Deer": [[20, 15], [1e9, 0], "x", [35, 35]],
    "Enemy": {"PatolDistance": -5, "Start": [9999, 0]}
  })");
  // One more than the cap: the last is dropped.
  level2["Waypoints"] = {{20, 15}, {nan, 3}, {30, 40}};
  while (level2["Waypoints"].size() < 101) level2["Waypoints"].push_back({25, 25});
  level2["Enemy"]["Speed"] = nan;
  // A world for a level that is not there, as a misspelt root name would give.
  engine::Resources::SetOverride("Content/GamePlay/World", {{"Level2", level2}, {"Levle3", level2}});
  ASSERT_NE(Open(2), nullptr);

  const char* context = "Content/GamePlay/World: Level2";
  const std::string expected[] = {
      std::string(context) + ".Terrain: member \"Resolution\" is not from 2 to 513",
      std::string(context) + ": member \"Trees\" (100000) is not from 0 to 500; using 500",
      std::string(context) + ".Platform: member \"PointA\" is not an array of 3 numbers",
      std::string(context) + ".Deer[1]: [1000000000, 0] is off the terrain; left out",
      std::string(context) + ".Deer[2]: not a point [x, z] of two numbers; left out",
      std::string(context) + ".Waypoints[1]: not a point [x, z] of two numbers; left out",
      std::string(context) + ": member \"Waypoints\" has 101 points; only the first 100 are used",
      std::string(context) + ".Enemy: member \"Speed\" is not a number",
      std::string(context) + ".Enemy: member \"PatolDistance\" is not from 1 to",
      std::string(context) + ".Enemy.Start: [9999, 0] is off the terrain; left out",
      "Content/GamePlay/World: no level has the root \"Levle3\"; its world is not built",
  };
  for (const auto& text : expected) EXPECT_TRUE(Logged(engine::LogLevel::Warning, text)) << text;

  // The rest of the world is there: the default resolution, capped trees, the good deer renumbered,
  // the enemy with its defaults.
  auto* terrain = At("Level2/Terrain")->GetComponent<engine::TerrainCollider>();
  EXPECT_EQ(terrain->terrainData->resolutionX, 129);
  // 500 drawn, less those in the clearing.
  int trees = Numbered(*At("Level2"), "Tree");
  EXPECT_GT(trees, 400);
  EXPECT_LE(trees, 500);
  EXPECT_NE(At("Level2/Tree500"), nullptr);
  EXPECT_EQ(At("Level2/Tree501"), nullptr);
  EXPECT_NE(At("Level2/Deer2"), nullptr);
  EXPECT_EQ(At("Level2/Deer3"), nullptr);
  EXPECT_EQ(At("Level2/AI_Positions")->transform().childCount(), 99);
  auto* enemy = At("Level2/Enemy")->GetComponent<Enemy>();
  EXPECT_EQ(enemy->Speed, 3);
  EXPECT_EQ(enemy->PatolDistance, 0.9f * 150);

  // And it plays: the deer walk their waypoints on the navmesh.
  RunFor(3);
  auto* deer = At("Level2/Deer2")->GetComponent<engine::NavMeshAgent>();
  EXPECT_TRUE(deer->isOnNavMesh());
  EXPECT_TRUE(deer->hasPath());
}

}  // namespace
}  // namespace hunt
