// The fader, the splash and the loading screen with the game's real scenes and covers.

#include <gtest/gtest.h>

#include "content/content.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "flow/fade_system.h"
#include "flow/game_manager.h"
#include "flow/qnt_loading_screen.h"
#include "services/save/save_data.h"
#include "support/game_fixture.h"

namespace hunt {
namespace {

class TransitionsTest : public test_support::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    content::RegisterContent();
  }
  const std::string& Scene() const { return engine::SceneManager::activeSceneName(); }
  // Opens a scene at once, without a fade, and runs one frame so that its components have acted
  // before the test looks. The splash test relies on that frame for its padding.
  void Open(const std::string& scene) {
    GameManager::Instance();  // the fader comes with the facade
    engine::SceneManager::LoadSceneNow(scene);
    Frame();
  }
};

TEST_F(TransitionsTest, SecondFaderDestroysItselfAndLeavesTheFirstInCharge) {
  GameManager::Instance();
  FadeSystem* first = FadeSystem::Instance();
  ASSERT_NE(first, nullptr);
  auto* copy = engine::GameObject::Create("FadeSystem");
  // The Ref turns false once the object is destroyed, which the raw pointer cannot show.
  engine::Ref<engine::GameObject> copy_ref(copy);
  copy->AddComponent<FadeSystem>();
  Frame();
  EXPECT_FALSE(copy_ref);
  EXPECT_EQ(FadeSystem::Instance(), first);
}

TEST_F(TransitionsTest, FadeWithoutNameLoadsNothingButAStoredNameIsLoaded) {
  Open("MainMenu");
  auto* fader = FadeSystem::Instance();
  // Nothing is stored yet, so the fade runs through without a load and must also leave no listener
  // behind for a later scene change to trigger.
  fader->LoadScene(std::nullopt);
  RunFor(2);
  EXPECT_EQ(Scene(), "MainMenu");
  EXPECT_FALSE(fader->OnSceneLoaded.HasListeners());

  fader->LoadScene(std::string("LevelSelection"));
  fader->LoadScene(std::nullopt);  // keeps the stored name
  RunFor(2);
  EXPECT_EQ(Scene(), "LevelSelection");
  // The name is used up by the load, so a later fade without a name has nothing to load.
  EXPECT_FALSE(fader->pendingScene().has_value());
}

TEST_F(TransitionsTest, LaterNameWinsAndTheSceneLoadsOnce) {
  Open("MainMenu");
  int loads = 0;
  // Added after Open, so the opening of MainMenu is not counted.
  engine::SceneManager::activeSceneChanged().Add([&](std::string, std::string) { ++loads; });
  FadeSystem::Instance()->LoadScene(std::string("LevelSelection"));
  FadeSystem::Instance()->LoadScene(std::string("PlayerSelection"));
  RunFor(2);
  EXPECT_EQ(Scene(), "PlayerSelection");
  EXPECT_EQ(loads, 1);
}

