/*
 * Turns the designers' level data into scene objects and the records that refer to them.
 * BuildLevel makes a level's root, hangs the objects, spawn points, items and markers under it,
 * and notes each in the record. BuildLevelWorld then looks up a world by the root's name, builds
 * it under the same root and lifts the recorded points onto its terrain. It finds those points
 * through the record, so it has to run after BuildLevel. The world data is loaded separately for
 * the levels, the survival level and the check for unused worlds.
 */
#include "content/scenes/game_play/level_content.h"

#include <algorithm>

#include <fmt/format.h>

#include "content/scenes/game_play/scene_objects.h"
#include "content/scenes/world/world_builder.h"
#include "engine/core/debug.h"
#include "engine/physics/terrain_collider.h"
#include "hunting/scene/look_at_camera.h"

namespace hunt::content {
namespace {

constexpr const char* kLevelsAsset = "Content/GamePlay/Levels";
constexpr const char* kSurvivalAsset = "Content/GamePlay/SurvivalLevel";
constexpr const char* kWorldAsset = "Content/GamePlay/World";
// Compared with the name each scene object ends up with, so renaming that object in the data
// leaves its targets off the ground pass.
constexpr const char* kPracticeTargets = "Level1Targets";

// A child container made on first use, so a level without items has no empty "Items" object.
class Container {
 public:
  Container(engine::Transform& parent, std::string name) : parent_(parent), name_(std::move(name)) {}
  engine::Transform& Get() {
    if (!object_) object_ = engine::GameObject::Create(name_, &parent_);
    return object_->transform();
  }

