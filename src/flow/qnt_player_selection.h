#pragma once

#include <vector>

#include "engine/core/component.h"
#include "flow/level_data.h"
#include "flow/ui_bundles.h"
#include "foundation/enums.h"

namespace hunt {

// Runs the hunter selection screen: shows one hunter at a time (preview, name, attribute bars),
// pages through them, says why a hunter is locked, sells coin-bought hunters, and continues to the
// hunt with the shown one. Keeps the save record's hunter list as long as Players.
class QNT_PlayerSelection : public engine::Component {
 public:
  // --- set in the scene ---
  Scenes PreviousScene = Scenes::LevelSelection;  // back in level mode
  Scenes NextScene = Scenes::GamePlay;
  bool EnableLoadingScreen = true;
  Selection_UI SelectionUI;
  std::vector<PlayerAttributes> Players;  // the gameplay scene's hunters, in its order

  // --- buttons ---
  void SelectPrevious();
  void SelectNext();
  // Continues to the hunt with the shown hunter; the first press starts the scene change.
  void NextButton();
  // Level mode: back to PreviousScene; survival mode: to the main menu.
  void BackButton();
  // VirtualItem buys the shown hunter with coins (an alert says how it went); the save file is
  // written after every attempt.
  void PurchasePlayer(ItemPurchaseTypes purchaseType);

  // Runs inside the facade's start-up handshake.
  void InitializeController();
  // The shown hunter may be played.
  bool IsPlayerUnlocked() const;

  int shownPlayer() const { return currentPlayer; }
  void Report(nlohmann::ordered_json& fields) const override;

 protected:
  void Awake() override;
  void Start() override;

 private:
  void InitializePlayers();
  void GetPlayerInfo();
  void ShowAttributes(const PlayerAttributes& hunter);
  void ShowLockedInfo(const PlayerAttributes& hunter);
  void SetSelectionButtonsState();
  void UpdateCoinsAmount();
  void LoadPreviousScene();

  int currentPlayer = 0;
  bool StartLoadNextScene = false;
  Scenes CurrentScene = Scenes::PlayerSelection;
};

}  // namespace hunt
