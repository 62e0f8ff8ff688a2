/*
 * Keeps the state of play in one process-wide object and passes play events on to the scene's
 * gameplay controller. The first Instance() call stores the object and then creates its fader and
 * mediation objects. Screen controllers subscribe to OnGameInitialized and call InitializeGame(),
 * which makes sure a save record is in memory before raising the event. The gameplay controller
 * then calls InitializeGC(), and from there objective, loss and player-switch calls reach it
 * through GC_.
 */
#include "flow/game_manager.h"

#include <memory>

#include <fmt/format.h>

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/instance_registry.h"
#include "engine/core/world.h"
#include "flow/fade_system.h"
#include "flow/qnt_game_controller.h"
#include "foundation/qnt_settings.h"
#include "mediation/brokett.h"
#include "mediation/shared_identity.h"
#include "services/save/qnt_save_system.h"
#include "services/save/save_data.h"
#include "services/sound/qnt_sfx_controller.h"

namespace hunt {
namespace {

engine::RunLongInstance<GameManager>& Slot() {
  static engine::RunLongInstance<GameManager> slot("GameManager");
  return slot;
}

}  // namespace

GameManager& GameManager::Instance() {
  auto& slot = Slot();
  if (!slot) {
    // Stored after the kit objects exist, as the first access promises; a re-entrant access
    // during creation sees the same object through the raw pointer below.
    auto created = std::unique_ptr<GameManager>(new GameManager());
    GameManager* raw = created.get();
    slot.Set(std::move(created));
    raw->CreateKitObjects();
  }
  return *slot.Get();
}

bool GameManager::HasInstance() { return static_cast<bool>(Slot()); }

void GameManager::DropInstance() { Slot().Reset(); }

void GameManager::InitializeGame() {
  // A record already in memory skips the load, so the handshake of a later screen does not run
  // LoadProgress over it again.
  if (!SaveData::Instance()) {
    SaveData::SetInstance(std::make_unique<SaveData>());
    QNT_SaveSystem::LoadProgress();
  }
  if (OnGameInitialized.HasListeners()) OnGameInitialized.Invoke();
}

void GameManager::CreateKitObjects() {
  OverrideSharedData();
  auto* fader = engine::GameObject::Create("FadeSystem");
  fader->AddComponent<FadeSystem>();
  if (!engine::FindObjectOfType<Brokett>()) {
    auto* mediation = engine::GameObject::Create("Brokett");
    mediation->AddComponent<Brokett>();
  }
}

bool GameManager::IsSFXControllerAvailable() { return QNT_SFXController::Instance() != nullptr; }

void GameManager::InitializeGC() {
  auto* holder = engine::FindWithTag("GameController");
  // Assigned in both cases, so a controller found in an earlier scene is not kept when the tag
  // finds nothing.
  GC_ = holder ? holder->GetComponent<QNT_GameController>() : nullptr;
}

QNT_GameController* GameManager::GC() const { return GC_.Get(); }

QNT_GameController* GameManager::ControllerOrLog(const char* operation) const {
  auto* controller = GC_.Get();
  if (!controller) {
    engine::Debug::LogError(
        fmt::format("GameManager.{}: no gameplay controller is loaded; the call has no effect.", operation));
  }
  return controller;
}

void GameManager::ObjectiveComplete() {
  // A count of 2 becomes 1 and a count of 1 becomes 0. At 0 the count stays put but the controller
  // is still asked to check the level; a negative count stops here.
  if (Objectives > 0) {
    --Objectives;
  } else if (Objectives < 0) {
    return;
  }
  if (auto* controller = ControllerOrLog("ObjectiveComplete")) controller->CheckLevelStatus(0);
}

void GameManager::GameLoose(int reasonIndex) {
  if (CurrentGameState == GameState::GameLoose) {
    engine::Debug::LogWarning("Game loose is being called multiple times !");
    return;
  }
  auto* controller = ControllerOrLog("GameLoose");
  // Has to come before the state is written: PauseTimer and ResumeTimer refuse to leave GameLoose,
  // so a won level would stay marked as lost.
  if (controller && controller->LevelWon()) {
    engine::Debug::LogWarning("GameManager.GameLoose: the level is already won; the loss is ignored.");
    return;
  }
  CurrentGameState = GameState::GameLoose;
  if (controller) controller->CheckLevelStatus(reasonIndex);
}

void GameManager::SwitchPlayer(int index, bool active) {
  if (auto* controller = ControllerOrLog("SwitchPlayer")) controller->SwitchPlayer(index, active);
}

void GameManager::PauseTimer() {
  if (CurrentGameState != GameState::GameLoose) CurrentGameState = GameState::GamePaused;
}

void GameManager::ResumeTimer() {
  if (CurrentGameState != GameState::GameLoose) CurrentGameState = GameState::GameResumed;
}

}  // namespace hunt
