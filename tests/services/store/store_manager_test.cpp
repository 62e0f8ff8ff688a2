// The coin store: the balance check, the two dialogs, the purchase and what it leaves on disk.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/files.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "flow/trace_capture.h"
#include "foundation/shared_utils.h"
#include "packages/native_services/alert_dialog.h"
#include "services/save/qnt_save_system.h"
#include "services/save/save_data.h"
#include "services/sound/qnt_sfx_controller.h"
#include "services/store/qnt_store_manager.h"
#include "support/game_fixture.h"

namespace hunt {
namespace {

using Item = QNT_StoreManager::VirtualItem;

// Runs the coin store against a real save file in a temporary folder and reads its dialogs as
// plain text. MakeStore() builds the objects the store needs and initializes it; a test then sets
// the balance, taps or queues an item, and answers the dialog with Press(). The balance lives in
// the shared SaveData instance, which the store and the helpers both use, so SetCoins() and
// Coins() need a record to be present. Dialogs form a queue, and one left open hides those behind
// it until it is answered.
class StoreManagerTest : public test_support::GameFixture {
 protected:
  void SetUp() override {
    // The base set-up comes first because it resets the run, which would clear a save record made
    // before it.
    GameFixture::SetUp();
    SaveData::SetInstance(std::make_unique<SaveData>());
  }

  // A store with a panel, a coin label and one button per item with its three children.
  QNT_StoreManager* MakeStore(std::vector<Item> items) {
    auto* root = engine::GameObject::Create("StoreManager");
    auto* store = root->AddComponent<QNT_StoreManager>();
    auto* panel = engine::GameObject::Create("StorePanel", &root->transform());
    store->StorePanel = panel;
    store->Coins = engine::GameObject::Create("Coins", &panel->transform())->AddComponent<engine::Text>();
    // Taken by reference so that the button made below is stored in the item itself before the
    // list moves into the store.
    for (auto& item : items) {
      auto* button = engine::GameObject::Create(item.Identifier, &panel->transform());
      engine::GameObject::Create("Name", &button->transform())->AddComponent<engine::Text>();
      engine::GameObject::Create("Price", &button->transform())->AddComponent<engine::Text>();
      engine::GameObject::Create("Icon", &button->transform())->AddComponent<engine::Image>();
      item.ItemButton = button->AddComponent<engine::Button>();
    }
    // The items must be in place before Initialize(), which fills their labels and hooks up their
    // buttons.
    store->VirtualItems = std::move(items);
    store->Initialize();
    return store;
  }
  static Item Bullets() {
    // The button stays null until MakeStore() supplies one.
    return {"One Hundred Bullets", "", "onehundred_bullets", CurrencyTypes::Coins, 500, nullptr, {}};
  }
  static Item Scope() { return {"Scope", "", "scope", CurrencyTypes::Coins, 300, nullptr, {}}; }
  // Priced in the other currency, so a balance of coins cannot pay for it.
  static Item CoinPack() { return {"Sack of Coins", "", "coins_sack", CurrencyTypes::Other, 4, nullptr, {}}; }

  static void SetCoins(int32_t coins) { SaveData::Instance()->Coins = coins; }
  static int32_t Coins() { return SaveData::Instance()->Coins; }
  static std::string CoinText(const QNT_StoreManager& store) { return store.Coins->text; }

