#pragma once

#include "engine/core/component.h"
#include "flow/ui_bundles.h"
#include "foundation/enums.h"

namespace hunt {

// Runs the main menu: asks for the menu's ads, fades its cover out and slides its panels in,
// starts level or survival mode, and serves the secondary buttons (settings, store, exit, share,
// rate, more games, the social pages, privacy, reset). Buttons whose targets the project lacks
// are hidden when the menu initialises.
class QNT_MainMenu : public engine::Component {
 public:
  // --- set in the scene ---
  Scenes NextScene = Scenes::MainMenu;  // the scene level mode opens
  bool EnableLoadingScreen = false;
  bool EnableSurvivalMode = false;
  Scenes SurvivalModeScene = Scenes::GamePlay;
  MainMenu_UI MainMenuUI;

  // --- buttons ---
  // The first play press starts the scene change; later ones are ignored until it is replaced.
  void PlayLevelsMode();
  void PlaySurvivalMode();
  void ShareGame();
  void OpenSettingsScreen();
  void OpenExitScreen();
  void CloseExitScreen();
  void ExitGame();
  void OpenGameStore();
  void PrivacyDialogue();
  void OpenMoreGames();
  void RateGame();
  void Facebook();
  void Instagram();
  void Youtube();
  // Starts the progress afresh: the save file is deleted and a fresh one written. The menu keeps
  // showing what it showed.
  void ResetGame();

  // Runs inside the facade's start-up handshake.
  void InitializeController();

  bool startLoadNextScene() const { return StartLoadNextScene; }
  void Report(nlohmann::ordered_json& fields) const override;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void InitializeAds();
  void FadeInScreen();
  void SlidePanelsIn();
  void StartPlay(GameMode mode);
  void LoadNextScene();

  bool StartLoadNextScene = false;
  Scenes CurrentScene = Scenes::MainMenu;
};

}  // namespace hunt
