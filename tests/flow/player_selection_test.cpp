// The hunter selection screen on a hand-built screen: what each kind of hunter shows, buying with
// coins, keeping the save record's hunter list in step, and continuing or going back.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/content.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "flow/fade_system.h"
#include "flow/game_manager.h"
#include "flow/qnt_player_selection.h"
#include "flow/trace_capture.h"
#include "foundation/qnt_settings.h"
#include "packages/native_services/alert_dialog.h"
#include "services/save/qnt_save_system.h"
#include "services/save/save_data.h"
#include "support/game_fixture.h"

namespace hunt {
namespace {

// Builds one hunter for the tests. The two default attributes match the two fill bars made in
// Open; any other number sets off the mismatch error.
PlayerAttributes Hunter(std::string name, ItemPurchaseTypes type, int price = 0, int levelRequired = 0,
                        std::vector<int> attributes = {50, 50}) {
  PlayerAttributes hunter;
  hunter.PlayerName = std::move(name);
  // Reads the name back from the record, because the parameter has just been moved from.
  hunter.PlayerInfo = "locked: " + hunter.PlayerName;
  hunter.PurchaseType = type;
  hunter.VirtualItemPrice = price;
  hunter.LevelRequired = levelRequired;
  hunter.Attributes = std::move(attributes);
  return hunter;
}

// Builds the selection screen by hand with a save record behind it. Tests page and press as a
// player would, then read the widgets, the save record, the facade and the scene waiting behind
// the fade.
class PlayerSelectionTest : public test_support::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    content::RegisterContent();  // the fader's cover
  }
  // Hunters go to the screen, while coins, level and entries go to the save record. Leaving
  // entries empty makes the screen fill the saved list itself as it opens.
  QNT_PlayerSelection* Open(std::vector<PlayerAttributes> hunters, int coins = 0, int level = 1,
                            std::vector<PlayerData> entries = {}) {
    // Installed before the screen wakes, because the screen reads the coins, the level and the
    // hunter list from it.
    auto record = std::make_unique<SaveData>();
    record->Coins = coins;
    record->Level = level;
    record->PlayersData = std::move(entries);
    SaveData::SetInstance(std::move(record));
    GameManager::Instance();
    // The screen wakes once the scene is built, as after a scene load.
    engine::World::Get().BeginBuild();
    auto* screen = engine::GameObject::Create("PlayerSelection")->AddComponent<QNT_PlayerSelection>();
    auto& ui = screen->SelectionUI;
    auto text = [](const char* name) { return engine::GameObject::Create(name)->AddComponent<engine::Text>(); };
    auto button = [](const char* name) { return engine::GameObject::Create(name)->AddComponent<engine::Button>(); };
    ui.PlayerName = text("PlayerName");
    ui.PlayerInfoText = text("PlayerInfoText");
    ui.PlayerInfoObject = engine::GameObject::Create("PlayerInfoObject");
    ui.CoinsAmount = text("CoinsAmount");
    ui.PurchaseButton_Virtual = button("PurchaseButton_Virtual");
    ui.PurchaseAmount_Virtual = text("PurchaseAmount_Virtual");
    for (int i = 0; i < 2; ++i) {
      ui.AtrributeFillBars.emplace_back(engine::GameObject::Create("Bar")->AddComponent<engine::Image>());
    }
    ui.PlayLevel = button("PlayLevel");
    ui.NextPlayer = button("NextPlayer");
    ui.PreviousPlayer = button("PreviousPlayer");
    // Each hunter gets an object of its own, which paging switches on and off. This has to happen
    // before the list is moved into the screen.
    for (auto& hunter : hunters) hunter.PlayerObject = engine::GameObject::Create(hunter.PlayerName);
    screen->Players = std::move(hunters);
    // These scenes decide the expected targets later on: back leads to the level selection, next
    // leads to the gameplay scene by way of the loading screen.
    screen->PreviousScene = Scenes::LevelSelection;
    screen->NextScene = Scenes::GamePlay;
    screen->EnableLoadingScreen = true;
    engine::World::Get().EndBuild();
    Frame();
    return screen;
  }
  // The two buttons are blocked differently: the purchase button's object is switched off, whereas
  // the play button stays on screen and only stops being interactable.
  static bool BuyShown(const QNT_PlayerSelection& screen) {
    return screen.SelectionUI.PurchaseButton_Virtual->gameObject().activeSelf();
  }
  static bool Playable(const QNT_PlayerSelection& screen) { return screen.SelectionUI.PlayLevel->interactable; }
  static bool InfoShown(const QNT_PlayerSelection& screen) { return screen.SelectionUI.PlayerInfoObject->activeSelf(); }
};