  // The open dialog as "title | message | buttons".
  static std::string OpenDialog() {
    auto open = native_services::CurrentAlert();
    if (!open) return "<none>";
    std::string line = open->title + " | " + open->message + " |";
    for (auto& button : open->buttons) line += " " + button;
    return line;
  }
  // Presses a dialog button; its answer arrives on the next frame.
  void Press(std::string_view label) {
    // A failed assertion leaves only this helper, not the calling test, so the label is printed to
    // show which press went wrong.
    ASSERT_TRUE(native_services::PressAlertButton(label)) << label;
    Frame();
  }
  // The coins the save file on disk holds, read the way the next start reads it.
  static int32_t CoinsOnDisk() {
    // An empty record goes in first so that the number can only come from the file. The loaded
    // record then stays as the current one, and later SetCoins() and Coins() calls work on it.
    SaveData::SetInstance(std::make_unique<SaveData>());
    QNT_SaveSystem::LoadProgress();
    return SaveData::Instance()->Coins;
  }
};

TEST_F(StoreManagerTest, InitializeFillsEachButtonAndItsTapAsksToConfirmThatItem) {
  auto* store = MakeStore({Bullets(), Scope()});
  SetCoins(12500);
  store->OpenStore(false);
  EXPECT_EQ(CoinText(*store), "12500");  // full digits, not 12.5K
  auto& scope = store->VirtualItems[1];
  EXPECT_EQ(scope.ItemButton->transform().Find("Name")->gameObject().GetComponent<engine::Text>()->text, "Scope");
  EXPECT_EQ(scope.ItemButton->transform().Find("Price")->gameObject().GetComponent<engine::Text>()->text, "300");

  // A second Initialize replaces the button's click action rather than adding another.
  store->Initialize();
  // The store was open before this call, so Initialize() also hides the panel.
  EXPECT_FALSE(store->StorePanel->activeSelf());
  scope.ItemButton->Press();
  EXPECT_EQ(OpenDialog(), "Confirm your purchase | Do you want to buy Scope for 300 Coins? | Purchase Cancel");
  // With two click actions on the button, a second dialog would be waiting behind the first.
  EXPECT_EQ(native_services::WaitingAlertCount(), 0);
}

TEST_F(StoreManagerTest, TheBalanceDecidesBetweenTheConfirmationAndCannotPurchase) {
  struct Case {
    const char* name;
    Item item;
    int32_t coins;
    std::string dialog;
  };
  // The price is inclusive: 500 coins buy a 500-coin item and 499 do not. The pack costs 4, but a
  // million coins do not help because they are the wrong currency.
  const Case cases[] = {
      {"exactly the price", Bullets(), 500,
       "Confirm your purchase | Do you want to buy One Hundred Bullets for 500 Coins? | Purchase Cancel"},
      {"one coin short", Bullets(), 499, "Cannot Purchase | You don't have enough Coins. | Ok"},
      {"no coins", Scope(), 0, "Cannot Purchase | You don't have enough Coins. | Ok"},
      {"paid in the other currency", CoinPack(), 1000000, "Cannot Purchase | You don't have enough Other. | Ok"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case leaves its dialog open, so the next one needs a fresh run. The reset drops the
    // save record too, hence the new one on the next line.
    ResetRun();
    SaveData::SetInstance(std::make_unique<SaveData>());
    auto* store = MakeStore({c.item});
    SetCoins(c.coins);
    store->QueuePurchaseVirtualItem(0);
    EXPECT_EQ(OpenDialog(), c.dialog);
    // Asking takes no coins, even when the balance is enough; only the Purchase answer does.
    EXPECT_EQ(Coins(), c.coins);
  }
}

TEST_F(StoreManagerTest, APurchaseDeductsSavesSoundsConfirmsAndSurvivesARestart) {
  engine::GameObject::Create("SFXController")->AddComponent<QNT_SFXController>();
  // The bullets sit second here, so the tap below also shows that a button passes on its own index
  // and not the first.
  auto* store = MakeStore({Scope(), Bullets()});
  SetCoins(500);
  test_support::TraceCapture trace;
  store->VirtualItems[1].ItemButton->Press();
  Press("Purchase");
  EXPECT_EQ(Coins(), 0);
  EXPECT_EQ(CoinText(*store), "0");
  EXPECT_EQ(OpenDialog(), "Item Purchased | One Hundred Bullets Added to Your Inventory ! | Ok");
  // The purchase sound is requested before the progress is saved.
  EXPECT_TRUE(test_support::CallsInOrder(trace.Calls(), {"sound play VirtualItemPurchase", "save"}));
  // The bullets item writes its line to the platform log even with the kit's log switched off.
  EXPECT_FALSE(SharedUtils::EnableLogs);
  EXPECT_EQ(CountLogged("One Hundred Bullets"), 1);
  EXPECT_EQ(CoinsOnDisk(), 0);

  // Any other item buys silently on the log.
  SetCoins(1000);
  store->QueuePurchaseVirtualItem(0);
  Press("Ok");  // the earlier confirmation was still open; the new prompt waited behind it
  Press("Purchase");
  // 1000 coins less 300 for the scope.
  EXPECT_EQ(Coins(), 700);
  EXPECT_EQ(CountLogged("One Hundred Bullets"), 1);
  EXPECT_EQ(CoinsOnDisk(), 700);
}

TEST_F(StoreManagerTest, CancellingTheConfirmationChangesNothing) {
  auto* store = MakeStore({Bullets()});
  SetCoins(800);
  // Saved beforehand so that there is a file to compare with after the cancel.
  ASSERT_TRUE(QNT_SaveSystem::SaveProgress());
  std::string before = *engine::files::ReadAll(QNT_SaveSystem::GetSavePath());
  test_support::TraceCapture trace;
  store->QueuePurchaseVirtualItem(0);
  Press("Cancel");
  RunFor(0.1);
  EXPECT_EQ(Coins(), 800);
  EXPECT_EQ(OpenDialog(), "<none>");
  // The capture began after the save above, so any save counted here would come from the cancelled
  // purchase.
  EXPECT_EQ(trace.Count("save"), 0);
  EXPECT_EQ(*engine::files::ReadAll(QNT_SaveSystem::GetSavePath()), before);
}

// Dialogs queue behind an open one, so two confirmations can be waiting at once.
TEST_F(StoreManagerTest, QueuedConfirmationsBuyTheirOwnItemAndNeverOverdraw) {
  auto* store = MakeStore({Bullets(), Scope()});
  // Exactly enough for both: 800 - 500 leaves 300, and the scope takes the rest.
  SetCoins(800);
  store->QueuePurchaseVirtualItem(0);
  store->QueuePurchaseVirtualItem(1);
  Press("Purchase");  // the bullets' dialog, though the scope was tapped last
  EXPECT_EQ(Coins(), 300);
  // The bullets' log line confirms which item the first answer bought.
  EXPECT_EQ(CountLogged("One Hundred Bullets"), 1);
  Press("Purchase");  // the scope's
  EXPECT_EQ(Coins(), 0);

  // Two confirmations of the same item with coins for one: the second is refused.
  SetCoins(500);
  // These two presses close the "Item Purchased" notices of both purchases, which would otherwise
  // stand in front of the new prompts.
  Press("Ok");
  Press("Ok");
  store->QueuePurchaseVirtualItem(0);
  // Both requests pass the first balance check, since nothing is deducted until a prompt is
  // answered.
  store->QueuePurchaseVirtualItem(0);
  Press("Purchase");
  // The balance is checked again on this answer: the first purchase took it from 500 to 0, so this
  // one is refused.
  Press("Purchase");
  EXPECT_EQ(Coins(), 0);
  // The two results come up in the order of the answers, the success first and the refusal behind
  // it.
  EXPECT_EQ(OpenDialog(), "Item Purchased | One Hundred Bullets Added to Your Inventory ! | Ok");
  Press("Ok");
  EXPECT_EQ(OpenDialog(), "Cannot Purchase | You don't have enough Coins. | Ok");
  EXPECT_EQ(CoinsOnDisk(), 0);
}

TEST_F(StoreManagerTest, ClosingAlwaysRestoresTheDefaultTimeScale) {
  engine::GameObject::Create("SFXController")->AddComponent<QNT_SFXController>();
  auto* store = MakeStore({Bullets()});
  test_support::TraceCapture trace;
  store->OpenStore(true);
  EXPECT_TRUE(store->StorePanel->activeSelf());
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.01f);
  store->CloseStore();
  EXPECT_FALSE(store->StorePanel->activeSelf());
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);

