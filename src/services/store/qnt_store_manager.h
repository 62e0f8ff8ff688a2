#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/instance_registry.h"
#include "engine/core/object.h"
#include "engine/core/texture.h"
#include "foundation/enums.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace hunt {

// The kit's persistent coin store: a panel of items bought with the save record's coins. A tap on
// an item checks the balance, asks for confirmation in a native dialog, then deducts the price,
// saves, plays the purchase sound and confirms. Reached through Instance(); the panel, its widgets
// and the items are authored by content.
class QNT_StoreManager : public engine::Component {
 public:
  struct VirtualItem {
    std::string Name;  // on the item button and in the dialogs
    std::string Description;
    std::string Identifier;
    CurrencyTypes Currency = CurrencyTypes::Coins;  // only Coins can be paid
    int32_t Price = 0;
    std::shared_ptr<engine::Texture2D> Icon;
    // Has children "Name" (Text), "Price" (Text) and "Icon" (Image), filled by Initialize.
    engine::Ref<engine::Button> ItemButton;
  };

  static QNT_StoreManager* Instance() { return instance_.Get(); }

  // Authored: the items in panel order, the panel and the coin balance label.
  std::vector<VirtualItem> VirtualItems;
  engine::Ref<engine::GameObject> StorePanel;
  engine::Ref<engine::Text> Coins;

  // Hides the panel, shows the balance, fills each item's button and makes its tap queue that
  // item's purchase. Run once at start-up by the splash screen.
  void Initialize();
  // Shows the panel; `StopTime` slows play to the pause time scale while it is open.
  void OpenStore(bool StopTime);
  // Hides the panel and restores the default time scale, whatever opening did. The close button.
  void CloseStore();
  // Starts buying item `id` (an index into VirtualItems): the not-enough dialog, or the
  // confirmation dialog whose "Purchase" button buys it. An index outside the list is logged.
  void QueuePurchaseVirtualItem(int id);

  // open, Coins (the label's text), VirtualItems (identifiers), tempID, tempIdentifer, tempCurrency.
  void Report(nlohmann::ordered_json& fields) const override;

 protected:
  void Awake() override;

 private:
  void PurchaseVirtualItem();
  bool CurrencyCheck(int32_t amount, CurrencyTypes currency) const;
  void ShowItemPurchasePrompt(int id, const std::string& itemName, const std::string& itemPrice,
                              const std::string& identifier, CurrencyTypes currency);
  void ShowDismissPrompt(const std::string& title, const std::string& message);
  void UpdateCoins();
  void ButtonPressed();
  void ShowPanel(bool shown);
  void FillItemButton(int id);

  // The purchase being confirmed; kept after it ends, like the dialog it came from.
  int32_t tempID = 0;
  std::string tempIdentifer;  // empty while no purchase was ever confirmed
  CurrencyTypes tempCurrency = CurrencyTypes::Coins;

  static inline engine::RunLongRef<QNT_StoreManager> instance_{"QNT_StoreManager"};
};

}  // namespace hunt
