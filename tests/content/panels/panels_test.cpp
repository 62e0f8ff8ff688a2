// The run-long settings panel and store as content builds them: the shipped items, the widgets a
// scenario reaches by name, and what bad item data costs.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/panels/settings_panel.h"
#include "content/panels/store_items.h"
#include "content/panels/store_panel.h"
#include "content/scenes/game_play/fixture.h"
#include "engine/core/game_object.h"
#include "engine/core/quality_settings.h"
#include "engine/core/resources.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/pointer.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "packages/native_services/alert_dialog.h"
#include "services/save/qnt_save_system.h"
#include "services/save/save_data.h"
#include "services/settings/qnt_game_settings.h"
#include "services/store/qnt_store_manager.h"
#include "support/game_fixture.h"

namespace hunt {
namespace {

// Builds the store and settings panels from content, works them by taps and widget changes, and
// reads the outcome from the save data, the quality settings and the objects. The last test feeds
// the item reader faulty entries and checks which items survive and what is logged. Each test
// starts with a new SaveData, so no balance or stored setting carries over. In the store test the
// balance is set before Initialize, and the dialog must be answered before the panel takes taps
// again.
class PanelsTest : public GamePlayFixture {
 protected:
  void SetUp() override {
    GamePlayFixture::SetUp();
    SaveData::SetInstance(std::make_unique<SaveData>());
  }
  // The object at the path, active or not.
  static engine::GameObject* At(std::string_view path) {
    // Hides the fixture's At in order to report the missing path. EXPECT does not stop the test,
    // so the null still reaches the caller.
    auto* found = GamePlayFixture::At(path);
    EXPECT_NE(found, nullptr) << path;
    return found;
  }
  // Keeps the list's order, so one comparison checks both which items were kept and how they are
  // arranged.
  static std::vector<std::string> Identifiers(const std::vector<QNT_StoreManager::VirtualItem>& items) {
    std::vector<std::string> identifiers;
    for (auto& item : items) identifiers.push_back(item.Identifier);
    return identifiers;
  }
};

TEST_F(PanelsTest, TheShippedStoreSellsBulletsForCoinsAndCoinPacksForOther) {
  content::BuildStorePanel();
  auto* store = QNT_StoreManager::Instance();
  ASSERT_NE(store, nullptr);
  // Two items at least: the first is read by index, and the loop below would check nothing without
  // a second.
  ASSERT_GE(store->VirtualItems.size(), 2u);
  const auto& bullets = store->VirtualItems[0];
  EXPECT_EQ(bullets.Identifier, "onehundred_bullets");
  EXPECT_EQ(bullets.Currency, CurrencyTypes::Coins);
  for (size_t i = 1; i < store->VirtualItems.size(); ++i) {
    EXPECT_EQ(store->VirtualItems[i].Currency, CurrencyTypes::Other) << store->VirtualItems[i].Identifier;
  }
  // Checked before the store is used, so it speaks for the build alone: the shipped items must be
  // read without a complaint.
  EXPECT_TRUE(logs.empty());

  // The balance equals the price exactly, the smallest one that must lead to the confirmation
  // instead of the not-enough dialog.
  SaveData::Instance()->Coins = bullets.Price;
  store->Initialize();
  store->OpenStore(false);
  const std::string button = "StoreManager/StorePanel/Items/onehundred_bullets/QueuePurchaseVirtualItem";
  EXPECT_EQ(At(button + "/Name")->GetComponent<engine::Text>()->text, bullets.Name);
  EXPECT_EQ(At(button + "/Price")->GetComponent<engine::Text>()->text, std::to_string(bullets.Price));
  EXPECT_EQ(engine::Click(At(button)), engine::ClickResult::Ok);
  auto dialog = native_services::CurrentAlert();
  ASSERT_TRUE(dialog);
  EXPECT_EQ(dialog->title, "Confirm your purchase");
  // The dialog is modal: the store behind it takes no tap until it is answered.
  EXPECT_EQ(engine::Click(At("StoreManager/StorePanel/CloseStore")), engine::ClickResult::Blocked);
  // The last button is pressed whatever its label is. The test only needs the dialog answered and
  // does not check the balance afterwards.
  ASSERT_TRUE(native_services::PressAlertButton(dialog->buttons.back()));
  EXPECT_EQ(engine::Click(At("StoreManager/StorePanel/CloseStore")), engine::ClickResult::Ok);
  EXPECT_FALSE(At("StoreManager/StorePanel")->activeSelf());
}

TEST_F(PanelsTest, TheSettingsPanelsWidgetsDriveItsOperations) {
  content::BuildSettingsPanel();
  auto* settings = QNT_GameSettings::Instance();
  ASSERT_NE(settings, nullptr);
  EXPECT_FALSE(At("GameSettings/SettingsPanel")->activeSelf());
  // The dropdown's index is used as the quality level, so its options must be the level names in
  // the same order.
  EXPECT_EQ(settings->GraphicsDropdown->options, engine::QualitySettings::names());
  settings->LoadStoredValues();
  settings->OpenSettings(false);

  At("GameSettings/SettingsPanel/MusicSlider")->GetComponent<engine::Slider>()->SetValue(0.35f);
  At("GameSettings/SettingsPanel/GraphicsDropdown")->GetComponent<engine::Dropdown>()->SetValue(0);
  // The level changes with the dropdown, before anything is saved; the saved copy is checked after
  // the save button.
  EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 0);
  EXPECT_EQ(engine::Click(At("GameSettings/SettingsPanel/SaveSettings")), engine::ClickResult::Ok);
  EXPECT_FALSE(At("GameSettings/SettingsPanel")->activeSelf());
  EXPECT_FLOAT_EQ(SaveData::Instance()->MusicVolume, 0.35f);
  EXPECT_EQ(SaveData::Instance()->GraphicsQuality, 0);

