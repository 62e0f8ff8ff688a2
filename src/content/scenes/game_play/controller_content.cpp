/*
 * Fills in the game controller's settings in two passes: the scene's fixed values first, then the
 * data file's entries over them. StartLevel alone is checked against a range before it is stored,
 * since it must name an existing level.
 */
#include "content/scenes/game_play/controller_content.h"

#include <fmt/format.h>

#include "content/scenes/game_play/content_reader.h"
#include "engine/core/debug.h"
#include "flow/qnt_game_controller.h"

namespace hunt::content {

void ApplyControllerSettings(QNT_GameController& controller, int level_count) {
  constexpr const char* kAsset = "Content/GamePlay/Controller";
  // The scene's own values, which the data file tunes.
  controller.PreviousScene = Scenes::MainMenu;
  controller.NextScene = Scenes::LevelSelection;
  controller.EnableLoadingScreen = true;
  controller.ModeType = GameMode::LevelMode;
  controller.StartLevel = 1;
  controller.DeactivateOnStart = true;

  auto asset = LoadContentAsset(kAsset);
  ContentReader data(asset, kAsset);
  data.Read("PreviousScene", controller.PreviousScene);
  data.Read("NextScene", controller.NextScene);
  data.Read("EnableLoadingScreen", controller.EnableLoadingScreen);
  data.Read("ModeType", controller.ModeType);
  // These five settings get no value above, so an entry left out keeps what the controller already
  // held.
  data.Read("EnableBriefing", controller.EnableBriefing);
  data.Read("EnableSurvivalBriefing", controller.EnableSurvivalBriefing);
  data.Read("EnableReason", controller.EnableReason);
  data.Read("GameWinDelay", controller.GameWinDelay);
  data.Read("GameLooseDelay", controller.GameLooseDelay);
  data.Read("DeactivateOnStart", controller.DeactivateOnStart);

  // Read into a local so that an out-of-range number never reaches the controller: with five
  // levels, 5 is stored, while 0 or 6 leaves the 1 set above.
  int start_level = controller.StartLevel;
  if (data.Read("StartLevel", start_level)) {
    // Play started in this scene picks its level here; a level the scene lacks cannot be played.
    if (start_level >= 1 && start_level <= level_count) {
      controller.StartLevel = start_level;
    } else {
      engine::Debug::LogError(fmt::format("{}: StartLevel {} is not a level of this scene (1 to {}); using 1", kAsset,
                                          start_level, level_count));
    }
  }
}

}  // namespace hunt::content
