#pragma once

namespace hunt {
class QNT_GameController;
}

namespace hunt::content {

// The controller's designer settings from "Content/GamePlay/Controller": "PreviousScene",
// "NextScene" (scene names), "EnableLoadingScreen", "ModeType" ("LevelMode"|"SurvivalMode"),
// "StartLevel", "EnableBriefing", "EnableSurvivalBriefing", "EnableReason", "GameWinDelay",
// "GameLooseDelay" (seconds), "DeactivateOnStart". Members left out keep the scene's defaults; a
// StartLevel outside 1..`level_count` is logged and replaced by 1.
void ApplyControllerSettings(QNT_GameController& controller, int level_count);

}  // namespace hunt::content
