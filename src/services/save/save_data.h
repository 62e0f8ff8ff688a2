#pragma once

// The player's whole progress: one record, of which one live instance exists while the game runs.
// QNT_SaveSystem writes it to and reads it from the save file.

#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/member_table.h"

namespace hunt {

// One hunter's entry in the save record.
struct PlayerData {
  bool isUnlocked = false;

  PlayerData() = default;
  explicit PlayerData(bool isUnlocked) : isUnlocked(isUnlocked) {}
  friend bool operator==(const PlayerData&, const PlayerData&) = default;
};

constexpr auto FieldsOf(std::type_identity<PlayerData>) {
  return std::tuple{engine::Field{"isUnlocked", &PlayerData::isUnlocked}};
}

class SaveData {
 public:
  // The file's members, in file order, at their initial values.
  bool Tutorial = true;
  float MusicVolume = 1.0f;
  float SFXVolume = 1.0f;
  int32_t GraphicsQuality = 2;
  bool RemoveAds = false;
  bool UnlockLevels = false;
  bool UnlockPlayers = false;
  int32_t Level = 1;  // highest unlocked level, from 1
  int32_t Coins = 0;
  float Sensitivity = 1.0f;
  bool AutoFire = true;
  std::vector<PlayerData> PlayersData;
  int32_t VarnelAdsCounter = 0;
  int32_t VarnelAdsConditionalCounter = 0;
  std::string hashOfSaveData;  // empty while unset

  SaveData() = default;
  // Starts from the initial values and sets these eleven, the members the digest covers; volumes,
  // quality and digest keep theirs.
  SaveData(bool autofire, float sensitivity, bool tutorial, bool removeAds, bool unlockLevels, bool unlockPlayers,
           int32_t level, int32_t coins, std::vector<PlayerData> playersData, int32_t varnelAdsCounter,
           int32_t varnelAdsConditionalCounter);

  // The live record, or null before the kit facade creates it and after a reset drops it. Do not
  // keep the pointer across SetInstance or ResetInstance.
  static SaveData* Instance();
  static void SetInstance(std::unique_ptr<SaveData> record);
  static void ResetInstance();

  // The copy whose text the digest covers: this record through the eleven-value constructor, so
  // the volumes, the graphics quality and the digest itself are left out.
  SaveData SaveObjectCreator() const;

  // Adds `C` (may be negative; the sum stops at the 32-bit limits) to the live record's coins and
  // saves at once. Returns whether the save was written (false, logged, without a live record).
  static bool AddCoins(int32_t C);
  // The live record's coins as display text: 999, 1K, 1.05K, 1.5M, 2B, -20 ("0", logged, without a
  // live record).
  static std::string GetCoins();
  static std::string FormatCoins(int32_t coins);

  // The record as the save file's JSON object (members in file order, floats in shortest form).
  nlohmann::ordered_json ToJson() const;
  // Replaces every member present in `object` and keeps the others. On a wrong member the digest
  // covers nothing is changed, `problem` names the member, and the result is false. A wrong member
  // it leaves out (a volume, the graphics quality) takes its initial value with a warning naming
  // it, since a player may edit those by hand.
  [[nodiscard]] bool OverlayJson(const nlohmann::ordered_json& object, std::string& problem);

  friend bool operator==(const SaveData&, const SaveData&) = default;
};

// Tags of the save file's members: those the digest covers, and those a player may edit by hand
// (the digest leaves them out), whose unreadable value falls back to the initial one.
inline constexpr uint32_t kCoveredByDigest = 1;
inline constexpr uint32_t kHandEditable = 2;

// The save file's members, in file order.
inline constexpr std::tuple kSaveFields{
    engine::Field{"Tutorial", &SaveData::Tutorial, kCoveredByDigest},
    engine::Field{"MusicVolume", &SaveData::MusicVolume, kHandEditable},
    engine::Field{"SFXVolume", &SaveData::SFXVolume, kHandEditable},
    engine::Field{"GraphicsQuality", &SaveData::GraphicsQuality, kHandEditable},
    engine::Field{"RemoveAds", &SaveData::RemoveAds, kCoveredByDigest},
    engine::Field{"UnlockLevels", &SaveData::UnlockLevels, kCoveredByDigest},
    engine::Field{"UnlockPlayers", &SaveData::UnlockPlayers, kCoveredByDigest},
    engine::Field{"Level", &SaveData::Level, kCoveredByDigest},
    engine::Field{"Coins", &SaveData::Coins, kCoveredByDigest},
    engine::Field{"Sensitivity", &SaveData::Sensitivity, kCoveredByDigest},
    engine::Field{"AutoFire", &SaveData::AutoFire, kCoveredByDigest},
    engine::Field{"PlayersData", &SaveData::PlayersData, kCoveredByDigest},
    engine::Field{"VarnelAdsCounter", &SaveData::VarnelAdsCounter, kCoveredByDigest},
    engine::Field{"VarnelAdsConditionalCounter", &SaveData::VarnelAdsConditionalCounter, kCoveredByDigest},
    engine::Field{"hashOfSaveData", &SaveData::hashOfSaveData},
};

}  // namespace hunt
