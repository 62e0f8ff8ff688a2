/*
 * Gives the menu screens shared helpers for sound, widget visibility and scene changes. Scene
 * changes all end in LoadThroughFader; LoadScreenTarget first decides whether the loading screen
 * comes in between, passing the real target through the facade.
 */
#include "flow/screen_navigation.h"

#include <fmt/format.h>

#include "engine/core/debug.h"
#include "flow/fade_system.h"
#include "flow/game_manager.h"
#include "foundation/json_members.h"
#include "mediation/ads_manager.h"
#include "services/sound/qnt_sfx_controller.h"

namespace hunt {

QNT_SFXController* MenuSound() {
  // Asks the facade first, so Instance() is reached only when a controller is reported; callers
  // just test for null.
  return GameManager::IsSFXControllerAvailable() ? QNT_SFXController::Instance() : nullptr;
}

void PlayButtonSound() {
  if (auto* sound = MenuSound()) sound->PlaySingleSFX(SoundType::ButtonPressed);
}

void StartMenuScreen(Scenes scene) {
  if (auto* sound = MenuSound()) sound->PlayMusicLoop(SoundType::MenusMusic);
  AdsManager::SceneLoadEvent(EnumName(scene));
}

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (auto* target = object.Get()) target->SetActive(shown);
}

void LoadThroughFader(std::string sceneName, std::string_view screen) {
  if (auto* fader = FadeSystem::Instance()) {
    fader->LoadScene(std::move(sceneName));
  } else {
    engine::Debug::LogError(fmt::format("{}: no scene fader; the scene cannot change.", screen));
  }
}

void LoadScreenTarget(Scenes target, bool throughLoadingScreen, std::string_view screen) {
  if (throughLoadingScreen) {
    // Must be stored before the fader starts: the fader is given only LoadingScreen's name, so the
    // target travels in this field.
    GameManager::Instance().NextSceneToLoad = target;
    LoadThroughFader(std::string(EnumName(Scenes::LoadingScreen)), screen);
  } else {
    LoadThroughFader(std::string(EnumName(target)), screen);
  }
}

nlohmann::ordered_json FacadeReport() {
  const auto& facade = GameManager::Instance();
  // Enumerations are reported by member name, the level and player as stored.
  return {{"CurrentLevel", facade.CurrentLevel},
          {"CurrentPlayer", facade.CurrentPlayer},
          {"SessionStartScene", EnumName(facade.SessionStartScene)},
          {"NextSceneToLoad", EnumName(facade.NextSceneToLoad)},
          {"CurrentGameMode", EnumName(facade.CurrentGameMode)}};
}

}  // namespace hunt
