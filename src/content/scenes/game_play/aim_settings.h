#pragma once

#include <vector>

#include "content/scenes/game_play/gameplay_hud.h"
#include "flow/level_data.h"

namespace hunt {
class TheGameManager;
}

namespace hunt::content {

// The director's aiming settings on the pause screen: "SettingsSlider" (the look touchpad's
// sensitivity, saved as it changes) and the auto-fire switch "ToggleAutoFire" with its knob
// "autoFireKnob". The first hunter's "Look Touchpad" is the director's LookPad; the other
// hunters' pads follow it.
void BuildAimSettings(TheGameManager& director, const GamePlayHud& hud,
                      const std::vector<PlayerAttributesGameplay>& hunters);

}  // namespace hunt::content
