#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/scene_event.h"
#include "foundation/enums.h"

namespace engine {
class CanvasGroup;
struct Texture2D;
}  // namespace engine

namespace hunt {

// The playable content, as a level designer fills it in. Records hold data only; the controllers
// give it meaning. Numbers start at 0, flags false, references and lists empty.

struct PlayerSpawn {
  int PlayerIndex = 0;  // 0-based entry of the gameplay hunters; negative: not assigned
  engine::Ref<engine::GameObject> SpawnPoint;
};

struct ItemSpawner {
  engine::Ref<engine::GameObject> Item;
  engine::Ref<engine::GameObject> SpawnPoint;
};

struct ObjectivesInfo {
  std::string Instruction;
  engine::Ref<engine::GameObject> ObjectiveMarker;          // optional
  std::shared_ptr<engine::SceneEvent> OnObjectiveComplete;  // optional
};

struct RewardInfo {
  float MinTime = 0;  // inclusive bounds on the whole-number percentage of time left
  float MaxTime = 0;
  int RewardAmount = 0;
  bool Matches(int percentage) const { return MinTime <= percentage && percentage <= MaxTime; }
};

struct RewardData {
  CurrencyTypes RewardType = CurrencyTypes::Coins;
  std::vector<RewardInfo> RewardConditions;
};

struct LevelData {
  std::string LevelName;
  engine::Ref<engine::GameObject> LevelObject;
  std::string LevelBrief;
  PlayerSpawn PrimaryPlayer;
  bool EnableSecondaryPlayers = false;
  std::vector<PlayerSpawn> SecondaryPlayers;
  std::vector<ItemSpawner> Items;
  std::vector<ObjectivesInfo> Objectives;
  bool EnableTimer = false;
  int Minutes = 0;
  int Seconds = 0;
  bool EnableRewards = false;
  std::vector<RewardData> LevelRewards;

  int LevelTimeSeconds() const { return Seconds + 60 * Minutes; }
  // The share of the level time still left with `timeLeft` seconds on the clock, in percent: what
  // the reward brackets are matched against. Above 100 only when time was added. A level without
  // level time (0 or less) has used none of it: 100.
  float TimeLeftPercent(int timeLeft) const;
};

struct GameOverReason {
  std::shared_ptr<engine::Texture2D> Icon;
  std::string Reason;
};

struct PlayerAttributesGameplay {
  engine::Ref<engine::GameObject> PlayerObject;
  engine::Ref<engine::CanvasGroup> PlayerControls;
};

struct PlayerAttributes {
  std::string PlayerName;
  engine::Ref<engine::GameObject> PlayerObject;
  std::string PlayerInfo;
  std::vector<int> Attributes;  // 0..100, one per fill bar
  ItemPurchaseTypes PurchaseType = ItemPurchaseTypes::None;
  int VirtualItemPrice = 0;
  int LevelRequired = 0;
};

// Whether a hunter may be played: always for None and CurrencyItem; by the unlocked level for
// LevelBased; by the bought flag for the coin-bought kinds.
bool IsHunterAvailable(const PlayerAttributes& hunter, int unlockedLevel, bool unlockedFlag);

}  // namespace hunt
