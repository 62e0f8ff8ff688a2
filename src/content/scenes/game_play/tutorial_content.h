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

}  // namespace hunt::content
