#pragma once

// The player's whole progress: one record, of which one live instance exists while the game runs.
// QNT_SaveSystem writes it to and reads it from the save file.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace hunt {

// One hunter's entry in the save record.
struct PlayerData {
  bool isUnlocked = false;

  explicit PlayerData(bool isUnlocked) : isUnlocked(isUnlocked) {}
  friend bool operator==(const PlayerData&, const PlayerData&) = default;
};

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
  // Starts from the initial values and sets these eleven; volumes, quality and digest keep theirs.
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
  // Replaces every member present in `object` and keeps the others. On a member of the wrong kind
  // nothing is changed, `problem` names the member, and the result is false.
  [[nodiscard]] bool OverlayJson(const nlohmann::ordered_json& object, std::string& problem);

  friend bool operator==(const SaveData&, const SaveData&) = default;
};

}  // namespace hunt