 private:
  engine::Transform& parent_;
  std::string name_;
  engine::GameObject* object_ = nullptr;
};

PlayerSpawn BuildSpawn(const ContentReader& data, engine::Transform& container, const std::string& name) {
  PlayerSpawn spawn;
  data.Read("PlayerIndex", spawn.PlayerIndex);
  auto* point = engine::GameObject::Create(name, &container);
  ApplyPlacement(data, point->transform());
  spawn.SpawnPoint = point;
  return spawn;
}

void BuildPlayerSpawns(const ContentReader& data, engine::Transform& root, LevelData& record) {
  // The controller destroys this container once a level-mode level is active.
  auto* spawns = engine::GameObject::Create("PlayerSpawns", &root);
  record.PrimaryPlayer = BuildSpawn(data.Child("PrimaryPlayer"), spawns->transform(), "PrimarySpawnPoint");
  data.Read("EnableSecondaryPlayers", record.EnableSecondaryPlayers);
  data.ForEach("SecondaryPlayers", [&](const ContentReader& secondary, int) {
    // Numbered by the spawns recorded so far rather than by data index, so the names run on
    // without gaps: the first is "SecondarySpawnPoint1".
    auto name = fmt::format("SecondarySpawnPoint{}", record.SecondaryPlayers.size() + 1);
    record.SecondaryPlayers.push_back(BuildSpawn(secondary, spawns->transform(), name));
  });
}

void BuildItems(const ContentReader& data, engine::Transform& root, LevelData& record) {
  Container items(root, "Items");
  Container spawns(root, "ItemSpawns");
  data.ForEach("Items", [&](const ContentReader& entry, int index) {
    auto item = entry.OptionalChild("Item");
    auto spawn = entry.OptionalChild("SpawnPoint");
    // Both members are checked before either object is made, so a skipped entry leaves nothing
    // half built in the scene.
    if (!item || !spawn) {
      engine::Debug::LogError(
          fmt::format("{}: an item needs an \"Item\" and a \"SpawnPoint\" object; skipped", entry.context()));
      return;
    }
    // The fallback name follows the entry's place in the data: the third entry is "Item3" even if
    // the second was skipped.
    auto* object = BuildSceneObject(*item, &items.Get(), fmt::format("Item{}", index + 1));
    // Named after the finished object, so an item called "Item3" gets "Item3SpawnPoint".
    auto* point = engine::GameObject::Create(object->name + "SpawnPoint", &spawns.Get());
    ApplyPlacement(*spawn, point->transform());
    record.Items.push_back({object, point});
  });
}

void BuildObjectives(const ContentReader& data, engine::Transform& root, LevelData& record) {
  Container markers(root, "ObjectiveMarkers");
  data.ForEach("Objectives", [&](const ContentReader& entry, int) {
    ObjectivesInfo objective;
    entry.Read("Instruction", objective.Instruction);
    if (auto marker = entry.OptionalChild("Marker")) {
      // The objective is not in the record yet, hence the + 1. Objectives without a marker count
      // too, so the third objective's marker is "ObjectiveMarker3" even when the first two have
      // none.
      auto name = fmt::format("ObjectiveMarker{}", record.Objectives.size() + 1);
      objective.ObjectiveMarker = BuildSceneObject(*marker, &markers.Get(), name);
      // A marker is a sign: it keeps facing the hunter's view.
      objective.ObjectiveMarker->AddComponent<LookAtCamera>();
    }
    // Added with or without a marker, so the instructions stay complete and in data order.
    record.Objectives.push_back(std::move(objective));
  });
}

// Gives nothing when the time range can't be read, since a bracket without one has nothing to
// match. The caller then drops this bracket alone and keeps the reward's others.
std::optional<RewardInfo> ReadBracket(const ContentReader& data) {
  RewardInfo bracket;
  if (!data.ReadPair("MinMaxTime", bracket.MinTime, bracket.MaxTime)) {
    engine::Debug::LogError(fmt::format("{}: a bracket needs \"MinMaxTime\" [min, max]; skipped", data.context()));
    return std::nullopt;
  }
  data.Read("RewardAmount", bracket.RewardAmount);
  return bracket;
}

void ReadRewards(const ContentReader& data, LevelData& record) {
  data.Read("EnableRewards", record.EnableRewards);
  data.ForEach("LevelRewards", [&](const ContentReader& entry, int) {
    RewardData reward;
    // A wrong currency would pay the amount into the wrong balance.
    if (entry.ReadQuietly("RewardType", reward.RewardType) == MemberRead::WrongType) {
      // Only a value that is present but unusable ends here; any other read result goes on with
      // what RewardType then holds.
      engine::Debug::LogError(
          fmt::format("{}: member \"RewardType\" is not \"Coins\" or \"Other\"; reward skipped", entry.context()));
      return;
    }
    entry.ForEach("RewardConditions", [&](const ContentReader& condition, int) {
      if (auto bracket = ReadBracket(condition)) reward.RewardConditions.push_back(*bracket);
    });
    record.LevelRewards.push_back(std::move(reward));
  });
  // The brackets are matched against the share of level time left; without a level time that
  // share is fixed, which a designer likely did not mean.
  if (record.EnableRewards && record.LevelTimeSeconds() <= 0) {
    engine::Debug::LogWarning(fmt::format("{}: rewards with no level time pay as if {} % of the time were left",
                                          data.context(), record.TimeLeftPercent(0)));
  }
}

// A marker's data height is read as its height above the ground under it.
void StandOnGround(const engine::TerrainCollider& terrain, const engine::Ref<engine::GameObject>& marker) {
  auto* object = marker.Get();
  if (!object) return;
  engine::Vector3 at = object->transform().position();
  // Off the terrain there is no ground to add to, so the data height stays as it is.
  if (!OnTerrain(terrain, at.x, at.z)) {
    engine::Debug::LogWarning(
        fmt::format("'{}' at [{}, {}] is off the level's terrain; left where it is", object->Path(), at.x, at.z));
    return;
  }
  // Not repeatable: a marker at height 1.5 over ground at 12 moves to 13.5, and a second call
  // would take 13.5 as the height above ground and put it at 25.5. Run it once per marker.
  object->transform().SetPosition(OnGround(terrain, at.x, at.z, at.y));
}

// The level's ground and what lives on it, from the world data member named after the level's
// root; a level without one keeps its plain objects only. Hunters and items then spawn on the
// ground.
void BuildLevelWorld(const ContentReader& worlds, LevelContent& level) {
  LevelData& record = level.record;
  auto* root = record.LevelObject.Get();
  if (!root) return;
  auto data = worlds.OptionalChild(root->name);
  if (!data) return;
  BuiltWorld world = BuildWorld(*data, &root->transform());
  // Without terrain the level keeps its points at their data heights, and ai_positions stays null
  // even though a world was built.
  if (!world.terrain) return;
  level.ai_positions = world.ai_positions;
  StandOnGround(*world.terrain, record.PrimaryPlayer.SpawnPoint);
  for (const auto& spawn : record.SecondaryPlayers) StandOnGround(*world.terrain, spawn.SpawnPoint);
  for (const auto& item : record.Items) StandOnGround(*world.terrain, item.SpawnPoint);
  if (engine::GameObject* targets = level.practice_targets) {
    // Each direct child is placed by its own x and z, so targets spread over a slope each meet the
    // ground under them. Moving the container instead would shift them all by one height.
    for (int i = 0; i < targets->transform().childCount(); ++i) {
      StandOnGround(*world.terrain, &targets->transform().GetChild(i)->gameObject());
    }
  }
}

struct WorldData {
  // Has to stay above `reader`: members are initialised in the order they are declared, and the
  // reader is constructed from this value.
  nlohmann::ordered_json json = LoadContentAsset(kWorldAsset);
  ContentReader reader{json, kWorldAsset};
};

}  // namespace

LevelContent BuildLevel(const ContentReader& data, const std::string& default_root_name) {
  LevelContent level;
  level.context = data.context();
  LevelData& record = level.record;
  data.Read("LevelName", record.LevelName);
  data.Read("LevelBrief", record.LevelBrief);

  auto* root = engine::GameObject::Create(ReadObjectName(data, "ObjectName", default_root_name));
  record.LevelObject = root;
  data.ForEach("Objects", [&](const ContentReader& object, int index) {
    auto* built = BuildSceneObject(object, &root->transform(), fmt::format("Object{}", index + 1));
    // If several objects carry this name, the last one in the data is kept.
    if (built->name == kPracticeTargets) level.practice_targets = built;
  });
  BuildPlayerSpawns(data, root->transform(), record);
  BuildItems(data, root->transform(), record);
  BuildObjectives(data, root->transform(), record);

  data.Read("EnableTimer", record.EnableTimer);
  data.Read("Minutes", record.Minutes);
  data.Read("Seconds", record.Seconds);
  // Comes after the timer members because the check at its end asks the record for its level time;
  // read earlier, it would judge the defaults.
  ReadRewards(data, record);

  // Stored as a JSON value of its own, so it outlives the asset, which is a local variable in the
  // functions that call this one.
  if (auto tutorial = data.OptionalChild("Tutorial")) level.tutorial = tutorial->raw();
  return level;
}

std::vector<LevelContent> BuildLevels() {
  auto asset = LoadContentAsset(kLevelsAsset);
  ContentReader levels(asset, kLevelsAsset);
  std::vector<LevelContent> built;
  WorldData worlds;
  levels.ForEach(
      "Levels",
      [&](const ContentReader& level, int index) {
        built.push_back(BuildLevel(level, fmt::format("Level{}", index + 1)));
        // Uses the element just added, straight away: the next push_back may move the vector's
        // storage and end any reference into it.
        BuildLevelWorld(worlds.reader, built.back());
      },
      ContentReader::BadElements::KeepAsEmpty);
  return built;
}

void LogWorldsWithoutLevel(const std::vector<LevelContent>& levels, const LevelContent& survival) {
  WorldData worlds;
  // Keys mean level names only in a JSON object; in any other form there is nothing to compare.
  if (!worlds.json.is_object()) return;
  auto is_level = [&](const std::string& name) {
    auto named = [&](const LevelContent& level) {
      return level.record.LevelObject && level.record.LevelObject->name == name;
    };
    return named(survival) || std::any_of(levels.begin(), levels.end(), named);
  };
  for (const auto& [name, world] : worlds.json.items()) {
    if (!is_level(name)) {
      engine::Debug::LogWarning(
          fmt::format("{}: no level has the root \"{}\"; its world is not built", kWorldAsset, name));
    }
  }
}

LevelContent BuildSurvivalLevel() {
  auto asset = LoadContentAsset(kSurvivalAsset);
  // The default root name doubles as the world key, so without an "ObjectName" the survival level
  // takes the world stored as "SurvivalLevel".
  LevelContent level = BuildLevel(ContentReader(asset, kSurvivalAsset), "SurvivalLevel");
  WorldData worlds;
  BuildLevelWorld(worlds.reader, level);
  return level;
}

}  // namespace hunt::content
