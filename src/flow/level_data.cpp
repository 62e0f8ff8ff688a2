/*
 * Works out the percentage of level time left for the reward brackets, and decides from a hunter's
 * purchase type whether it may be played.
 */
#include "flow/level_data.h"

namespace hunt {

float LevelData::TimeLeftPercent(int timeLeft) const {
  int total = LevelTimeSeconds();
  if (total <= 0) return 100.0f;
  // With 90 of 120 seconds left this gives 75.
  return static_cast<float>(timeLeft) * 100.0f / static_cast<float>(total);
}

bool IsHunterAvailable(const PlayerAttributes& hunter, int unlockedLevel, bool unlockedFlag) {
  switch (hunter.PurchaseType) {
    case ItemPurchaseTypes::None:
    case ItemPurchaseTypes::CurrencyItem:
      return true;
    case ItemPurchaseTypes::LevelBased:
      return unlockedLevel >= hunter.LevelRequired;
    case ItemPurchaseTypes::VirtualItem:
    case ItemPurchaseTypes::VirtualOrCurrencyItem:
      return unlockedFlag;
  }
  return false;
}

}  // namespace hunt
