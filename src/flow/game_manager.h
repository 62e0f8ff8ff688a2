#pragma once

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "foundation/enums.h"

namespace hunt {

class QNT_GameController;

// The kit's facade: one process-wide object that carries the state of play from scene to scene
// and runs the start-up handshake of every screen controller. Created on first access; lives
// until the process ends (the runner and tests may drop it between runs).
class GameManager {
 public:
  // The single facade; the first access creates it and its persistent kit objects.
  static GameManager& Instance();
  static bool HasInstance();
  // Forgets the facade so the next access starts a new one (a new run).
  static void DropInstance();

  // The start-up handshake: screen controllers add their InitializeController here, then call
  // InitializeGame(); the first thing each InitializeController does is remove itself.
  engine::Event<> OnGameInitialized;

  int CurrentLevel = 1;   // 1-based
  int CurrentPlayer = 1;  // 1-based
  int Objectives = 1;     // still to complete in the level in play
  Scenes SessionStartScene = Scenes::GamePlay;
  Scenes NextSceneToLoad = Scenes::SplashScreen;
  GameMode CurrentGameMode = GameMode::LevelMode;
  GameState CurrentGameState = GameState::None;

  // Loads the save record if it is not in memory yet, then raises OnGameInitialized.
  void InitializeGame();
  // The shared identity from the kit settings, the fader object, and the mediation object when
  // none exists.
  void CreateKitObjects();
  static bool IsSFXControllerAvailable();

  // Finds the gameplay controller on the object tagged "GameController".
  void InitializeGC();
  QNT_GameController* GC() const;

  void ObjectiveComplete();
  // A loss of a level already won only warns: a decided level stays decided.
  void GameLoose(int reasonIndex);
  void SwitchPlayer(int index, bool active);
  // Pause and resume play (the pause screen, the settings panel, the level brief). A lost level
  // stays lost: neither leaves GameLoose.
  void PauseTimer();
  void ResumeTimer();

 private:
  GameManager() = default;
  QNT_GameController* ControllerOrLog(const char* operation) const;

  engine::Ref<QNT_GameController> GC_;
};

}  // namespace hunt
