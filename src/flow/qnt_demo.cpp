/*
 * Forwards button presses to the facade, the gameplay controller or the store, and holds no state
 * of its own.
 */
#include "flow/qnt_demo.h"

#include "engine/core/debug.h"
#include "flow/game_manager.h"
#include "flow/qnt_game_controller.h"
#include "services/store/qnt_store_manager.h"

namespace hunt {

void QNT_Demo::TaskComplete() { GameManager::Instance().ObjectiveComplete(); }

void QNT_Demo::GameLoose(int index) { GameManager::Instance().GameLoose(index); }

void QNT_Demo::PauseTimer() { GameManager::Instance().PauseTimer(); }

void QNT_Demo::ResumeTimer() { GameManager::Instance().ResumeTimer(); }

void QNT_Demo::SwitchPlayer(int index) {
  // Asks the controller directly instead of using the facade's SwitchPlayer, so the error names
  // this class when no controller is loaded.
  if (auto* controller = GameManager::Instance().GC()) {
    controller->SwitchPlayer(index, true);
  } else {
    engine::Debug::LogError("QNT_Demo.SwitchPlayer: no gameplay controller is loaded.");
  }
}

void QNT_Demo::OpenStore() {
  if (auto* store = QNT_StoreManager::Instance()) {
    store->OpenStore(false);
  } else {
    engine::Debug::LogWarning("StoreManager Instace not found !");
  }
}

}  // namespace hunt
