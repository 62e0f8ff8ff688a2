#pragma once

#include "content/scenes/game_play/gameplay_hud.h"
#include "content/scenes/game_play/level_content.h"

namespace hunt::content {

// The tutorial of a level whose data has a "Tutorial" member: {"InstructionDelay": seconds,
// "TimeScale": scale while a card shows, "Cards": [{"Text", "Target": path of a HUD element below
// "Canvas/HUD", such as "PauseGame"}]}. The GameTutorial sits on "Tutorial" under the level's root,
// so it starts only when that level is played; the cards "Instruction1"... (each with
// "InstructionText" and a "Next" button) sit under "Canvas/TutorialPanel". A card whose target is
// unknown is logged and shown without lifting anything. No effect for a level without a tutorial.
void BuildTutorial(const LevelContent& level, const GamePlayHud& hud);

// The first-play tutorial of "Content/GamePlay/FirstPlayTutorial": {"UseFade", "FadeSpeed",
// "FontSize", "Pages": [{"Text", "Button": label}]}. The panel "Canvas/FirstPlayTutorial" (drawn
// just below the level tutorial's cards, the level brief and the other panels) carries the
// UM_TutorialController; its pages "Page1"... are centred cards, each with its text and a "Next"
// button, clear of the HUD at the screen's edges. Shown only while the save record's Tutorial flag
// is set. No panel when the data has no pages.
void BuildFirstPlayTutorial(const GamePlayHud& hud);

}  // namespace hunt::content
