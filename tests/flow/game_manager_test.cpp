/*
 * Checks the flow facade from both sides: calls go into the single GameManager instance, and the
 * results are read from its own counters and state, from the controller's completed count, from
 * the fixture's fired table and from the log. Most tests work on the bare facade or on one
 * controller built by the shared scene fixture. The last one adds two screen components that
 * subscribe to the facade's event and then ask it to initialise. The facade sets itself up on
 * first access, so what must exist beforehand is created before Instance() is touched.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "flow/game_controller_scene.h"
#include "flow/game_manager.h"
#include "flow/qnt_game_controller.h"
#include "mediation/brokett.h"

namespace hunt {
namespace {

// Walks the world's objects instead of looking one up by name, so a duplicate gives 2 where a
// lookup would still succeed.
int CountNamed(const std::string& name) {
  int count = 0;
  engine::ForEachObject([&](engine::GameObject& object) { count += object.name == name; }, true);
  return count;
}

class GameManagerTest : public test_scene::GameControllerTest {
 protected:
  // A level of three objectives without a countdown. Every status check the facade makes counts
  // one more completed objective, so CompletedObjectives counts the checks.
  QNT_GameController* MakeController() {
    return Build([this](QNT_GameController& gc) {
      AddObjective(gc, 1);
      gc.Levels[0].EnableTimer = false;
    });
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

  // A second access must return the same object and must not build a second set of kit objects.
  EXPECT_EQ(&GameManager::Instance(), &facade);
  EXPECT_EQ(CountNamed("FadeSystem"), 1);
}

TEST_F(GameManagerTest, ExistingMediationComponentMeansNoBrokettObject) {
  // The component sits on an object with another name, so the zero below shows that the component
  // itself is what the facade looks for. It has to exist before the first access.
  engine::GameObject::Create("Mediation")->AddComponent<Brokett>();
  GameManager::Instance();
  EXPECT_EQ(CountNamed("Brokett"), 0);
}

TEST_F(GameManagerTest, ObjectiveCountStopsAtZeroAndStillReportsEachCompletion) {
  auto* controller = MakeController();
  auto& facade = GameManager::Instance();
  // Two is below the level's three objectives on purpose. The count goes 2, 1, 0 and then stays at
  // 0, while the controller still hears of the third completion.
  facade.Objectives = 2;
  facade.ObjectiveComplete();
  facade.ObjectiveComplete();
  EXPECT_EQ(facade.Objectives, 0);
  EXPECT_EQ(controller->CompletedObjectives, 2);
  // The controller's remaining figure agrees with the facade's count here, not with 3 - 2 = 1 from
  // its own level.
  EXPECT_EQ(controller->RemainingObjectives, 0);
  facade.ObjectiveComplete();
  EXPECT_EQ(facade.Objectives, 0);
  EXPECT_EQ(controller->CompletedObjectives, 3);
  // The three slots are summed, so the check does not depend on which event fires for which
  // completion.
  EXPECT_EQ(fired[1][0] + fired[1][1] + fired[1][2], 3);
}

TEST_F(GameManagerTest, NegativeObjectiveCountReportsNothing) {
  auto* controller = MakeController();
  // Below zero differs from zero: the call neither changes the count nor reaches the controller.
  GameManager::Instance().Objectives = -1;
  GameManager::Instance().ObjectiveComplete();
  EXPECT_EQ(controller->CompletedObjectives, 0);
  EXPECT_EQ(fired[1][0], 0);
  EXPECT_EQ(GameManager::Instance().Objectives, -1);
}

TEST_F(GameManagerTest, SecondLossOnlyWarns) {
  auto* controller = MakeController();
  auto& facade = GameManager::Instance();
  // Only the first loss is passed on. The second leaves the completed count at 1 and the first
  // reason's text in place.
  facade.GameLoose(1);
  facade.GameLoose(0);
  EXPECT_EQ(facade.CurrentGameState, GameState::GameLoose);
  EXPECT_EQ(controller->CompletedObjectives, 1);
  EXPECT_EQ(widgets.reasonText->text, "You shot a protected animal");
  EXPECT_TRUE(Logged(engine::LogLevel::Warning, "Game loose is being called multiple times !"));
  RunFor(1.1);
  EXPECT_TRUE(Shown(widgets.levelFailed));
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
    // Leaves the event before counting. A screen that stayed subscribed would be initialised again
    // when the next screen calls InitializeGame, and its count would reach 2.
    GameManager::Instance().OnGameInitialized.Remove(this, &HandshakeScreen::InitializeController);
    ++initialised;
  }

 protected:
  void Awake() override {
    // Subscribing has to come first, because the event is raised during InitializeGame. In the
    // opposite order the screen would miss its own call.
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
