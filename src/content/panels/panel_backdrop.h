#pragma once

#include <string>

#include "engine/core/game_object.h"

namespace hunt::content {

// The run-long panels' full-screen backdrop `name` under `root`, titled `title` at height
// `title_y` (0..1). It covers and blocks the scene below while shown.
engine::GameObject* MakePanelBackdrop(engine::GameObject& root, const std::string& name, const std::string& title,
                                      float title_y);

}  // namespace hunt::content
