/*
 * Assembles the playable scene in one pass: the controller object first, then the levels, HUD,
 * director and hunters, with later builders handed what earlier ones made. BuildGamePlay holds the
 * level contents as local values that the builders read, and only its closing lines move their
 * records into the controller.
 */
#include <algorithm>

#include "content/scenes/game_play/aim_settings.h"
#include "content/scenes/game_play/controller_content.h"
#include "content/scenes/game_play/gameplay_hud.h"
#include "content/scenes/game_play/hunt_content.h"
#include "content/scenes/game_play/hunter_content.h"
#include "content/scenes/game_play/level_content.h"
#include "content/scenes/game_play/nav_markers.h"
#include "content/scenes/game_play/reason_content.h"
#include "content/scenes/game_play/scene_objects.h"
#include "content/scenes/game_play/scope_overlay.h"
#include "content/scenes/game_play/tutorial_content.h"
#include "content/scenes/scenes.h"
#include "content/templates/sound_controller_template.h"
#include "engine/core/resources.h"
#include "flow/qnt_game_controller.h"
#include "hunting/the_game_manager.h"

namespace hunt::content {
namespace {

// Takes the largest LevelRewards size, survival included: level sizes 2 and 3 with a survival size
// of 1 give 3. Starting from survival keeps the result defined when `levels` is empty.
int MostRewards(const std::vector<LevelContent>& levels, const LevelContent& survival) {
  size_t most = survival.record.LevelRewards.size();
  for (const auto& level : levels) most = std::max(most, level.record.LevelRewards.size());
  return static_cast<int>(most);
}

}  // namespace

void BuildGamePlay() {
  // Created first so it wakes first in the scene's batch: it switches every level off before
  // anything on a level that will not be played can wake.
  auto* controller_object = engine::GameObject::Create("GameController");
  controller_object->tag = "GameController";
  auto* controller = controller_object->AddComponent<QNT_GameController>();
  engine::Ref<QNT_GameController> controller_ref(controller);

  // The splash's sound controller carries on; this one serves a run started in this scene.
  engine::Resources::Instantiate(kSoundControllerTemplate);

  auto levels = BuildLevels();
  auto survival = BuildSurvivalLevel();
  LogWorldsWithoutLevel(levels, survival);
  auto hud = BuildGamePlayHud(controller_ref, MostRewards(levels, survival));
  TheGameManager* director = BuildHuntDirector(levels, survival, hud, controller_ref);
  BuildFrameRateCounter();
  BuildNavMarkers();
  // Needs the HUD's player controls as a parent, and must come before the aim settings and scope
  // overlay, which are built from Players.
  controller->Players = BuildHunters(hud.player_controls->transform());
  BuildAimSettings(*director, hud, controller->Players);
  BuildScopeOverlay(hud, controller->Players);
  for (const auto& level : levels) BuildTutorial(level, hud);
  BuildTutorial(survival, hud);
  BuildFirstPlayTutorial(hud);

  controller->Interface = hud.ui;
  // Moving guts each record, so this has to follow every builder that reads `levels` or
  // `survival`.
  for (auto& level : levels) controller->Levels.push_back(std::move(level.record));
  controller->SurvivalLevel = std::move(survival.record);
  controller->Reasons = LoadReasons();
  // Counts the controller's own list, which is still empty before the loop above has run.
  ApplyControllerSettings(*controller, static_cast<int>(controller->Levels.size()));
}

}  // namespace hunt::content
