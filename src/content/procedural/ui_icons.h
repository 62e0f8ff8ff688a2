#pragma once

#include <memory>

#include "engine/core/texture.h"

namespace hunt::content {

// The menu and HUD icons, white on transparent (tinted by their Image), 96 pixels square.
enum class UiIcon { Play, Settings, Store, Share, Rate, Exit, Back, Next, Pause, Sound, Coins, Restart, Home };

// Made once a process; the same texture each call.
const std::shared_ptr<engine::Texture2D>& IconOf(UiIcon icon);

}  // namespace hunt::content