  // A scale that is neither the default nor the store's own shows that closing sets 1.0 and does
  // not bring back the earlier value.
  engine::Time::SetTimeScale(0.5f);
  store->OpenStore(false);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.5f);
  store->CloseStore();
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
  // Two openings and two closings, one click each.
  EXPECT_EQ(trace.Count("sound play ButtonPress"), 4);
}

TEST_F(StoreManagerTest, WithoutASoundControllerOrSaveRecordTheStoreStillAnswers) {
  auto* store = MakeStore({Bullets()});
  SetCoins(500);
  test_support::TraceCapture trace;
  store->OpenStore(false);
  store->QueuePurchaseVirtualItem(0);
  Press("Purchase");
  EXPECT_EQ(Coins(), 0);
  EXPECT_EQ(trace.Events("sound").size(), 0u);
  EXPECT_EQ(CoinsOnDisk(), 0);

  SaveData::ResetInstance();
  // Closes the purchase notice so that the next dialog can be seen.
  Press("Ok");
  store->QueuePurchaseVirtualItem(0);
  // With no record to read, the store answers as it does for too few coins.
  EXPECT_EQ(OpenDialog(), "Cannot Purchase | You don't have enough Coins. | Ok");
  store->CloseStore();
  EXPECT_EQ(CoinText(*store), "0");
}

TEST_F(StoreManagerTest, BadItemsAndIndexesAreLoggedNotFatal) {
  Item unbuttoned = Scope();
  auto* store = MakeStore({Bullets()});
  // Added after MakeStore(), which would have given it a button.
  store->VirtualItems.push_back(unbuttoned);
  // Renaming the child makes the lookup for "Icon" come back empty on the next Initialize().
  store->VirtualItems[0].ItemButton->transform().Find("Icon")->gameObject().name = "Picture";
  store->Initialize();
  EXPECT_TRUE(Logged(engine::LogLevel::Warning, "item 'Scope' has no button"));
  EXPECT_TRUE(Logged(engine::LogLevel::Warning, "has no child \"Icon\""));
  EXPECT_EQ(
      store->VirtualItems[0].ItemButton->transform().Find("Price")->gameObject().GetComponent<engine::Text>()->text,
      "500");

  // The store holds two items, so 0 and 1 are valid; 2 is the first index past the end and -1 lies
  // just below the start.
  for (int id : {-1, 2, 1000}) store->QueuePurchaseVirtualItem(id);
  EXPECT_EQ(CountLogged("QNT_StoreManager.QueuePurchaseVirtualItem: no item"), 3);
  EXPECT_EQ(OpenDialog(), "<none>");
}

}  // namespace
}  // namespace hunt
