#include "services/save/save_data.h"

#include <cmath>
#include <limits>
#include <utility>

#include "engine/core/debug.h"
#include "engine/core/instance_registry.h"
#include "foundation/cs_format.h"
#include "foundation/json_members.h"
#include "services/save/qnt_save_system.h"

namespace hunt {
namespace {

engine::RunLongInstance<SaveData>& Slot() {
  static engine::RunLongInstance<SaveData> slot("SaveData");
  return slot;
}

// The scaled amount decides the decimals, tested in 32-bit float arithmetic like the shipped game.
std::string FormatScaled(int32_t coins, float scale, const char* suffix) {
  float amount = static_cast<float>(coins) / scale;
  float tenths = amount * 10.0f;
  int decimals = 2;
  if (std::fmod(amount, 1.0f) == 0.0f) {
    decimals = 0;
  } else if (std::fmod(tenths, 1.0f) == 0.0f) {
    decimals = 1;
  }
  return FormatFixed(amount, decimals) + suffix;
}

bool ReadPlayers(const nlohmann::ordered_json& object, std::vector<PlayerData>& players) {
  auto found = object.find("PlayersData");
  if (found == object.end()) return true;
  if (!found->is_array()) return false;
  std::vector<PlayerData> read;
  for (const auto& entry : *found) {
    if (!entry.is_object()) return false;
    PlayerData player(false);
    if (ReadMember(entry, "isUnlocked", player.isUnlocked) == MemberRead::WrongType) return false;
    read.push_back(player);
  }
  players = std::move(read);
  return true;
}

}  // namespace

SaveData::SaveData(bool autofire, float sensitivity, bool tutorial, bool removeAds, bool unlockLevels,
                   bool unlockPlayers, int32_t level, int32_t coins, std::vector<PlayerData> playersData,
                   int32_t varnelAdsCounter, int32_t varnelAdsConditionalCounter)
    : Tutorial(tutorial),
      RemoveAds(removeAds),
      UnlockLevels(unlockLevels),
      UnlockPlayers(unlockPlayers),
      Level(level),
      Coins(coins),
      Sensitivity(sensitivity),
      AutoFire(autofire),
      PlayersData(std::move(playersData)),
      VarnelAdsCounter(varnelAdsCounter),
      VarnelAdsConditionalCounter(varnelAdsConditionalCounter) {}

SaveData* SaveData::Instance() { return Slot().Get(); }

void SaveData::SetInstance(std::unique_ptr<SaveData> record) { Slot().Set(std::move(record)); }

void SaveData::ResetInstance() { Slot().Reset(); }

SaveData SaveData::SaveObjectCreator() const {
  return SaveData(AutoFire, Sensitivity, Tutorial, RemoveAds, UnlockLevels, UnlockPlayers, Level, Coins,
                  PlayersData, VarnelAdsCounter, VarnelAdsConditionalCounter);
}

bool SaveData::AddCoins(int32_t C) {
  SaveData* live = Instance();
  if (!live) {
    engine::Debug::LogError("AddCoins: there is no live save record; coins not added");
    return false;
  }
  SaveData& record = *live;
  int64_t sum = static_cast<int64_t>(record.Coins) + C;
  // Wrapping round would turn a rich player's balance negative.
  if (sum > std::numeric_limits<int32_t>::max()) sum = std::numeric_limits<int32_t>::max();
  if (sum < std::numeric_limits<int32_t>::min()) sum = std::numeric_limits<int32_t>::min();
  record.Coins = static_cast<int32_t>(sum);
  return QNT_SaveSystem::SaveProgress();
}

std::string SaveData::GetCoins() {
  if (const SaveData* live = Instance()) return FormatCoins(live->Coins);
  engine::Debug::LogError("GetCoins: there is no live save record");
  return FormatCoins(0);
}

std::string SaveData::FormatCoins(int32_t coins) {
  if (coins < 1000) return std::to_string(coins);
  if (coins < 1000000) return FormatScaled(coins, 1000.0f, "K");
  if (coins < 1000000000) return FormatScaled(coins, 1000000.0f, "M");
  return FormatScaled(coins, 1000000000.0f, "B");
}

nlohmann::ordered_json SaveData::ToJson() const {
  nlohmann::ordered_json players = nlohmann::ordered_json::array();
  for (const auto& player : PlayersData) players.push_back({{"isUnlocked", player.isUnlocked}});

  nlohmann::ordered_json object = nlohmann::ordered_json::object();
  object["Tutorial"] = Tutorial;
  object["MusicVolume"] = FloatToJson(MusicVolume);
  object["SFXVolume"] = FloatToJson(SFXVolume);
  object["GraphicsQuality"] = GraphicsQuality;
  object["RemoveAds"] = RemoveAds;
  object["UnlockLevels"] = UnlockLevels;
  object["UnlockPlayers"] = UnlockPlayers;
  object["Level"] = Level;
  object["Coins"] = Coins;
  object["Sensitivity"] = FloatToJson(Sensitivity);
  object["AutoFire"] = AutoFire;
  object["PlayersData"] = std::move(players);
  object["VarnelAdsCounter"] = VarnelAdsCounter;
  object["VarnelAdsConditionalCounter"] = VarnelAdsConditionalCounter;
  object["hashOfSaveData"] = hashOfSaveData;
  return object;
}

bool SaveData::OverlayJson(const nlohmann::ordered_json& object, std::string& problem) {
  if (!object.is_object()) {
    problem = "the text is not a JSON object";
    return false;
  }
  SaveData read = *this;
  auto member = [&](std::string_view name, auto& field) {
    if (!problem.empty()) return;
    if (ReadMember(object, name, field) == MemberRead::WrongType) {
      problem = "member \"" + std::string(name) + "\" has the wrong type";
    }
  };
  problem.clear();
  member("Tutorial", read.Tutorial);
  member("MusicVolume", read.MusicVolume);
  member("SFXVolume", read.SFXVolume);
  member("GraphicsQuality", read.GraphicsQuality);
  member("RemoveAds", read.RemoveAds);
  member("UnlockLevels", read.UnlockLevels);
  member("UnlockPlayers", read.UnlockPlayers);
  member("Level", read.Level);
  member("Coins", read.Coins);
  member("Sensitivity", read.Sensitivity);
  member("AutoFire", read.AutoFire);
  if (problem.empty() && !ReadPlayers(object, read.PlayersData)) {
    problem = "member \"PlayersData\" is not an array of {\"isUnlocked\": bool}";
  }
  member("VarnelAdsCounter", read.VarnelAdsCounter);
  member("VarnelAdsConditionalCounter", read.VarnelAdsConditionalCounter);
  member("hashOfSaveData", read.hashOfSaveData);
  if (!problem.empty()) return false;
  *this = std::move(read);
  return true;
}

}  // namespace hunt
