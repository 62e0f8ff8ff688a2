#pragma once

#include <string>

#include "content/scenes/game_play/gameplay_hud.h"

namespace hunt::content {

// The hunt's how-to card: the HUD button "ToggleButtons" (carrying Umbrel::InfoButton) fades the
// card "InfoPanel" with `text` in and out. The card starts hidden and lets taps through.
void BuildInfoPanel(const GamePlayHud& hud, const std::string& text);

}  // namespace hunt::content
