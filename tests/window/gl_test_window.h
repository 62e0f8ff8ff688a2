#pragma once

// A small window on the test display with the OpenGL renderer on it, for tests that build draw
// lists by hand and read the pixels back.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/backend/sdl_window.h"
#include "engine/render/gl_renderer.h"

namespace window_test {

// Opens the window (Mesa's software OpenGL) and creates the renderer; a fatal test failure when
// either cannot be made. Call it after SKIP_WITHOUT_DISPLAY, under ASSERT_NO_FATAL_FAILURE.
inline void OpenGlWindow(const char* title, int width, int height, std::unique_ptr<engine::backend::SdlWindow>& window,
                         std::unique_ptr<engine::render::GlRenderer>& renderer) {
  unsetenv("SDL_VIDEODRIVER");
  setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
  std::string error;
  window = engine::backend::SdlWindow::Open({title, width, height, false}, error);
  ASSERT_TRUE(window) << error;
  renderer = engine::render::GlRenderer::Create(error);
  ASSERT_TRUE(renderer) << error;
}

}  // namespace window_test
