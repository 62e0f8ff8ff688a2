#pragma once

#include "engine/core/instance_registry.h"

namespace engine {

// The size of what the player sees, in pixels. The window backend sets it whenever the window
// changes; headless runs keep the default, the canvases' reference size.
class Screen {
 public:
  static constexpr int kDefaultWidth = 1920;
  static constexpr int kDefaultHeight = 1080;

  static int width() { return width_; }
  static int height() { return height_; }
  static bool fullScreen() { return full_screen_; }
  // Sizes below 1 pixel are taken as 1.
  static void SetSize(int width, int height);
  static void SetFullScreen(bool fullScreen) { full_screen_ = fullScreen; }

  static void ResetForRun();

 private:
  static inline int width_ = kDefaultWidth;
  static inline int height_ = kDefaultHeight;
  static inline bool full_screen_ = false;
  static inline const ResetHook kResetForRun{"Screen", &Screen::ResetForRun};
};

}  // namespace engine
