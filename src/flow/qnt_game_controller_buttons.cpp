// What the gameplay scene's buttons call: pause, settings, the level brief, leaving the scene and
// the rewarded video.

#include <optional>
#include <string>

#include "engine/core/application.h"
#include "engine/core/debug.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/input/cursor.h"
#include "engine/ui/button.h"
#include "flow/fade_system.h"
#include "flow/game_manager.h"
#include "flow/qnt_game_controller.h"
#include "flow/rewarded_video_receiver.h"
#include "foundation/qnt_settings.h"
#include "foundation/shared_utils.h"
#include "mediation/ads_manager.h"
#include "mediation/brokett.h"
#include "services/settings/qnt_game_settings.h"
#include "services/sound/qnt_sfx_controller.h"

namespace hunt {
namespace {

// Null while no sound controller is available, so callers test the pointer and the button still
// does the rest of its work without sound.
QNT_SFXController* Sound() { return GameManager::IsSFXControllerAvailable() ? QNT_SFXController::Instance() : nullptr; }

}  // namespace

// Halts three things separately: the level timer through GameManager, the music, and game time
// through the time scale. ResumeGame has to undo each of them, so a step added here needs its
// counterpart there.
void QNT_GameController::PauseGame() {
  ButtonPressedSFX();
  AdsManager::ShowAds(PlacementNames::PauseScreen);
  AdsManager::ShowBanner(PlacementNames::MainMenu);
  GameManager::Instance().PauseTimer();
  SetShown(Interface.PauseScreen, true);
  if (auto* sound = Sound()) sound->PauseMusicSource();
  engine::Time::SetTimeScale(QNTSettings::GetPauseTimeScale());
}

void QNT_GameController::ResumeGame() {
  engine::Time::SetTimeScale(QNTSettings::GetDefaultTimeScale());
  ButtonPressedSFX();
  AdsManager::HideBanner();
  GameManager::Instance().ResumeTimer();
  if (auto* sound = Sound()) sound->ResumeMusicSource();
  SetShown(Interface.PauseScreen, false);
}

// Unlike PauseGame, this leaves the time scale alone and stops only the music and the level timer.
// CloseSettings starts both again when the settings report that they were closed.
void QNT_GameController::OpenSettings() {
  auto* settings = QNT_GameSettings::Instance();
  // Checked before anything is paused: without the settings object no closed event would come, and
  // the music and timer would stay stopped.
  if (!settings) {
    SharedUtils::ShowMessage_QNT("QNT_GameSettings is not present in the scene or it is disabled: OpenSettings()");
    return;
  }
  if (auto* sound = Sound()) sound->PauseMusicSource();
  GameManager::Instance().PauseTimer();
  QNT_GameSettings::OnGameSettingsClosed.Add(this, &QNT_GameController::CloseSettings);
  settings->OpenSettings(true);
}

void QNT_GameController::CloseSettings() {
  if (auto* sound = Sound()) sound->ResumeMusicSource();
  GameManager::Instance().ResumeTimer();
}

// Ends the pause that ObjectiveInstruction began when it showed the brief: it set the pause time
// scale and stopped the timer, and both are restored here.
void QNT_GameController::HideLevelBrief() {
  engine::Time::SetTimeScale(QNTSettings::GetDefaultTimeScale());
  ButtonPressedSFX();
  GameManager::Instance().ResumeTimer();
  SetShown(Interface.LevelBrief, false);
  // Locked and hidden, as the first-person input's cursor switch does.
  engine::Cursor::SetVisible(false);
  engine::Cursor::SetLockState(engine::CursorLockMode::Locked);
}

void QNT_GameController::ButtonPressedSFX() {
  if (auto* sound = Sound()) sound->PlaySingleSFX(SoundType::ButtonPressed);
}

// StartLoadNextScene is the latch: the first leave sets it, and a second press, on the same or
// another leave button, gets false and does nothing.
bool QNT_GameController::BeginLeave() {
  if (StartLoadNextScene) return false;
  // The result sequence may still be running, and its last step sets the pause time scale.
  // Stopping it before the default scale is restored keeps the next scene from starting slowed or
  // frozen.
  StopAllCoroutines();
  engine::Time::SetTimeScale(QNTSettings::GetDefaultTimeScale());
  ButtonPressedSFX();
  StartLoadNextScene = true;
  return true;
}

void QNT_GameController::LoadThroughFader(std::string sceneName) {
  if (auto* fader = FadeSystem::Instance()) {
    fader->LoadScene(std::move(sceneName));
  } else {
    engine::Debug::LogError("QNT_GameController: no scene fader; the scene cannot change.");
  }
}

void QNT_GameController::LoadCurrentLevel() {
  if (!BeginLeave()) return;
  if (EnableLoadingScreen) {
    // With the loading screen on, the fader only opens that screen, and the real destination
    // travels in NextSceneToLoad, so it has to be set first.
    GameManager::Instance().NextSceneToLoad = CurrentScene;
    LoadThroughFader(std::string(EnumName(Scenes::LoadingScreen)));
  } else {
    LoadThroughFader(engine::SceneManager::activeSceneName());
  }
}

void QNT_GameController::LoadNextLevel() {
  if (!BeginLeave()) return;
  auto& facade = GameManager::Instance();
  facade.SessionStartScene = Scenes::LoadingScreen;
  // With PlayableLevels at 10, winning level 9 leads to NextScene and winning level 10 to
  // PreviousScene. Modes other than level mode lead to PreviousScene whatever the number.
  bool moreLevels = facade.CurrentGameMode == GameMode::LevelMode && currentLevel != PlayableLevels;
  Scenes target = moreLevels ? NextScene : PreviousScene;
  if (EnableLoadingScreen) {
    facade.NextSceneToLoad = target;
    LoadThroughFader(std::string(EnumName(Scenes::LoadingScreen)));
  } else {
    LoadThroughFader(std::string(EnumName(target)));
  }
}

void QNT_GameController::LoadPreviousLevel() {
  if (!BeginLeave()) return;
  if (EnableLoadingScreen) {
    GameManager::Instance().NextSceneToLoad = PreviousScene;
    LoadThroughFader(std::string(EnumName(Scenes::LoadingScreen)));
  } else {
    LoadThroughFader(std::string(EnumName(PreviousScene)));
  }
}

void QNT_GameController::CheckForRewardVideo() {
  bool available = AdsManager::IsRewardVideoAvailable();
  if (!Interface.RewardVideoButton) return;
  if (auto* button = Interface.RewardVideoButton->GetComponentInChildren<engine::Button>(true)) {
    button->SetEnabled(available);
  }
}

// In the editor the reward is paid at once, before the video is requested. Elsewhere it waits for
// the completed event, which calls GiveRewardForVideo.
void QNT_GameController::WatchRewardedVideo() {
  if (engine::Application::isEditor()) {
    if (auto* receiver = FindRewardedVideoReceiver()) receiver->Reward();
  } else {
    // One subscription per request: a completed video pays every request still waiting.
    Brokett::OnRewardedVideoCompleted.Add(this, &QNT_GameController::GiveRewardForVideo);
  }
  AdsManager::ShowRewardedVideo();
}

void QNT_GameController::GiveRewardForVideo() {
  if (auto* receiver = FindRewardedVideoReceiver()) receiver->Reward();
  // The request is settled, so its subscription is taken back; otherwise a video completed later
  // would pay for it again.
  Brokett::OnRewardedVideoCompleted.Remove(this, &QNT_GameController::GiveRewardForVideo);
}

}  // namespace hunt
