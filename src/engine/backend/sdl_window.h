#pragma once

#include <memory>
#include <string>

#include "engine/core/texture.h"

namespace engine::backend {

struct WindowOptions {
  std::string title;
  int width = 1280;  // window size in screen units; the drawable may have more pixels
  int height = 720;
  bool fullScreen = false;  // full screen on the desktop's own mode
};

// The game's window: SDL2 with an OpenGL 3.3 core context (through libepoxy) made current on the
// calling thread, resizable, vsync on where the driver has it. Keeps engine::Screen's size in
// drawable pixels and its full-screen flag in step with the window. One at a time, main thread only.
class SdlWindow {
 public:
  // Null, with the reason in `error`, when SDL has no video, or the window or its context cannot
  // be made (no display, no OpenGL 3.3).
  static std::unique_ptr<SdlWindow> Open(const WindowOptions& options, std::string& error);
  ~SdlWindow();

  // Takes every pending event, once a frame: closing the window asks the game to quit, a size change
  // sets Screen's size, F11 toggles full screen; every other event goes to the input backend
  // (BeginInputFrame first). Also follows a full-screen change the game made through Screen.
  void PumpEvents();
  // Shows the frame drawn since the last call.
  void Swap();

  // The window's icon, from an RGBA texture (a texture whose pixels do not match its size is
  // ignored).
  void SetIcon(const Texture2D& icon);

  void SetFullScreen(bool fullScreen);
  bool fullScreen() const;
  // The drawable's size in pixels.
  int width() const;
  int height() const;
  // Whether swaps wait for the display, and its refresh rate (0 when unknown).
  bool vsync() const;
  int refreshRate() const;

  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

 private:
  struct State;
  explicit SdlWindow(std::unique_ptr<State> state);
  void UpdateSize();
  std::unique_ptr<State> state_;
};

}  // namespace engine::backend
