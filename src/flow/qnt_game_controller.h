#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "flow/level_data.h"
#include "flow/ui_bundles.h"
#include "foundation/enums.h"

namespace hunt {

// Runs the hunting scene for the kit: settles level and hunter, activates the level in play,
// places hunters and items, runs the countdown, turns objective reports and losses into a win or
// a loss, pays rewards, plays the result sequence and offers the scene's button operations. On the
// object tagged "GameController".
class QNT_GameController : public engine::Component {
 public:
  // --- set in the scene ---
  Scenes PreviousScene = Scenes::SplashScreen;
  Scenes NextScene = Scenes::SplashScreen;
  bool EnableLoadingScreen = false;
  GameMode ModeType = GameMode::LevelMode;
  int StartLevel = 0;
  bool DebugStartPlayer = false;
  int StartPlayer = 0;
  GamePlayUI Interface;
  bool DeactivateOnStart = false;
  std::vector<PlayerAttributesGameplay> Players;
  bool EnableBriefing = false;
  std::vector<LevelData> Levels;
  bool EnableSurvivalBriefing = false;
  LevelData SurvivalLevel;
  bool EnableReason = false;
  std::vector<GameOverReason> Reasons;
  float GameWinDelay = 0;
  float GameLooseDelay = 0;
  int RateCounter = 0;
  int PlayableLevels = 10;

  // --- run-time state ---
  int currentLevel = 0;
  int currentPlayer = 0;
  int LevelTime = 0;
  int minutes = 0;
  int seconds = 0;
  std::string currentTime;
  int TotalObjectives = 0;
  int CompletedObjectives = 0;
  int RemainingObjectives = 0;
  int ObjectiveMarkerCount = 0;
  engine::Ref<engine::GameObject> MainPlayer;
  Scenes CurrentScene = Scenes::SplashScreen;
  bool StartLoadNextScene = false;
  int Rewardamount = 0;
  int reward = 0;
  float TimePerct = 0;

  // --- hunters ---
  void SwitchPlayer(int PlayerIndex, bool DisableCurrentPlayer);
  void ActivatePlayer(int PlayerIndex);
  void DeactivatePlayer(int PlayerIndex, bool isActive);
  void SwitchControls();
  static void SetObjectPosition(engine::GameObject* object, engine::GameObject* placement);

  // --- objectives and outcome ---
  void ActivateObjective();
  void ObjectiveInstruction();
  void CheckLevelStatus(int ReasonIndex);
  // The countdown tick, repeated as "GameTimer" every second of game time while the level runs.
  void GameTimer();
  void IncreaseTime();  // +30 seconds
  bool IsSurvivalMode() const;
  // The level in play has been won (its objectives all completed).
  bool LevelWon() const { return levelWon; }

  // --- buttons ---
  void OpenSettings();
  void PauseGame();
  void ResumeGame();
  void HideLevelBrief();
  void LoadCurrentLevel();
  void LoadNextLevel();
  void LoadPreviousLevel();
  void CheckForRewardVideo();
  void WatchRewardedVideo();

  // The level record in play: entry currentLevel - 1 of Levels in level mode, SurvivalLevel in
  // survival mode; null when the level number has no entry.
  LevelData* LevelInPlay();

  void Report(nlohmann::ordered_json& fields) const override;

 protected:
  void Awake() override;
  void Start() override;

 private:
  void InitializeController();
  void InitializeScene();
  void InitializeLevel();
  void InitializePlayers();
  void SpawnPlayers();
  void SetupCurrentLevel();
  void ActivateCurrentLevel();
  void ActivateSurvivalMode();
  // The level record of level number `level` (1-based), or null when there is none.
  LevelData* LevelEntry(int level);
  void StartCountdown(const LevelData& level);
  void ShowControls(int PlayerIndex, bool shown);
  // Hides or shows a widget or scene object the scene may have left unset.
  static void SetShown(const engine::Ref<engine::GameObject>& object, bool shown);

  engine::Routine LevelStatusVerified();
  void GiveRewards();
  int CalculateRewardAmount(int index);
  void SaveRewards(CurrencyTypes RewardType, int rewardAmount);
  void SetGameOverReason(int reasonIndex);
  void UpdateLevel();
  void CloseSettings();
  void ButtonPressedSFX();
  void GiveRewardForVideo();
  // The common start of the three leave operations; false when a leave is already under way.
  bool BeginLeave();
  void LoadThroughFader(std::string sceneName);

  // Set by the first win: it pays the rewards once, however often the win is reported again, and
  // no later loss undoes it.
  bool levelWon = false;
};

}  // namespace hunt
