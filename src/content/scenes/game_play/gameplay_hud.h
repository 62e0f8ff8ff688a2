#pragma once

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "flow/ui_bundles.h"

namespace hunt {
class QNT_GameController;
}

namespace hunt::content {

struct GamePlayHud {
  GamePlayUI ui;
  engine::Ref<engine::GameObject> hud;              // "Canvas/HUD": what a tutorial card may point at
  engine::Ref<engine::GameObject> player_controls;  // "Canvas/PlayerControls": one panel per hunter
  engine::Ref<engine::GameObject> tutorial_panel;   // "Canvas/TutorialPanel", built hidden
};

// The root "Canvas" of the gameplay scene, in drawing order: "HUD" (GameTimer/TimerText,
// ObjectivePanel/ObjectiveText, PauseGame, RewardVideoButton/WatchRewardedVideo), "PlayerControls",
// "QNT_Demo" (development builds only), "TutorialPanel", then the panels "LevelBrief", "PauseScreen",
// "LevelFailed", "LevelComplete", "GameComplete", "RewardsPanel" (RewardsText0...) and
// "ReasonPanel". Every button calls the controller operation it is named after.
// `reward_labels` is the most rewards any level pays.
GamePlayHud BuildGamePlayHud(engine::Ref<QNT_GameController> controller, int reward_labels);

}  // namespace hunt::content
