// The shipped main menu scene: which buttons it shows for the project, its opening animation, the
// play buttons and what the secondary buttons reach.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/scenes/game_play/fixture.h"
#include "engine/core/application.h"
#include "engine/core/resources.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "flow/fade_system.h"
#include "flow/qnt_main_menu.h"
#include "flow/trace_capture.h"
#include "packages/native_services/alert_dialog.h"
#include "services/save/qnt_save_system.h"
#include "services/save/save_data.h"
#include "services/sound/qnt_sfx_controller.h"

namespace hunt {
namespace {

// Loads the main menu, then either calls the menu's methods directly or taps its buttons by path,
// and checks the outcome in the scene, in GameManager or in the captured trace. Calls that would
// leave the game, such as opening an address, sharing or asking for a review, are read back as
// trace events. Overrides of the project settings or the menu content must be set before OpenMenu,
// because the menu takes them up while it is being opened. A tap needs the panels in view, so
// tests that use Press first run the opening animation to its end, while direct calls need no such
// wait.
class MainMenuSceneTest : public GamePlayFixture {
 protected:
  // The base set-up runs first and TearDown undoes the steps in reverse.
  void SetUp() override {
    GamePlayFixture::SetUp();
    // No browser, clipboard or opener is started from a test.
    engine::Application::SetHeadless(true);
  }
  // Headless is a static switch of the application, so leaving it on would carry over into later
  // tests in the same process.
  void TearDown() override {
    engine::Application::SetHeadless(false);
    GamePlayFixture::TearDown();
  }
  // GameManager is asked for before the load so that it exists when the menu starts; its result is
  // not needed. One frame runs before the menu is looked up.
  QNT_MainMenu* OpenMenu() {
    GameManager::Instance();
    engine::SceneManager::LoadSceneNow("MainMenu");
    Frame();
    return engine::FindObjectOfType<QNT_MainMenu>();
  }
};

TEST_F(MainMenuSceneTest, HidesTheButtonsWhoseTargetsTheProjectLacks) {
  // Each case goes through this whole list, so a button missing from a case's hidden names must be
  // visible, not merely ignored.
  const std::vector<std::string> buttons{
      "Canvas/UpperLeftPanel/Facebook", "Canvas/UpperLeftPanel/Instagram",   "Canvas/UpperLeftPanel/Youtube",
      "Canvas/BottomPanel/GameStore",   "Canvas/UpperRightPanel/RateUs",     "Canvas/UpperRightPanel/MoreGames",
      "Canvas/UpperRightPanel/Reset",   "Canvas/BottomPanel/SurvivalButton", "Canvas/ExitScreen"};
  // Settings and menu are the two overrides of a case; hidden holds bare object names, not paths.
  struct Case {
    const char* name;
    nlohmann::ordered_json settings;
    nlohmann::ordered_json menu;
    std::vector<std::string> hidden;
  };
  // The exit screen is in every row because it starts closed. In the address row the letters "Not"
  // hide a button wherever they stand, but only in that case: ".../Notes" hides Instagram, while
  // ".../not-case-sensitive" leaves Youtube showing.
  const Case cases[] = {
      {"shipped", nlohmann::ordered_json::object(), nlohmann::ordered_json::object(), {"ExitScreen"}},
      {"addresses not fetched or naming Not anywhere",
       {{"SocialMedia_Facebook", "Not Fetched"},
        {"SocialMedia_Instagram", "https://example.com/Notes"},
        {"SocialMedia_Youtube", "https://example.com/not-case-sensitive"}},
       nlohmann::ordered_json::object(),
       {"Facebook", "Instagram", "ExitScreen"}},
      {"UDP has no store, rating or more games",
       {{"Platform", "UDP"}},
       nlohmann::ordered_json::object(),
       {"GameStore", "RateUs", "MoreGames", "ExitScreen"}},
      {"production has no reset",
       {{"ProjectStage", "PRODUCTION"}},
       nlohmann::ordered_json::object(),
       {"Reset", "ExitScreen"}},
      {"survival switched off",
       nlohmann::ordered_json::object(),
       {{"EnableSurvivalMode", false}},
       {"SurvivalButton", "ExitScreen"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ResetRun();
    content::RegisterContent();
    // A row names only the members it changes: the one that sets just the platform still expects
    // the social buttons to show.
    engine::Resources::SetOverride("Varnel/Quennet/QNTSettings", c.settings);
    engine::Resources::SetOverride("Content/MainMenu/MainMenu", c.menu);
    OpenMenu();
    for (auto& name : buttons) {
      auto* object = At(name);
      // Hidden means switched off, not removed, so the object has to be found in either case.
      ASSERT_NE(object, nullptr) << name;
      bool hidden = std::find(c.hidden.begin(), c.hidden.end(), object->name) != c.hidden.end();
      EXPECT_EQ(object->activeSelf(), !hidden) << name;
    }
  }
}

TEST_F(MainMenuSceneTest, PanelsWaitMirroredForTheCoverThenSlideBack) {
  // Each panel starts mirrored on the axis it slides along: the right one, set to (100, 40), waits
  // at x = -100 with y still 40, and the bottom one, set to (0, 130), waits at y = -130.
  engine::Resources::SetOverride("Content/MainMenu/MainMenu",
                                 {{"UpperRightPanel", {100, 40}}, {"BottomPanel", {0, 130}}});
  auto* menu = OpenMenu();
  auto& right = *menu->MainMenuUI.UpperRightPanel;
  auto& bottom = *menu->MainMenuUI.BottomPanel;
  EXPECT_FLOAT_EQ(right.anchoredPosition.x, -100);
  EXPECT_FLOAT_EQ(right.anchoredPosition.y, 40);
  EXPECT_FLOAT_EQ(bottom.anchoredPosition.y, -130);
  auto* cover = menu->MainMenuUI.FadePanel->GetComponent<engine::CanvasGroup>();
  RunFor(3.3);  // 0.5 s wait and most of the 3 s fade: still out of view
  EXPECT_GT(cover->alpha, 0.0f);
  EXPECT_FLOAT_EQ(right.anchoredPosition.x, -100);
  // That makes 4.4 s in all, just past the 0.5 + 3 + 0.8 = 4.3 s the whole opening takes.
  RunFor(1.1);  // fade over, 0.8 s slide over
  EXPECT_FLOAT_EQ(cover->alpha, 0.0f);
  EXPECT_NEAR(right.anchoredPosition.x, 100, 1e-3);
  EXPECT_NEAR(right.anchoredPosition.y, 40, 1e-3);
  EXPECT_NEAR(bottom.anchoredPosition.y, 130, 1e-3);
  // The cover never took a tap meant for the menu.
  EXPECT_EQ(Press("Canvas/BottomPanel/PlayLevelsMode"), engine::ClickResult::Ok);
}

TEST_F(MainMenuSceneTest, OnlyTheFirstPlayPressChangesTheScene) {
  // The two scene values answer different questions: pending is the scene the fade is about to
  // load, nextToLoad the one the loading screen is to go on to.
  struct Case {
    const char* name;
    bool loadingScreen;
    const char* first;
    GameMode mode;
    const char* pending;
    Scenes nextToLoad;
  };
  // SplashScreen in the last column means untouched: it is the value put in before the press, and
  // going straight to a scene leaves it there.
  const Case cases[] = {
      {"survival through the loading screen", true, "PlaySurvivalMode", GameMode::SurvivalMode, "LoadingScreen",
       Scenes::GamePlay},
      {"levels straight to the level selection", false, "PlayLevelsMode", GameMode::LevelMode, "LevelSelection",
       Scenes::SplashScreen},
      {"survival straight to the gameplay scene", false, "PlaySurvivalMode", GameMode::SurvivalMode, "GamePlay",
       Scenes::SplashScreen},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ResetRun();
    content::RegisterContent();
    engine::Resources::SetOverride("Content/MainMenu/MainMenu", {{"EnableLoadingScreen", c.loadingScreen}});
    auto* menu = OpenMenu();
    auto& facade = GameManager::Instance();
    // Both scene fields get values the menu would not choose here, so a change made by the press
    // can be told from a leftover.
    facade.SessionStartScene = Scenes::GamePlay;
    facade.NextSceneToLoad = Scenes::SplashScreen;
    std::string first = c.first;
    // Both buttons are pressed in either order, without a frame in between; the mode and pending
    // scene must be those of the first.
    if (first == "PlaySurvivalMode") {
      menu->PlaySurvivalMode();
      menu->PlayLevelsMode();
    } else {
      menu->PlayLevelsMode();
      menu->PlaySurvivalMode();
    }
    EXPECT_TRUE(menu->startLoadNextScene());
    EXPECT_EQ(facade.CurrentGameMode, c.mode);
    EXPECT_EQ(facade.SessionStartScene, Scenes::MainMenu);
    EXPECT_EQ(facade.NextSceneToLoad, c.nextToLoad);
    // No frame has run since the press, so the scene is still waiting in the fade system and can
    // be read there.
    EXPECT_EQ(*FadeSystem::Instance()->pendingScene(), c.pending);
  }
}

TEST_F(MainMenuSceneTest, RatingAsksForTheReviewOrOpensTheStorePageByPlatform) {
  struct Case {
    const char* platform;
    int reviews;
    std::vector<std::string> opened;
  };
  // Google and Apple ask for a review and open nothing, Amazon opens its store page and asks for
  // none, and UDP does neither.
  const Case cases[] = {{"Google", 1, {}},
                        {"Apple", 1, {}},
                        {"Amazon", 0, {"https://www.amazon.com/gp/mas/dl/android?p=com.hollowpine.huntingseason"}},
                        {"UDP", 0, {}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.platform);
    ResetRun();
    content::RegisterContent();
    engine::Resources::SetOverride("Varnel/Quennet/QNTSettings", {{"Platform", c.platform}});
    auto* menu = OpenMenu();
    // Capture starts once the menu is open, so that only what RateGame does is counted.
    test_support::TraceCapture trace;
    menu->RateGame();
    std::vector<std::string> opened;
    for (auto& event : trace.Events("open_url")) opened.push_back(event["url"]);
    EXPECT_EQ(static_cast<int>(trace.Events("review").size()), c.reviews);
    EXPECT_EQ(opened, c.opened);
  }
}

TEST_F(MainMenuSceneTest, PagesAndMoreGamesOpenTheirAddressesAndExitQuits) {
  auto* menu = OpenMenu();
  // The opening takes 4.3 s; before that the buttons are not yet where a tap could reach them.
  RunFor(4.5);  // the panels are in view
  test_support::TraceCapture trace;
  for (auto* path : {"Canvas/UpperLeftPanel/Facebook", "Canvas/UpperLeftPanel/Instagram",
                     "Canvas/UpperLeftPanel/Youtube", "Canvas/UpperRightPanel/MoreGames/OpenMoreGames"}) {
    EXPECT_EQ(Press(path), engine::ClickResult::Ok) << path;
  }
  std::vector<std::string> opened;
  for (auto& event : trace.Events("open_url")) opened.push_back(event["url"]);
  // Whole lists are compared, so a missing, repeated or swapped address fails as well as a wrong
  // one.
  EXPECT_EQ(opened, (std::vector<std::string>{"https://www.facebook.com/hollowpinegames",
                                              "https://www.instagram.com/hollowpinegames",
                                              "https://www.youtube.com/@hollowpinegames",
                                              "https://play.google.com/store/apps/dev?id=0000000000000000000"}));
  EXPECT_EQ(Press("Canvas/UpperRightPanel/OpenExitScreen"), engine::ClickResult::Ok);
  EXPECT_TRUE(Shown("Canvas/ExitScreen"));
  // The confirmation covers the menu.
  EXPECT_EQ(Press("Canvas/BottomPanel/PlayLevelsMode"), engine::ClickResult::Blocked);
  EXPECT_EQ(Press("Canvas/ExitScreen/Box/CloseExitScreen"), engine::ClickResult::Ok);
  EXPECT_FALSE(Shown("Canvas/ExitScreen"));
  // Closing the confirmation must not count as agreeing to quit, so this is checked before the
  // screen is opened again.
  EXPECT_FALSE(engine::Application::quitRequested());
  menu->OpenExitScreen();
  EXPECT_EQ(Press("Canvas/ExitScreen/Box/ExitGame"), engine::ClickResult::Ok);
  EXPECT_TRUE(engine::Application::quitRequested());
}

TEST_F(MainMenuSceneTest, ButtonSoundsNeedTheSoundControllerAndTheStoreItsInstance) {
  auto* menu = OpenMenu();
  test_support::TraceCapture trace;
  // No store manager or sound controller has been added yet. The store call then only logs, and
  // the exit screen opens without a sound.
  menu->OpenGameStore();
  menu->OpenExitScreen();
  EXPECT_TRUE(Logged(engine::LogLevel::Info,
                     "QNT_StoreManager is not present in the scene or it is disabled: OpenGameStore()"));
  EXPECT_TRUE(At("Canvas/ExitScreen")->activeSelf());
  EXPECT_EQ(trace.Events("sound").size(), 0u);

  // The controller gets a frame to start up before the next press.
  engine::GameObject::Create("SFXController")->AddComponent<QNT_SFXController>();
  Frame();
  // Dropping the earlier events ties the single sound counted below to CloseExitScreen.
  trace.Clear();
  menu->CloseExitScreen();
  EXPECT_FALSE(At("Canvas/ExitScreen")->activeSelf());
  EXPECT_EQ(trace.Count("sound play ButtonPress"), 1);
}

TEST_F(MainMenuSceneTest, ASuccessfulShareIsThanked) {
  auto* menu = OpenMenu();
  test_support::TraceCapture trace;
  menu->ShareGame();
  auto shares = trace.Events("share");
  ASSERT_EQ(shares.size(), 1u);
  EXPECT_EQ(shares[0]["text"],
            "Hunting Season\n Get this game now , It is awesome !\n"
            "https://play.google.com/store/apps/details?id=com.hollowpine.huntingseason");
  EXPECT_FALSE(native_services::CurrentAlert().has_value());  // the answer comes in a later frame
  // Two frames are run before looking again, as the thanks depends on the share's answer arriving.
  Frame();
  Frame();
  auto alert = native_services::CurrentAlert();
  ASSERT_TRUE(alert.has_value());
  EXPECT_EQ(alert->title, "Share Successfull");
  EXPECT_EQ(alert->message, "Thank you for sharing our game.");
  EXPECT_EQ(alert->buttons, std::vector<std::string>{"Ok"});
}

TEST_F(MainMenuSceneTest, ResetStartsTheProgressAfreshButKeepsTheMenuAsItWas) {
  auto record = std::make_unique<SaveData>();
  record->Level = 3;
  record->Coins = 250;
  SaveData::SetInstance(std::move(record));
  // Saved before the menu opens, because the level of 3 expected in GameManager below comes from
  // this record.
  ASSERT_TRUE(QNT_SaveSystem::SaveProgress());
  auto* menu = OpenMenu();
  EXPECT_EQ(GameManager::Instance().CurrentLevel, 3);
  menu->ResetGame();
  EXPECT_EQ(SaveData::Instance()->Level, 1);
  EXPECT_EQ(SaveData::Instance()->Coins, 0);
  // The reset changes the save record only; the running session keeps the level it was opened with
  // until something sets it again.
  EXPECT_EQ(GameManager::Instance().CurrentLevel, 3);
  // A blank record replaces the one in memory before loading, so the values below come from the
  // saved progress. Had the old record still been stored, loading would bring back 250 coins and
  // level 3.
  SaveData::SetInstance(std::make_unique<SaveData>());
  QNT_SaveSystem::LoadProgress();
  EXPECT_EQ(SaveData::Instance()->Coins, 0);
  EXPECT_EQ(SaveData::Instance()->Level, 1);
}

}  // namespace
}  // namespace hunt
