#pragma once

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "flow/ui_bundles.h"

namespace hunt {
class QNT_GameController;
}

namespace hunt::content {

// The full-screen panels the controller shows over the hunt, under `canvas` in drawing order:
// LevelBrief, PauseScreen, LevelFailed, LevelComplete, GameComplete, then the boxes RewardsPanel
// and ReasonPanel, which appear over a result panel and leave its buttons uncovered.
void BuildGamePlayPanels(engine::Transform& canvas, engine::Ref<QNT_GameController> controller, int reward_labels,
                         GamePlayUI& ui);

}  // namespace hunt::content
