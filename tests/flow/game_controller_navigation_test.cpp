// Leaving the gameplay scene through the fader: retry, next and back.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/resources.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "flow/fade_system.h"
#include "flow/game_controller_scene.h"

namespace hunt::test_scene {
namespace {

using engine::Animator;

// Declared ahead of the class so that the pointer below can be used by the scene builders.
class GameControllerNavigationTest;
GameControllerNavigationTest* current = nullptr;  // the running test, for the scene builders

// Long enough to watch the gameplay scene between a leave request and the scene change.
constexpr float kFadeOutSeconds = 2;

// Builds the cover that the fader animates. Its states run in a ring: Idle, FadeOut, Covered,
// FadeIn and back to Idle. FadeOut and FadeIn move on when they end, while Idle and Covered wait
// for a trigger. A FadeOut trigger is also taken during FadeIn, so a new leave need not wait for
// Idle.
engine::GameObject* BuildCover(engine::Transform* parent) {
  auto* root = engine::GameObject::Create("TestCover", parent);
  engine::Ref<FadeEvents> events(root->AddComponent<FadeEvents>());
  auto* animator = root->AddComponent<Animator>();
  // The result sequence slows the game to 0.01. On scaled time the two-second fade would then take
  // 200 seconds.
  animator->updateMode = Animator::UpdateMode::UnscaledTime;
  animator->AddState("Idle", 1);
  animator->AddState("FadeOut", kFadeOutSeconds);
  animator->AddState("Covered", 1);
  animator->AddState("FadeIn", 0.1f);
  animator->AddTransition("Idle", "FadeOut", Animator::Condition::Trigger("FadeOut"));
  animator->AddTransition("FadeIn", "FadeOut", Animator::Condition::Trigger("FadeOut"));
  animator->AddTransition("FadeOut", "Covered", Animator::Condition::OnEnd());
  animator->AddTransition("Covered", "FadeIn", Animator::Condition::Trigger("FadeIn"));
  animator->AddTransition("FadeIn", "Idle", Animator::Condition::OnEnd());
  // Reports the end of the fade, on which the scene change waits. The callback keeps a Ref and
  // tests it before use, as the animator's callback does not itself keep the component alive.
  animator->SetStateEndCallback("FadeOut", [events] {
    if (events) events->OnFadeCompleted();
  });
  return root;
}

// Fixture that registers the gameplay scene, its four destinations and the fader, so that a leave
// runs through the real scene manager. Open loads the gameplay scene and returns its controller;
// later loads are gathered in loaded.
class GameControllerNavigationTest : public GameControllerTest {
 protected:
  void SetUp() override {
    GameControllerTest::SetUp();
    current = this;
    // Registrations live for the process; with no test running they build nothing.
    for (std::string name : {"MainMenu", "LevelSelection", "PlayerSelection", "LoadingScreen"}) {
      // The name is captured by value because the builder outlives the loop. One root object is
      // enough, since the tests only look at which scene was loaded.
      engine::SceneManager::Register(name, [name] { engine::GameObject::Create(name + "Root"); });
    }
    engine::SceneManager::Register("GamePlay", [] {
      // The tweak is read when the scene loads, so a test must set it before it calls Open.
      if (current) current->Build(current->tweak);
    });
    engine::Resources::RegisterTemplate("Varnel/FadeSystem/Fader (Landscape)", [](engine::Transform* parent) {
      return current ? BuildCover(parent) : nullptr;
    });
  }
  void TearDown() override {
    GameControllerTest::TearDown();
    current = nullptr;
  }

  // Opens the gameplay scene by name, as the loading screen does, and records later scene loads.
  QNT_GameController* Open() {
    Facade();
    loaded.clear();
    engine::SceneManager::LoadSceneNow("GamePlay");
    // Added after the gameplay scene has loaded, so loaded holds only what a leave brings about.
    engine::SceneManager::activeSceneChanged().Add([this](std::string, std::string scene) { loaded.push_back(scene); });
    Frame();
    return built;
  }