TEST_F(PlayerSelectionTest, EachKindOfHunterShowsWhetherItCanBePlayed) {
  struct Case {
    const char* name;
    PlayerAttributes hunter;
    int level;
    bool bought;
    bool playable, buyShown;
  };
  // The level-based rows use one hunter that needs level 4, so level 3 is refused and level 4
  // accepted without a purchase. The buy button belongs to the coin-priced kinds alone: a hunter
  // locked by level shows its info but offers nothing to buy.
  const Case cases[] = {
      {"free", Hunter("Free", ItemPurchaseTypes::None), 1, false, true, false},
      {"currency item without purchase", Hunter("Cash", ItemPurchaseTypes::CurrencyItem), 1, false, true, false},
      {"level based below its level", Hunter("Tracker", ItemPurchaseTypes::LevelBased, 0, 4), 3, false, false, false},
      {"level based at its level", Hunter("Tracker", ItemPurchaseTypes::LevelBased, 0, 4), 4, false, true, false},
      {"coin bought, not bought", Hunter("Marksman", ItemPurchaseTypes::VirtualItem, 500), 1, false, false, true},
      {"coin or cash, not bought", Hunter("Marksman", ItemPurchaseTypes::VirtualOrCurrencyItem, 500), 1, false, false,
       true},
      {"coin bought, bought", Hunter("Marksman", ItemPurchaseTypes::VirtualItem, 500), 1, true, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ResetRun();
    content::RegisterContent();
    // One saved entry for one hunter, so the list is in step already and the bought flag reaches
    // the screen as given.
    auto* screen = Open({c.hunter}, 0, c.level, {PlayerData(c.bought)});
    EXPECT_EQ(Playable(*screen), c.playable);
    EXPECT_EQ(BuyShown(*screen), c.buyShown);
    // The info panel explains why a hunter is locked, so it shows exactly when the hunter cannot
    // be played.
    EXPECT_EQ(InfoShown(*screen), !c.playable);
    EXPECT_EQ(screen->SelectionUI.PlayerName->text, c.hunter.PlayerName);
    if (!c.playable) {
      EXPECT_EQ(screen->SelectionUI.PlayerInfoText->text, c.hunter.PlayerInfo);
    }
    if (c.buyShown) {
      EXPECT_EQ(screen->SelectionUI.PurchaseAmount_Virtual->text, "500");
    }
    // One hunter: neither way to page is open.
    EXPECT_FALSE(screen->SelectionUI.NextPlayer->interactable);
    EXPECT_FALSE(screen->SelectionUI.PreviousPlayer->interactable);
  }
}

TEST_F(PlayerSelectionTest, BuyingWithTooFewCoinsOnlySaysHowManyAreNeeded) {
  test_support::TraceCapture trace;
  auto* screen =
      Open({Hunter("Free", ItemPurchaseTypes::None), Hunter("Marksman", ItemPurchaseTypes::VirtualItem, 500)}, 400);
  // The screen opens on the first hunter, which is free; the one with a price comes next.
  screen->SelectNext();
  // Drops what opening and paging recorded, so the count of saves below covers the purchase
  // attempt alone.
  trace.Clear();
  screen->SelectionUI.PurchaseButton_Virtual->Press();
  auto alert = native_services::CurrentAlert();
  ASSERT_TRUE(alert.has_value());
  EXPECT_EQ(alert->title, "Purchase Failed");
  EXPECT_EQ(alert->message, "You need 500 coins to buy this item.");
  EXPECT_EQ(alert->buttons, std::vector<std::string>{"Ok"});
  EXPECT_EQ(SaveData::Instance()->Coins, 400);
  // Entry 1 exists although Open was given no entries, because the screen extends the list to
  // match its hunters.
  EXPECT_FALSE(SaveData::Instance()->PlayersData[1].isUnlocked);
  EXPECT_EQ(trace.Count("save"), 1);  // written again all the same
  EXPECT_FALSE(Playable(*screen));
  EXPECT_TRUE(BuyShown(*screen));
}

TEST_F(PlayerSelectionTest, BuyingWithEnoughCoinsUnlocksTheHunterAndSavesIt) {
  auto* screen =
      Open({Hunter("Free", ItemPurchaseTypes::None), Hunter("Marksman", ItemPurchaseTypes::VirtualItem, 500)}, 600);
  screen->SelectNext();
  screen->SelectionUI.PurchaseButton_Virtual->Press();
  auto alert = native_services::CurrentAlert();
  ASSERT_TRUE(alert.has_value());
  EXPECT_EQ(alert->title, "Player Unlocked");
  EXPECT_EQ(alert->message, "You have unlocked Marksman.");
  // 600 coins less the price of 500.
  EXPECT_EQ(SaveData::Instance()->Coins, 100);
  EXPECT_EQ(screen->SelectionUI.CoinsAmount->text, "100");
  EXPECT_TRUE(Playable(*screen));
  EXPECT_FALSE(BuyShown(*screen));
  EXPECT_FALSE(InfoShown(*screen));

  // The purchase is on disk: a fresh load sees it.
  SaveData::SetInstance(std::make_unique<SaveData>());
  // The live record has just been swapped for a blank one, so the 100 coins and the unlocked entry
  // can come only from what was saved.
  QNT_SaveSystem::LoadProgress();
  EXPECT_EQ(SaveData::Instance()->Coins, 100);
  ASSERT_EQ(SaveData::Instance()->PlayersData.size(), 2u);
  EXPECT_TRUE(SaveData::Instance()->PlayersData[1].isUnlocked);
}

TEST_F(PlayerSelectionTest, TheSavedHunterListIsBroughtInStep) {
  struct Case {
    const char* name;
    std::vector<PlayerData> before;
    std::vector<bool> after;
  };
  // An empty list becomes one entry per hunter with just the first unlocked. Two entries are kept
  // and padded with locked ones up to four. Five entries for four hunters stay five, so nothing
  // already bought is cut off.
  const Case cases[] = {
      {"empty", {}, {true, false, false, false}},
      {"two entries", {PlayerData(true), PlayerData(true)}, {true, true, false, false}},
      {"a longer list keeps every entry",
       {PlayerData(true), PlayerData(false), PlayerData(true), PlayerData(false), PlayerData(true)},
       {true, false, true, false, true}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ResetRun();
    content::RegisterContent();
    std::vector<PlayerAttributes> four;
    // All four are priced in coins, so the first hunter's unlocked entry comes from its place in
    // the list and not from its purchase type.
    for (int i = 0; i < 4; ++i) four.push_back(Hunter("H" + std::to_string(i), ItemPurchaseTypes::VirtualItem, 10));
    Open(std::move(four), 0, 1, c.before);
    std::vector<bool> after;
    for (auto& entry : SaveData::Instance()->PlayersData) after.push_back(entry.isUnlocked);
    EXPECT_EQ(after, c.after);
    // Follows the number of hunters on the screen, so it is 4 even when the saved list holds five
    // entries.
    EXPECT_EQ(QNTSettings::GetTotalPlayers(), 4);
    // No button was pressed, so finding the full list after a reload shows that it was saved while
    // the screen opened.
    SaveData::SetInstance(std::make_unique<SaveData>());
    QNT_SaveSystem::LoadProgress();
    EXPECT_EQ(SaveData::Instance()->PlayersData.size(), c.after.size());
  }
}

TEST_F(PlayerSelectionTest, PagingShowsOneHunterAndBarsKeepTheirFillOnAMismatch) {
  // The second hunter has three attributes for two bars, which is the mismatch under test; the
  // others fit. Attributes are percentages, so 20 fills a bar to 0.2.
  auto* screen = Open({Hunter("A", ItemPurchaseTypes::None, 0, 0, {20, 80}),
                       Hunter("B", ItemPurchaseTypes::None, 0, 0, {10, 20, 30}),
                       Hunter("C", ItemPurchaseTypes::None, 0, 0, {100, 0})});
  auto& bars = screen->SelectionUI.AtrributeFillBars;
  EXPECT_FLOAT_EQ(bars[0]->fillAmount(), 0.2f);
  EXPECT_FLOAT_EQ(bars[1]->fillAmount(), 0.8f);
  EXPECT_FALSE(screen->SelectionUI.PreviousPlayer->interactable);
  EXPECT_TRUE(screen->SelectionUI.NextPlayer->interactable);

  screen->SelectNext();
  // The message counts hunters from 1, so number 2 is the one at index 1.
  EXPECT_TRUE(
      Logged(engine::LogLevel::Error, "Quanitity of UI attribute fillbars and Player # 2 atrributes do not match !"));
  // The bar still shows the first hunter's 20 and not the 10 of the hunter now on screen. Only the
  // bars are skipped: the name and the displayed object change as usual.
  EXPECT_FLOAT_EQ(bars[0]->fillAmount(), 0.2f);
  EXPECT_EQ(screen->SelectionUI.PlayerName->text, "B");
  EXPECT_TRUE(screen->Players[1].PlayerObject->activeSelf());
  EXPECT_FALSE(screen->Players[0].PlayerObject->activeSelf());
  EXPECT_FALSE(screen->Players[2].PlayerObject->activeSelf());

  screen->SelectNext();
  EXPECT_FLOAT_EQ(bars[0]->fillAmount(), 1.0f);
  EXPECT_FALSE(screen->SelectionUI.NextPlayer->interactable);
  EXPECT_TRUE(screen->SelectionUI.PreviousPlayer->interactable);
  // A tap past the end changes nothing.
  screen->SelectNext();
  // shownPlayer counts from 0, so 2 is the last of three hunters.
  EXPECT_EQ(screen->shownPlayer(), 2);
}

TEST_F(PlayerSelectionTest, ContinuingRecordsTheShownHunterOnce) {
  auto* screen = Open({Hunter("A", ItemPurchaseTypes::None), Hunter("B", ItemPurchaseTypes::None),
                       Hunter("C", ItemPurchaseTypes::None)});
  screen->SelectNext();
  screen->SelectNext();
  // The third hunter is on show here, index 2, and is recorded as player 3. Everything pressed
  // after this comes too late: the second NextButton must not record another hunter, and
  // BackButton must not replace the waiting scene.
  screen->NextButton();
  screen->SelectPrevious();
  screen->NextButton();
  screen->BackButton();
  auto& facade = GameManager::Instance();
  EXPECT_EQ(facade.CurrentPlayer, 3);
  EXPECT_EQ(facade.SessionStartScene, Scenes::PlayerSelection);
  // The gameplay scene is kept here while the loading screen is the one waiting behind the fade.
  EXPECT_EQ(facade.NextSceneToLoad, Scenes::GamePlay);
  EXPECT_EQ(*FadeSystem::Instance()->pendingScene(), "LoadingScreen");
}

TEST_F(PlayerSelectionTest, BackGoesToThePreviousSceneInLevelModeAndTheMenuInSurvival) {
  for (auto mode : {GameMode::LevelMode, GameMode::SurvivalMode}) {
    SCOPED_TRACE(std::string(EnumName(mode)));
    ResetRun();
    content::RegisterContent();
    auto* screen = Open({Hunter("A", ItemPurchaseTypes::None)});
    // Set after the screen has opened, which is early enough because the mode is looked at when
    // BackButton is pressed.
    GameManager::Instance().CurrentGameMode = mode;
    screen->BackButton();
    // Level mode uses the PreviousScene set in Open, and survival mode passes over it for the
    // menu. Open also switches the loading screen on, yet going back does not use it.
    EXPECT_EQ(*FadeSystem::Instance()->pendingScene(), mode == GameMode::LevelMode ? "LevelSelection" : "MainMenu");
  }
}

}  // namespace
}  // namespace hunt
