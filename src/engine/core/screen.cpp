/*
 * Holds the setters behind the static screen state, clamping sizes and restoring the defaults.
 */
#include "engine/core/screen.h"

#include <algorithm>

namespace engine {

void Screen::SetSize(int width, int height) {
  width_ = std::max(width, 1);
  height_ = std::max(height, 1);
}

void Screen::ResetForRun() {
  width_ = kDefaultWidth;
  height_ = kDefaultHeight;
  full_screen_ = false;
}

}  // namespace engine
