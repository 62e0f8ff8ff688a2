#pragma once

namespace tween {

// Which clock moves a tween.
enum class UpdateType {
  Game,      // scaled game time: slows with the time scale and stands still at 0 (the default)
  Unscaled,  // unscaled time: runs at real speed whatever the time scale (paused menus)
};

}  // namespace tween
