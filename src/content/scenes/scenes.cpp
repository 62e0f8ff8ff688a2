/*
 * Ties scene names to the functions that build them. Enum scenes are registered under EnumName's
 * text, so the names follow the enum; "WorldTest" is given as a plain string because it is not a
 * game scene.
 */
#include "content/scenes/scenes.h"

#include <string>

#include "engine/core/scene_manager.h"
#include "foundation/enums.h"

namespace hunt::content {

void RegisterScenes() {
  auto add = [](Scenes scene, void (*builder)()) {
    engine::SceneManager::Register(std::string(EnumName(scene)), builder);
  };
  add(Scenes::SplashScreen, BuildSplashScreen);
  add(Scenes::LoadingScreen, BuildLoadingScreen);
  add(Scenes::MainMenu, BuildMainMenu);
  add(Scenes::LevelSelection, BuildLevelSelection);
  add(Scenes::PlayerSelection, BuildPlayerSelection);
  add(Scenes::GamePlay, BuildGamePlay);
  engine::SceneManager::Register("WorldTest", BuildWorldTest);
}

}  // namespace hunt::content
