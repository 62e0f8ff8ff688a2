#pragma once

#include "engine/core/component.h"

namespace hunt {

// The gameplay controller of the hunting scene, on the object tagged "GameController". This is
// its entry surface for the facade; level set-up, the countdown and the outcome build on it.
class QNT_GameController : public engine::Component {
 public:
  // Advances to the next objective or decides the level; `reasonIndex` selects the loss reason.
  void CheckLevelStatus(int reasonIndex);
  // Makes hunter number `index` (1-based) the active hunter; `active` also switches the previous
  // one off.
  void SwitchPlayer(int index, bool active);

  // What the facade has reported so far in this scene.
  int StatusChecks = 0;
  int LastReasonIndex = -1;
  int RequestedPlayer = 0;

  void Report(nlohmann::ordered_json& fields) const override;

 protected:
  // The facade learns of the controller first thing, as the controller's initialisation starts.
  void Awake() override;
};

}  // namespace hunt
