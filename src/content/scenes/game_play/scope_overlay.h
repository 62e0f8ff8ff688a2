#pragma once

#include <vector>

#include "content/scenes/game_play/gameplay_hud.h"
#include "flow/level_data.h"

namespace hunt::content {

// The rifles' sights on the HUD: the plain view's crosshair "Crosshair" at the screen centre and
// the scope overlay "ScopeImage" (the lens's reticle with the view blacked out around it), hidden
// until a rifle zooms. Every hunter's rifle gets the overlay and both sights' textures.
void BuildScopeOverlay(const GamePlayHud& hud, const std::vector<PlayerAttributesGameplay>& hunters);

}  // namespace hunt::content
