/*
 * Builds the store canvas once a run, with the QNT_StoreManager component on its root, and hands
 * that component the widgets it works with. The items are read from the content asset, each gets a
 * row with a button, and the finished list is then moved into the component. The rows' texts start
 * empty and the panel ends hidden, so nothing is on show until the component fills and opens it.
 */
#include "content/panels/store_panel.h"

#include <utility>

#include "content/panels/panel_backdrop.h"
#include "content/panels/store_items.h"
#include "content/procedural/ui_icons.h"
#include "content/scenes/game_play/content_reader.h"
#include "content/scenes/game_play/widget_helpers.h"
#include "content/ui_factory.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "services/store/qnt_store_manager.h"

namespace hunt::content {
namespace {

constexpr const char* kItemsAsset = "Content/Store/Items";
constexpr int kStoreSortingOrder = 60;  // over the scenes and the settings panel
// Used for the row's height, its offset and the list's total height, so the three stay in step.
constexpr float kItemHeight = 110;

// One row of the store: the item's holder and its button, the children of which Initialize fills.
engine::Button* BuildItemRow(engine::Transform& items, const std::string& identifier, int row) {
  // Anchored to the list's top edge and moved down to the row's middle: row 0 lies at -55, row 1
  // at -165.
  auto* holder = MakeRect(identifier, &items, {0.5f, 1}, {900, kItemHeight}, {0, -kItemHeight * (row + 0.5f)});
  auto* object = MakeStretched("QueuePurchaseVirtualItem", &holder->transform());
  AddPanel(object, engine::palette::kSurfaceRaised);
  auto* button = object->AddComponent<engine::Button>();
  button->colors.highlightedColor = {1.15f, 1.15f, 1.15f, 1};
  auto& area = object->transform();
  AddImage(MakeRect("Icon", &area, {0.08f, 0.5f}, {80, 80}), engine::Color::white())->preserveAspect = true;
  MakeLabel("Name", &area, "", 34, {0.45f, 0.5f}, {520, 80});
  MakeLabel("Price", &area, "", 34, {0.85f, 0.5f}, {200, 80})->GetComponent<engine::Text>()->color =
      engine::palette::kGold;
  return button;
}

}  // namespace

void BuildStorePanel() {
  if (QNT_StoreManager::Instance()) return;  // built once a run
  auto* root = MakeCanvas("StoreManager", kStoreSortingOrder);
  engine::Ref<QNT_StoreManager> store(root->AddComponent<QNT_StoreManager>());

  auto* panel = MakePanelBackdrop(*root, "StorePanel", "Store", 0.9f);
  auto& area = panel->transform();
  auto* coins = MakeLabel("Coins", &area, "0", 40, {0.76f, 0.9f}, {300, 80});
  // The component keeps the text itself, so the balance can be changed without searching the panel
  // for it.
  store->Coins = coins->GetComponent<engine::Text>();
  store->Coins->color = engine::palette::kGold;
  store->Coins->alignment = engine::TextAnchor::MiddleLeft;
  // A child of the balance label, set 44 units left of its left edge, so it moves with the label.
  auto* coin =
      AddImage(MakeRect("CoinIcon", &coins->transform(), {0, 0.5f}, {64, 64}, {-44, 0}), engine::palette::kGold);
  coin->sprite = IconOf(UiIcon::Coins);
  coin->raycastTarget = false;

  auto items = ReadStoreItems(LoadContentAsset(kItemsAsset), kItemsAsset);
  // The list is as tall as its rows together, 330 for three items, which keeps the block centred
  // on the panel. An empty asset gives a height of 0 and no rows.
  auto* list = MakeRect("Items", &area, {0.5f, 0.5f}, {900, kItemHeight * static_cast<float>(items.size())});
  for (int i = 0; i < static_cast<int>(items.size()); ++i) {
    items[i].ItemButton = BuildItemRow(list->transform(), items[i].Identifier, i);
  }
  // Moved only after the loop, because each row's button is stored in its item there and the
  // list's size is needed above.
  store->VirtualItems = std::move(items);

  MakeButton("CloseStore", &area, "Close", {0.5f, 0.1f}, {300, 90}, [store] {
    if (auto* target = store.Get()) target->CloseStore();
  });
  store->StorePanel = panel;
  panel->SetActive(false);
}

}  // namespace hunt::content
