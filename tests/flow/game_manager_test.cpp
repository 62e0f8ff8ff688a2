#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "flow/game_manager.h"
#include "flow/qnt_game_controller.h"
#include "mediation/brokett.h"
#include "support/game_fixture.h"

namespace hunt {
namespace {

using test_support::GameFixture;

int CountNamed(const std::string& name) {
  int count = 0;
  engine::ForEachObject([&](engine::GameObject& object) { count += object.name == name; }, true);
  return count;
}

class GameManagerTest : public GameFixture {
 protected:
  QNT_GameController* MakeController() {
    auto* object = engine::GameObject::Create("GameController");
    object->tag = "GameController";
    auto* controller = object->AddComponent<QNT_GameController>();
    GameManager::Instance().InitializeGC();
    return controller;
  }
};

TEST_F(GameManagerTest, FirstAccessStartsFreshAndCreatesTheKitObjectsOnce) {
  auto& facade = GameManager::Instance();
  EXPECT_EQ(facade.CurrentLevel, 1);
  EXPECT_EQ(facade.CurrentPlayer, 1);
  EXPECT_EQ(facade.Objectives, 1);
  EXPECT_EQ(facade.SessionStartScene, Scenes::GamePlay);
  EXPECT_EQ(facade.NextSceneToLoad, Scenes::SplashScreen);
  EXPECT_EQ(facade.CurrentGameState, GameState::None);
  EXPECT_EQ(CountNamed("FadeSystem"), 1);
  EXPECT_EQ(CountNamed("Brokett"), 1);

  EXPECT_EQ(&GameManager::Instance(), &facade);
  EXPECT_EQ(CountNamed("FadeSystem"), 1);
}

TEST_F(GameManagerTest, ExistingMediationComponentMeansNoBrokettObject) {
  engine::GameObject::Create("Mediation")->AddComponent<Brokett>();
  GameManager::Instance();
  EXPECT_EQ(CountNamed("Brokett"), 0);
}

TEST_F(GameManagerTest, ObjectiveCountStopsAtZeroAndStillReportsEachCompletion) {
  auto* controller = MakeController();
  auto& facade = GameManager::Instance();
  facade.Objectives = 2;
  facade.ObjectiveComplete();
  facade.ObjectiveComplete();
  EXPECT_EQ(facade.Objectives, 0);
  EXPECT_EQ(controller->StatusChecks, 2);
  facade.ObjectiveComplete();
  EXPECT_EQ(facade.Objectives, 0);
  EXPECT_EQ(controller->StatusChecks, 3);
  EXPECT_EQ(controller->LastReasonIndex, 0);
}

TEST_F(GameManagerTest, NegativeObjectiveCountReportsNothing) {
  auto* controller = MakeController();
  GameManager::Instance().Objectives = -1;
  GameManager::Instance().ObjectiveComplete();
  EXPECT_EQ(controller->StatusChecks, 0);
  EXPECT_EQ(GameManager::Instance().Objectives, -1);
}

TEST_F(GameManagerTest, SecondLossOnlyWarns) {
  auto* controller = MakeController();
  auto& facade = GameManager::Instance();
  facade.GameLoose(2);
  facade.GameLoose(3);
  EXPECT_EQ(facade.CurrentGameState, GameState::GameLoose);
  EXPECT_EQ(controller->StatusChecks, 1);
  EXPECT_EQ(controller->LastReasonIndex, 2);
  EXPECT_TRUE(Logged(engine::LogLevel::Warning, "Game loose is being called multiple times !"));
}

TEST_F(GameManagerTest, ReportsWithoutAControllerAreLoggedNotCrashes) {
  GameManager::Instance().ObjectiveComplete();
  GameManager::Instance().SwitchPlayer(2, true);
  EXPECT_EQ(CountLogged("no gameplay controller is loaded"), 2);
}

TEST_F(GameManagerTest, PauseAndResumeSetTheGameState) {
  auto& facade = GameManager::Instance();
  facade.PauseTimer();
  EXPECT_EQ(facade.CurrentGameState, GameState::GamePaused);
  facade.ResumeTimer();
  EXPECT_EQ(facade.CurrentGameState, GameState::GameResumed);
}

// A screen controller following the handshake.
class HandshakeScreen : public engine::Component {
 public:
  int initialised = 0;
  void InitializeController() {
    GameManager::Instance().OnGameInitialized.Remove(this, &HandshakeScreen::InitializeController);
    ++initialised;
  }

 protected:
  void Awake() override {
    GameManager::Instance().OnGameInitialized.Add(this, &HandshakeScreen::InitializeController);
    GameManager::Instance().InitializeGame();
  }
};

TEST_F(GameManagerTest, HandshakeInitialisesEachScreenOnceWithTheSaveRecordLoaded) {
  auto* first = engine::GameObject::Create("First")->AddComponent<HandshakeScreen>();
  ASSERT_NE(SaveData::Instance(), nullptr);
  auto* second = engine::GameObject::Create("Second")->AddComponent<HandshakeScreen>();
  EXPECT_EQ(first->initialised, 1);
  EXPECT_EQ(second->initialised, 1);
  EXPECT_FALSE(GameManager::Instance().OnGameInitialized.HasListeners());
}

}  // namespace
}  // namespace hunt
