/*
 * Runs a store panel whose items are paid for with the coins in the save record. Initialize fills
 * each item's button and ties it to the item's index. A tap then checks the balance and opens a
 * confirmation dialog, and confirming it checks again, takes the coins and saves. The pending
 * item's index, identifier and currency travel in the temp fields, which the dialog's callback
 * sets again just before the purchase runs.
 */
#include "services/store/qnt_store_manager.h"

#include <fmt/format.h>

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "foundation/persistent_instance.h"
#include "foundation/qnt_settings.h"
#include "packages/native_services/alert_dialog.h"
#include "services/save/qnt_save_system.h"
#include "services/save/save_data.h"
#include "services/sound/qnt_sfx_controller.h"

namespace hunt {
namespace {

constexpr std::string_view kBulletsItem = "onehundred_bullets";

// The child of an item button that shows one of its members; logged when the button lacks it.
template <class Widget>
Widget* ItemChild(const engine::Button& button, std::string_view child) {
  // A missing child and a child without the wanted component end in the same warning and a null
  // result, so the caller skips that one part and still fills the rest.
  if (auto* part = button.transform().Find(child)) {
    if (auto* widget = part->gameObject().GetComponent<Widget>()) return widget;
  }
  engine::Debug::LogWarning(
      fmt::format("QNT_StoreManager: item button '{}' has no child \"{}\" to fill", button.gameObject().Path(), child));
  return nullptr;
}

}  // namespace

void QNT_StoreManager::Awake() { ClaimPersistentInstance(instance_, this); }

void QNT_StoreManager::Initialize() {
  ShowPanel(false);
  UpdateCoins();
  // The index becomes the item's id inside its button handler, so VirtualItems must be filled
  // before this runs and keep its order afterwards.
  for (int i = 0; i < static_cast<int>(VirtualItems.size()); ++i) FillItemButton(i);
}

void QNT_StoreManager::FillItemButton(int id) {
  const VirtualItem& item = VirtualItems[id];
  auto* button = item.ItemButton.Get();
  if (!button) {
    engine::Debug::LogWarning(fmt::format("QNT_StoreManager: item '{}' has no button; it cannot be bought", item.Name));
    return;
  }
  if (auto* name = ItemChild<engine::Text>(*button, "Name")) name->text = item.Name;
  if (auto* price = ItemChild<engine::Text>(*button, "Price")) price->text = std::to_string(item.Price);
  if (auto* icon = ItemChild<engine::Image>(*button, "Icon")) icon->sprite = item.Icon;
  // Cleared first, so that running Initialize again does not leave two handlers that would each
  // open a purchase dialog for one tap.
  button->onClick.Clear();
  // The handler holds a Ref instead of a bare this, so a tap after the store is destroyed finds
  // null and does nothing.
  engine::Ref<QNT_StoreManager> store(this);
  button->onClick.Add([store, id] {
    if (auto* target = store.Get()) target->QueuePurchaseVirtualItem(id);
  });
}

void QNT_StoreManager::OpenStore(bool StopTime) {
  UpdateCoins();
  ShowPanel(true);
  ButtonPressed();
  if (StopTime) engine::Time::SetTimeScale(QNTSettings::GetPauseTimeScale());
}

void QNT_StoreManager::CloseStore() {
  UpdateCoins();
  ShowPanel(false);
  // Set on every close, whether or not opening the store had changed the time scale.
  engine::Time::SetTimeScale(QNTSettings::GetDefaultTimeScale());
  ButtonPressed();
}

void QNT_StoreManager::QueuePurchaseVirtualItem(int id) {
  if (id < 0 || id >= static_cast<int>(VirtualItems.size())) {
    engine::Debug::LogError(fmt::format("QNT_StoreManager.QueuePurchaseVirtualItem: no item {} (the store has {})", id,
                                        VirtualItems.size()));
    return;
  }
  const VirtualItem& item = VirtualItems[id];
  // Checked before the dialog opens, so the player is not asked to confirm something they cannot
  // pay for.
  if (!CurrencyCheck(item.Price, item.Currency)) {
    ShowDismissPrompt("Cannot Purchase", fmt::format("You don't have enough {}.", EnumName(item.Currency)));
    return;
  }
  tempID = id;
  ShowItemPurchasePrompt(id, item.Name, std::to_string(item.Price), item.Identifier, item.Currency);
}

bool QNT_StoreManager::CurrencyCheck(int32_t amount, CurrencyTypes currency) const {
  const SaveData* record = SaveData::Instance();
  // Only coins can pay: another currency, or no save record, fails the check. A balance equal to
  // the price is enough, so 100 coins buy an item priced at 100.
  return currency == CurrencyTypes::Coins && record && record->Coins >= amount;
}

void QNT_StoreManager::ShowItemPurchasePrompt(int id, const std::string& itemName, const std::string& itemPrice,
                                              const std::string& identifier, CurrencyTypes currency) {
  tempIdentifer = identifier;
  tempCurrency = currency;
  // Dialogs queue behind an open one, so the button buys the item its own dialog named, whatever
  // was tapped since.
  engine::Ref<QNT_StoreManager> store(this);
  // The identifier is captured by copy, because the reference passed in need not outlive this call
  // while the dialog waits for an answer.
  auto purchase = [store, id, identifier, currency] {
    auto* target = store.Get();
    if (!target) return;
    target->tempID = id;
    target->tempIdentifer = identifier;
    target->tempCurrency = currency;
    target->PurchaseVirtualItem();
  };
  native_services::ShowAlert("Confirm your purchase",
                             fmt::format("Do you want to buy {} for {} {}?", itemName, itemPrice, EnumName(currency)),
                             {native_services::AlertAction{"Purchase", std::move(purchase)}}, "Cancel");
}

void QNT_StoreManager::PurchaseVirtualItem() {
  // An item without an identifier stops here with nothing charged, logged or shown.
  if (tempIdentifer.empty()) return;
  if (tempID < 0 || tempID >= static_cast<int>(VirtualItems.size())) {
    engine::Debug::LogError(fmt::format("QNT_StoreManager.PurchaseVirtualItem: no item {}", tempID));
    return;
  }
  const VirtualItem& item = VirtualItems[tempID];
  // The balance may have changed while the dialog was open (another confirmed purchase): check
  // again, so coins never go below zero.
  if (!CurrencyCheck(item.Price, item.Currency)) {
    ShowDismissPrompt("Cannot Purchase", fmt::format("You don't have enough {}.", EnumName(item.Currency)));
    return;
  }
  // The check above returns false without a save record, so the record exists here and holds at
  // least the price: 250 coins less a price of 100 leave 150.
  SaveData::Instance()->Coins -= item.Price;
  if (item.Identifier == kBulletsItem) engine::Debug::Log("One Hundred Bullets");
  if (auto* sound = QNT_SFXController::Instance()) sound->PlaySingleSFX(SoundType::VirtualItemPurchased);
  // Must follow the deduction, so that the reduced balance is the one saved.
  QNT_SaveSystem::SaveProgress();
  ShowDismissPrompt("Item Purchased", fmt::format("{} Added to Your Inventory !", item.Name));
  UpdateCoins();
}

void QNT_StoreManager::ShowDismissPrompt(const std::string& title, const std::string& message) {
  native_services::ShowAlert(title, message, {}, "Ok");
}

void QNT_StoreManager::UpdateCoins() {
  auto* label = Coins.Get();
  if (!label) return;
  const SaveData* record = SaveData::Instance();
  // Without a save record the label shows 0 rather than keeping an old balance.
  label->text = std::to_string(record ? record->Coins : 0);
}

void QNT_StoreManager::ButtonPressed() {
  if (auto* sound = QNT_SFXController::Instance()) sound->PlaySingleSFX(SoundType::ButtonPressed);
}

void QNT_StoreManager::ShowPanel(bool shown) {
  if (auto* panel = StorePanel.Get()) panel->SetActive(shown);
}

void QNT_StoreManager::Report(nlohmann::ordered_json& fields) const {
  fields["open"] = StorePanel && StorePanel->activeSelf();
  // Reports the label's text, which is the balance as last drawn by UpdateCoins and may differ
  // from the one in the save record.
  fields["Coins"] = Coins ? nlohmann::ordered_json(Coins->text) : nlohmann::ordered_json(nullptr);
  auto items = nlohmann::ordered_json::array();
  for (const auto& item : VirtualItems) items.push_back(item.Identifier);
  fields["VirtualItems"] = std::move(items);
  // The temp fields are not cleared when a dialog is cancelled or a purchase ends, so they name
  // the item last offered or confirmed, not necessarily one still pending.
  fields["tempID"] = tempID;
  fields["tempIdentifer"] = tempIdentifer;
  fields["tempCurrency"] = EnumName(tempCurrency);
}

}  // namespace hunt
