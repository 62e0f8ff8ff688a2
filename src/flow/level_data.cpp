#include "flow/level_data.h"

namespace hunt {

bool IsHunterAvailable(const PlayerAttributes& hunter, int unlockedLevel, bool unlockedFlag) {
  switch (hunter.PurchaseType) {
    case ItemPurchaseTypes::None:
    case ItemPurchaseTypes::CurrencyItem: return true;
    case ItemPurchaseTypes::LevelBased: return unlockedLevel >= hunter.LevelRequired;
    case ItemPurchaseTypes::VirtualItem:
    case ItemPurchaseTypes::VirtualOrCurrencyItem: return unlockedFlag;
  }
  return false;
}

}  // namespace hunt