  std::function<void(QNT_GameController&)> tweak;
  std::vector<std::string> loaded;
};

using Leave = void (QNT_GameController::*)();

// One way to leave and where it must end. scene is the first scene to open; with the loading
// screen on, that is LoadingScreen, and the final destination is handed over in nextToLoad.
// Without it, nextToLoad stays at SplashScreen.
struct LeaveCase {
  const char* name;
  Leave leave;
  bool loadingScreen;
  GameMode mode;
  int level;
  int playable;
  const char* scene;
  Scenes nextToLoad;
  Scenes session;
};

TEST_F(GameControllerNavigationTest, EachLeaveGoesToItsScene) {
  const Leave retry = &QNT_GameController::LoadCurrentLevel;
  const Leave next = &QNT_GameController::LoadNextLevel;
  const Leave back = &QNT_GameController::LoadPreviousLevel;
  const auto level = GameMode::LevelMode;
  const auto survival = GameMode::SurvivalMode;
  // Next changes the session start scene to LoadingScreen, while retry and back keep the
  // LevelSelection set below. Next leads to PlayerSelection as long as a playable level follows;
  // level 3 of 3 and survival have none and go to MainMenu.
  const LeaveCase cases[] = {
      {"retry reloads", retry, false, level, 1, 10, "GamePlay", Scenes::SplashScreen, Scenes::LevelSelection},
      {"retry via loading", retry, true, level, 1, 10, "LoadingScreen", Scenes::GamePlay, Scenes::LevelSelection},
      {"next", next, false, level, 1, 10, "PlayerSelection", Scenes::SplashScreen, Scenes::LoadingScreen},
      {"next via loading", next, true, level, 1, 10, "LoadingScreen", Scenes::PlayerSelection, Scenes::LoadingScreen},
      {"next after the last level", next, false, level, 3, 3, "MainMenu", Scenes::SplashScreen, Scenes::LoadingScreen},
      {"next in survival", next, true, survival, 1, 10, "LoadingScreen", Scenes::MainMenu, Scenes::LoadingScreen},
      {"back", back, false, level, 2, 10, "MainMenu", Scenes::SplashScreen, Scenes::LevelSelection},
      {"back via loading", back, true, level, 2, 10, "LoadingScreen", Scenes::MainMenu, Scenes::LevelSelection},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    NewRun();
    engine::Resources::SetOverride("Varnel/Quennet/QNTSettings", {{"PlayableLevels", c.playable}});
    // Set before Open, so that the controller starts with this session, level and mode.
    Facade().SessionStartScene = Scenes::LevelSelection;
    Facade().CurrentLevel = c.level;
    Facade().CurrentGameMode = c.mode;
    bool loading = c.loadingScreen;
    // The flag is copied because tweak is a member and lasts longer than this pass of the loop.
    tweak = [loading](QNT_GameController& gc) { gc.EnableLoadingScreen = loading; };
    auto* controller = Open();
    (controller->*c.leave)();
    // The request is noted at once, although the scene changes only after the fade.
    EXPECT_TRUE(controller->StartLoadNextScene);
    RunFor(kFadeOutSeconds + 0.5);
    // Compares the whole list, so a second scene load would fail as well.
    EXPECT_EQ(loaded, std::vector<std::string>{c.scene});
    EXPECT_EQ(Facade().NextSceneToLoad, c.nextToLoad);
    EXPECT_EQ(Facade().SessionStartScene, c.session);
  }
}

TEST_F(GameControllerNavigationTest, FirstLeaveRequestIsFinal) {
  auto* controller = Open();
  controller->LoadNextLevel();
  controller->LoadNextLevel();
  controller->LoadPreviousLevel();
  // The later requests have not added a second handler, which would load another scene at the end
  // of the fade.
  EXPECT_EQ(FadeSystem::Instance()->OnSceneLoaded.Count(), 1u);
  RunFor(kFadeOutSeconds + 0.5);
  // This is the goal of the first request; LoadPreviousLevel would have led to MainMenu.
  EXPECT_EQ(loaded, std::vector<std::string>{"PlayerSelection"});
}

TEST_F(GameControllerNavigationTest, LeavingStopsTheResultSequenceButNotTheCountdown) {
  auto* controller = Open();
  controller->LoadPreviousLevel();
  // Stays inside the two-second fade, so the controller is still there to be asked.
  RunFor(1.5);
  EXPECT_TRUE(controller->IsInvoking("GameTimer"));
  // The level starts at 120 seconds and has ticked twice since the scene opened.
  EXPECT_EQ(controller->LevelTime, 118);

  NewRun();
  controller = Open();
  Facade().GameLoose(0);
  // Still inside the one-second delay before the failed panel appears.
  RunFor(0.5);
  controller->LoadCurrentLevel();
  RunFor(1.0);  // past GameLooseDelay, still before the scene changes
  // 1.5 seconds after the loss the panel would be due, but the fade has half of its two seconds or
  // more to go. The old scene is therefore still open, and the panel is missing because the leave
  // stopped the sequence.
  EXPECT_TRUE(loaded.empty());
  EXPECT_FALSE(Shown(widgets.levelFailed));
}

TEST_F(GameControllerNavigationTest, LeavingAfterTheResultRestoresTheTimeScale) {
  auto* controller = Open();
  Facade().GameLoose(0);
  RunFor(3);
  ASSERT_FLOAT_EQ(engine::Time::timeScale(), 0.01f);
  controller->LoadNextLevel();
  // No frame has run since the request, so the call itself restores the scale.
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
}

}  // namespace
}  // namespace hunt::test_scene
