#pragma once

#include <vector>

#include "flow/level_data.h"

namespace hunt::content {

// The loss reasons of "Content/GamePlay/Reasons": {"Reasons": [{"Reason": text, "Icon": texture
// path}]}, by reason index (0 is the countdown running out). A bad entry is logged and kept
// empty so later reasons keep their index; an unknown icon is logged and left out.
std::vector<GameOverReason> LoadReasons();

}  // namespace hunt::content
