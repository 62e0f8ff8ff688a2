#pragma once

#include <memory>

#include "engine/core/texture.h"

namespace hunt::content {

// The generated shapes every screen is drawn with: white (tinted by their Image), sliced by their
// border where they stretch. Made once a process; the same texture each call.
enum class UiSprite {
  Panel,     // a rounded panel with a light rim
  Button,    // a rounded button, lighter at the top
  Pill,      // fully rounded ends: slider tracks and fills, bars
  Disc,      // a round handle
  Frame,     // a rounded outline: a selection drawn over what it marks
  Backdrop,  // the menus' full-screen dusk forest (coloured, drawn as is)
};
inline constexpr int kUiSpriteCount = static_cast<int>(UiSprite::Backdrop) + 1;

const std::shared_ptr<engine::Texture2D>& SpriteOf(UiSprite sprite);

}  // namespace hunt::content