TEST_F(TransitionsTest, RequestsDuringOneFadeOutLoadOnceAndLeaveTheCoverClear) {
  struct Case {
    const char* name;
    // The counts add up: 5 and 20 put the extra requests at frames 5 and 25 after the first. A 0
    // runs no frame, so that request falls in the same frame as the first.
    std::vector<int> frames_between;  // frames run before each request after the first
  };
  const Case cases[] = {{"one request", {}},
                        {"two in one frame", {0}},
                        {"three spread over the fade-out", {5, 20}},
                        {"one on the fade-out's last frames", {28}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a new world, so the content must be registered again and the fader fetched
    // anew; a pointer from the previous case would be stale.
    ResetRun();
    content::RegisterContent();
    Open("MainMenu");
    int loads = 0;
    engine::SceneManager::activeSceneChanged().Add([&](std::string, std::string) { ++loads; });
    auto* fader = FadeSystem::Instance();
    fader->LoadScene(std::string("LevelSelection"));
    for (int frames : c.frames_between) {
      for (int i = 0; i < frames; ++i) Frame();
      // Later requests carry no name and depend on the stored one. If each of them left its own
      // load waiting for the end of the fade-out, loads would exceed 1.
      fader->LoadScene(std::nullopt);
    }
    RunFor(3);
    EXPECT_EQ(Scene(), "LevelSelection");
    EXPECT_EQ(loads, 1);
    auto* cover = fader->GetComponentInChildren<engine::CanvasGroup>(true);
    ASSERT_NE(cover, nullptr);
    EXPECT_FLOAT_EQ(cover->alpha, 0.0f);
    // Checked apart from alpha, since a fully transparent cover that still blocked raycasts would
    // swallow the clicks meant for the scene below.
    EXPECT_FALSE(cover->blocksRaycasts);
    EXPECT_FALSE(fader->OnSceneLoaded.HasListeners());
    // The fader still works afterwards.
    fader->LoadScene(std::string("MainMenu"));
    RunFor(3);
    EXPECT_EQ(Scene(), "MainMenu");
    EXPECT_FLOAT_EQ(cover->alpha, 0.0f);
  }
}

TEST_F(TransitionsTest, SplashPadsTheHunterList) {
  engine::Resources::SetOverride("Varnel/Quennet/QNTSettings", {{"TotalPlayers", 4}});
  struct Case {
    std::vector<PlayerData> before;
    std::vector<bool> after;
  };
  // With a target of 4, an empty list becomes four hunters with only the first unlocked, and a
  // list of two gains two locked ones. The list of five is already longer: it is neither cut nor
  // changed, and its locked first hunter stays locked.
  const Case cases[] = {
      {{}, {true, false, false, false}},
      {{PlayerData(true), PlayerData(true)}, {true, true, false, false}},
      {{PlayerData(false), PlayerData(true), PlayerData(true), PlayerData(false), PlayerData(true)},
       {false, true, true, false, true}},
  };
  for (auto& c : cases) {
    ResetRun();
    content::RegisterContent();
    // Set after the reset and before the splash opens, because TotalPlayers is the length the
    // splash pads to.
    engine::Resources::SetOverride("Varnel/Quennet/QNTSettings", {{"TotalPlayers", 4}});
    SaveData::SetInstance(std::make_unique<SaveData>());
    SaveData::Instance()->PlayersData = c.before;
    Open("SplashScreen");
    std::vector<bool> unlocked;
    for (auto& p : SaveData::Instance()->PlayersData) unlocked.push_back(p.isUnlocked);
    EXPECT_EQ(unlocked, c.after);
  }
}

TEST_F(TransitionsTest, IconLoadingHidesTheBarAndStillActivates) {
  GameManager::Instance().NextSceneToLoad = Scenes::LevelSelection;
  // Open is avoided here: it would run a frame with the scene's own LoadingType before the test
  // can switch it to Icon.
  engine::SceneManager::LoadSceneNow("LoadingScreen");
  auto* screen = engine::FindObjectOfType<QNT_LoadingScreen>();
  screen->LoadingType = QNT_LoadingScreen::LoadingTypes::Icon;
  Frame();
  EXPECT_TRUE(screen->LoadingIcon->activeSelf());
  EXPECT_FALSE(screen->LoadingBar->activeSelf());
  RunFor(8);
  EXPECT_EQ(Scene(), "LevelSelection");
}

TEST_F(TransitionsTest, TargetActivatesOnlyOnceFillAndLoadAreFarEnough) {
  GameManager::Instance().NextSceneToLoad = Scenes::MainMenu;
  Open("LoadingScreen");
  auto* screen = engine::FindObjectOfType<QNT_LoadingScreen>();
  // The loading screen goes away with its scene, and this Ref tells when. The loop tests it before
  // and after each frame, so that screen, a raw pointer, is not used once the scene is gone.
  engine::Ref<engine::Image> fill = screen->LoadingBarFill;
  float previous = 0;
  bool activated = false;
  // At most 600 frames, 10 s at 60 frames a second, so a load that never completes fails the test
  // instead of hanging it.
  for (int i = 0; i < 60 * 10 && !activated && fill; ++i) {
    Frame();
    if (!fill) break;
    EXPECT_GE(fill->fillAmount(), previous);
    previous = fill->fillAmount();
    if (screen->levelLoadComplete()) {
      activated = true;
      EXPECT_GE(fill->fillAmount(), 0.98f);
    }
  }
  // Without this check a loop that ended early would pass, the 0.98 limit never having been
  // tested.
  EXPECT_TRUE(activated);
  RunFor(3);
  EXPECT_EQ(Scene(), "MainMenu");
}

TEST_F(TransitionsTest, FullBarBeforeTheLoadIsReadyStillActivates) {
  GameManager::Instance().NextSceneToLoad = Scenes::MainMenu;
  Open("LoadingScreen");
  auto* screen = engine::FindObjectOfType<QNT_LoadingScreen>();
  // A long frame can carry the fill to exactly 1 while the load is still below 0.9.
  screen->LoadingBarFill->SetFillAmount(1);
  // A screen that stopped working once its bar was full would still be on LoadingScreen after
  // these 8 s.
  RunFor(8);
  EXPECT_EQ(Scene(), "MainMenu");
}

}  // namespace
}  // namespace hunt
