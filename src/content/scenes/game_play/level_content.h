#pragma once

// The gameplay scene's designer data, under assets/Resources/Content/GamePlay/ (each file's
// members are listed where it is read):
//   Levels.json         {"Levels": [level...]}           level n is entry n-1 (below)
//   SurvivalLevel.json  one level                         (below)
//   Hunters.json        {"Hunters": [hunter...]}          hunter_content.h
//   Reasons.json        {"Reasons": [reason...]}          reason_content.h
//   Controller.json     the controller's scene settings   controller_content.h
//   World.json          {"Level1": world, ...}            a level's ground, by its root's name
//                                                         (world data: world/world_builder.h)
// A level's "Tutorial" member is described in tutorial_content.h. Scenario and test overrides are
// merged over these files by engine::Resources.

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/scenes/game_play/content_reader.h"
#include "flow/level_data.h"

namespace hunt::content {

// One level as the scene builds it: its record for the gameplay controller and, for a tutorial
// level, the tutorial's designer data (built once the interface exists).
struct LevelContent {
  LevelData record;
  std::optional<nlohmann::ordered_json> tutorial;
  std::string context;                             // where the level's data came from, for log lines
  engine::Transform* ai_positions = nullptr;       // its world's wander points; null without a world
  engine::GameObject* practice_targets = nullptr;  // its object "Level1Targets", when it has one
};

// Builds the level's objects as a new root and fills its record.
//
// Level data members: "LevelName", "ObjectName" (the root object's name, `default_root_name` when
// absent), "LevelBrief", "PrimaryPlayer" and "SecondaryPlayers" ({"PlayerIndex", "Position",
// "Rotation"}), "EnableSecondaryPlayers", "Items" ({"Item": scene object, "SpawnPoint": placement}),
// "Objectives" ({"Instruction", "Marker": scene object}), "EnableTimer", "Minutes", "Seconds",
// "EnableRewards", "LevelRewards" ({"RewardType": "Coins"|"Other", "RewardConditions":
// [{"MinMaxTime": [min, max], "RewardAmount"}]}), "Objects" (scene objects: ground, targets,
// flocks...; one named "Level1Targets" holds the practice targets, which stand on the level's
// ground like the spawn points) and "Tutorial" (kept as data). Scene objects have the form of BuildSceneObject.
//
// The root holds "PlayerSpawns" (the primary spawn point "PrimarySpawnPoint" and the secondary
// ones "SecondarySpawnPoint1"...), "Items" with "ItemSpawns", "ObjectiveMarkers" (each marker
// facing the camera) and the "Objects". The primary spawn point always exists, at the origin when the data has none.
LevelContent BuildLevel(const ContentReader& data, const std::string& default_root_name);

// Every level of "Content/GamePlay/Levels" ({"Levels": [level...]}), level n from entry n-1. An
// entry that is not an object is logged and built from defaults, so later levels keep their
// numbers. A level named in "Content/GamePlay/World" gets that world under its root, and its
// spawn points stand on its ground (their data height is the height above it).
std::vector<LevelContent> BuildLevels();

// The survival level of "Content/GamePlay/SurvivalLevel" (one level object), with its world as
// for the other levels.
LevelContent BuildSurvivalLevel();

// Logs each world of "Content/GamePlay/World" that names none of these levels' roots (a typo
// there would silently leave a level bare).
void LogWorldsWithoutLevel(const std::vector<LevelContent>& levels, const LevelContent& survival);

}  // namespace hunt::content