  // The save above stored level 0, so after the dropdown asks for 2 the discard has to bring back
  // 0.
  settings->OpenSettings(false);
  At("GameSettings/SettingsPanel/GraphicsDropdown")->GetComponent<engine::Dropdown>()->SetValue(2);
  EXPECT_EQ(engine::Click(At("GameSettings/SettingsPanel/DiscardSettings")), engine::ClickResult::Ok);
  EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 0);
}

TEST_F(PanelsTest, BadItemDataIsLoggedAndCostsOnlyThatItemOrValue) {
  // Entries 1 to 7 each break one rule: no name, a slash in the identifier, a repeated identifier,
  // a negative price, a fractional price, no price, and not an object. The identifier is one step
  // of the button's object path, which a slash would split. Entry 8 has only bad optional members,
  // so it stays.
  auto asset = nlohmann::ordered_json::parse(R"({"Items": [
    {"Name": "Good", "Identifier": "good", "Currency": "Coins", "Price": 10},
    {"Identifier": "nameless", "Price": 1},
    {"Name": "Slash", "Identifier": "a/b", "Price": 1},
    {"Name": "Again", "Identifier": "good", "Price": 1},
    {"Name": "Refund", "Identifier": "refund", "Price": -5},
    {"Name": "Half", "Identifier": "half", "Price": 2.5},
    {"Name": "Priceless", "Identifier": "priceless"},
    "not an item",
    {"Name": "Typo", "Identifier": "typo", "Currency": "Coin", "Price": 3, "IconColor": [1, "x", 0]}
  ]})");
  auto items = content::ReadStoreItems(asset, "Content/Store/Items");
  EXPECT_EQ(Identifiers(items), (std::vector<std::string>{"good", "typo"}));
  EXPECT_EQ(items[1].Currency, CurrencyTypes::Coins);  // a bad member keeps its default
  // A bad colour costs only the colour: the item still gets an icon, named after its identifier.
  ASSERT_TRUE(items[1].Icon);
  EXPECT_EQ(items[1].Icon->name, "StoreIcon/typo");
  // Places count entries of the input, not of the result: the item kept as items[1] is logged as
  // Items[8]. A dropped entry is an error, a member replaced by its default a warning.
  for (const char* place : {"Items[1]", "Items[2]", "Items[3]", "Items[4]", "Items[5]", "Items[6]", "Items[7]"}) {
    EXPECT_TRUE(Logged(engine::LogLevel::Error, place)) << place;
  }
  EXPECT_TRUE(Logged(engine::LogLevel::Warning, "Items[8]: member \"Currency\""));
  EXPECT_TRUE(Logged(engine::LogLevel::Warning, "Items[8]: member \"IconColor\""));

  // An item list that is not a list builds an empty store, logged.
  engine::Resources::SetOverride("Content/Store/Items", nlohmann::ordered_json{{"Items", "none"}});
  content::BuildStorePanel();
  // The manager must exist even with nothing to sell, since Instance() is used here unchecked.
  EXPECT_TRUE(QNT_StoreManager::Instance()->VirtualItems.empty());
  EXPECT_TRUE(Logged(engine::LogLevel::Warning, "member \"Items\" is not an array"));
}

}  // namespace
}  // namespace hunt
