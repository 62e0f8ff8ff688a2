// A gameplay level's world played headless and watched by probes, as QA would: the deer wander
// over the terrain on the navmesh, the enemy patrols on the ground, the hunter stands on it, and
// a seed always gives the same walk.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "content/procedural/terrain.h"
#include "engine/core/resources.h"
#include "scenarios/harness.h"

namespace scenario_test {
namespace {

constexpr double kFirstLook = 1.0;
constexpr double kLastLook = 39.5;
const std::vector<std::string> kWatched = {"Level2/Deer1", "Level2/Deer2", "Level2/Deer3", "Level2/Enemy",
                                           "Players/Hunter1"};

Json CrowFieldsScenario() {
  Json steps = Json::array({{{"at", kFirstLook}, {"probe", "Level2/Terrain"}}});
  for (double at : {kFirstLook, kLastLook}) {
    for (const auto& path : kWatched) steps.push_back({{"at", at}, {"probe", path}});
  }
  steps.push_back({{"at", kLastLook}, {"probe", "Level2/Navigation"}});
  return WithoutServers(
      {{"seconds", 40},
       {"start_scene", "GamePlay"},
       {"facade", {{"SessionStartScene", "LevelSelection"}, {"CurrentLevel", 2}, {"CurrentGameMode", "LevelMode"}}},
       {"resources", {{"Content/GamePlay/Controller", {{"EnableBriefing", false}}}}},
       {"steps", steps}});
}

struct Position {
  double x, y, z;
};

// The ground of the shipped Level2 terrain, placed where the run's probe found it.
class Ground {
 public:
  explicit Ground(const Json& terrain_probe) {
    auto world = *engine::Resources::LoadJson("Content/GamePlay/World");
    const auto& data = world["Level2"]["Terrain"];
    hunt::content::TerrainRecipe recipe;
    recipe.seed = data["Seed"];
    recipe.resolution = data["Resolution"];
    recipe.size = {data["Size"][0], data["Size"][1], data["Size"][2]};
    recipe.hillScale = data["HillScale"];
    recipe.ridgeX = data["RidgeX"];
    recipe.ridgeWidth = data["RidgeWidth"];
    heights_ = hunt::content::MakeTerrain(recipe);
    const Json& corner = terrain_probe.at("components").at("Transform").at("position");
    corner_ = {corner[0], corner[1], corner[2]};
  }
  double At(const Position& at) const {
    return corner_.y +
           heights_->SampleHeight(static_cast<float>(at.x - corner_.x), static_cast<float>(at.z - corner_.z));
  }
  bool Covers(const Position& at) const {
    return at.x >= corner_.x && at.x <= corner_.x + heights_->size.x && at.z >= corner_.z &&
           at.z <= corner_.z + heights_->size.z;
  }

 private:
  std::shared_ptr<const engine::TerrainData> heights_;
  Position corner_{};
};

class WorldGameplay : public ::testing::Test {
 protected:
  Json ProbeAt(const std::string& path, double at) const {
    for (auto& probe : run.Events("probe")) {
      if (probe["path"] == path && std::abs(probe["t"].get<double>() - at) < 0.05) return probe;
    }
    ADD_FAILURE() << "no probe of " << path << " at " << at;
    return Json::object();
  }
  // Throws (a failure) when the probe lacks them.
  static const Json& Fields(const Json& probe, const std::string& type) { return probe.at("components").at(type); }
  Position Where(const std::string& path, double at) const {
    Json position = Fields(ProbeAt(path, at), "Transform").at("position");
    return {position[0], position[1], position[2]};
  }

  TempFolder data;
  RunResult run;
};

TEST_F(WorldGameplay, DeerWanderAndTheEnemyPatrolsOnTheGroundOfTheLevel) {
  run = RunGame(data, CrowFieldsScenario(), {"--seed", "3"});
  ASSERT_EQ(run.exit_status, 0) << run.stderr_text;
  EXPECT_FALSE(run.HasLog("error", ""));
  const Json* terrain_probe = run.Find("probe", "path", "Level2/Terrain");
  ASSERT_NE(terrain_probe, nullptr);
  ASSERT_EQ((*terrain_probe)["found"], true);
  Ground ground(*terrain_probe);

  Json navigation = ProbeAt("Level2/Navigation", kLastLook);
  const Json& surface = Fields(navigation, "NavMeshSurface");
  EXPECT_EQ(surface["baked"], true);
  EXPECT_GT(surface["polygons"].get<int>(), 0);

  for (const char* deer : {"Level2/Deer1", "Level2/Deer2", "Level2/Deer3"}) {
    SCOPED_TRACE(deer);
    Position first = Where(deer, kFirstLook), last = Where(deer, kLastLook);
    EXPECT_GT(std::hypot(last.x - first.x, last.z - first.z), 3) << "it wandered";
    for (const auto& at : {first, last}) {
      EXPECT_TRUE(ground.Covers(at));
      EXPECT_NEAR(at.y, ground.At(at), 0.6) << "on the ground";
    }
    for (double at : {kFirstLook, kLastLook}) {
      Json probe = ProbeAt(deer, at);
      EXPECT_EQ(Fields(probe, "NavMeshAgent")["isOnNavMesh"], true) << at;
      EXPECT_EQ(Fields(probe, "Animals")["AI_Pos"], "Level2/AI_Positions");
    }
  }

  Position start = Where("Level2/Enemy", kFirstLook), end = Where("Level2/Enemy", kLastLook);
  EXPECT_GT(std::hypot(end.x - start.x, end.z - start.z), 3) << "the enemy patrols";
  EXPECT_TRUE(ground.Covers(end));
  EXPECT_NEAR(end.y, ground.At(end), 0.3);
  EXPECT_EQ(Fields(ProbeAt("Level2/Enemy", kLastLook), "Enemy")["isGrounded"], true);

  // The hunter stands where the level puts it, on the ground: its body rests on the terrain within
  // the controller's skin and may settle a few millimetres on a slope.
  Position hunter = Where("Players/Hunter1", kLastLook);
  EXPECT_NEAR(hunter.x, 0, 1e-2);
  EXPECT_NEAR(hunter.z, -25, 1e-2);
  EXPECT_NEAR(hunter.y, ground.At(hunter), 1e-2);

  // The same seed walks the same world again (the saves name their own data folders, so the
  // probes are compared).
  TempFolder again_data;
  auto again = RunGame(again_data, CrowFieldsScenario(), {"--seed", "3"});
  ASSERT_EQ(again.exit_status, 0) << again.stderr_text;
  EXPECT_EQ(again.Events("probe"), run.Events("probe"));
}

}  // namespace
}  // namespace scenario_test
