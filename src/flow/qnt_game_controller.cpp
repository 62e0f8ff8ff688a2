#include "flow/qnt_game_controller.h"

#include "flow/game_manager.h"

namespace hunt {

void QNT_GameController::Awake() { GameManager::Instance().InitializeGC(); }

void QNT_GameController::CheckLevelStatus(int reasonIndex) {
  ++StatusChecks;
  LastReasonIndex = reasonIndex;
}

void QNT_GameController::SwitchPlayer(int index, bool) { RequestedPlayer = index; }

void QNT_GameController::Report(nlohmann::ordered_json& fields) const {
  fields["StatusChecks"] = StatusChecks;
  fields["LastReasonIndex"] = LastReasonIndex;
  fields["RequestedPlayer"] = RequestedPlayer;
}

}  // namespace hunt
