/*
 * Opens an SDL window with an OpenGL context and routes its events to the game. Open fills a State
 * that owns the SDL handles, and PumpEvents then sends quit requests to Application, size changes
 * to UpdateSize and input to HandleInputEvent. UpdateSize and SetFullScreen write both State and
 * Screen, which keeps the two in agreement; a difference in the full-screen flag after the events
 * means the game asked for a switch.
 */
#include "engine/backend/sdl_window.h"

#include <SDL.h>

#include <fmt/format.h>

#include "engine/backend/sdl_input.h"
#include "engine/core/application.h"
#include "engine/core/debug.h"
#include "engine/core/screen.h"

namespace engine::backend {

// Owns the SDL handles, which stay null until made, so a half-finished Open cleans up through the
// same destructor. full_screen is the last mode SDL accepted, not the last one asked for.
struct SdlWindow::State {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  bool full_screen = false;
  bool vsync = false;
  int width = 0;
  int height = 0;

  // The context goes before its window, and video last. The quit balances the SDL_InitSubSystem in
  // Open, so a State may exist only after that call succeeded.
  ~State() {
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
};

std::unique_ptr<SdlWindow> SdlWindow::Open(const WindowOptions& options, std::string& error) {
  // The runner's own SIGINT and SIGTERM handlers end a run; SDL's would only post a quit event.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = fmt::format("no video: {}", SDL_GetError());
    return nullptr;
  }
  // From here an early return releases whatever was made. The error text is built before that,
  // while SDL_GetError still holds the cause.
  auto state = std::make_unique<State>();
  // SDL reads these attributes when it creates the window and context, so they must be set first.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE;
  if (options.fullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  state->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                   options.height, flags);
  if (!state->window) {
    error = fmt::format("no window: {}", SDL_GetError());
    return nullptr;
  }
  state->context = SDL_GL_CreateContext(state->window);
  if (!state->context) {
    error = fmt::format("no OpenGL 3.3 core context: {}", SDL_GetError());
    return nullptr;
  }
  // The swap interval set next applies to the current context.
  SDL_GL_MakeCurrent(state->window, state->context);
  // Vsync where the driver has it; the runner's frame-rate cap paces the rest.
  state->vsync = SDL_GL_SetSwapInterval(1) == 0;
  if (!state->vsync) SDL_GL_SetSwapInterval(0);
  state->full_screen = options.fullScreen;
  std::unique_ptr<SdlWindow> window(new SdlWindow(std::move(state)));
  // Reads the real drawable size, which can differ from the requested one, for example in full
  // screen.
  window->UpdateSize();
  Screen::SetFullScreen(options.fullScreen);
  return window;
}

SdlWindow::SdlWindow(std::unique_ptr<State> state) : state_(std::move(state)) {}
// Defined here because unique_ptr needs the complete State to delete it.
SdlWindow::~SdlWindow() = default;

void SdlWindow::UpdateSize() {
  SDL_GL_GetDrawableSize(state_->window, &state_->width, &state_->height);
  Screen::SetSize(state_->width, state_->height);
}

void SdlWindow::PumpEvents() {
  // Must come before the polling: run afterwards, it would end the presses that this frame's
  // events had just set.
  BeginInputFrame();
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    switch (event.type) {
      case SDL_QUIT:
        Application::Quit();
        break;
      case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateSize();
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        // Both the press and the release of F11 stop here, so the input state sees neither. The
        // repeat test keeps a held key from switching back and forth.
        if (event.key.keysym.sym == SDLK_F11) {
          if (event.type == SDL_KEYDOWN && !event.key.repeat) SetFullScreen(!state_->full_screen);
          break;
        }
        HandleInputEvent(event);
        break;
      default:
        HandleInputEvent(event);
        break;
    }
  }
  // The game's own settings switch full screen through Screen.
  if (Screen::fullScreen() != state_->full_screen) SetFullScreen(Screen::fullScreen());
}

void SdlWindow::Swap() { SDL_GL_SwapWindow(state_->window); }

void SdlWindow::SetIcon(const Texture2D& icon) {
  // The casts widen before multiplying, so large sizes do not overflow int. A 32 by 32 icon needs
  // 4096 bytes.
  if (icon.width <= 0 || icon.height <= 0 ||
      icon.rgba.size() != static_cast<size_t>(icon.width) * static_cast<size_t>(icon.height) * 4) {
    return;
  }
  // SDL copies the pixels; it never writes through this pointer.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(icon.rgba.data()), icon.width,
                                                            icon.height, 32, icon.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return;
  SDL_SetWindowIcon(state_->window, surface);
  SDL_FreeSurface(surface);
}

// On failure Screen's flag goes back to the mode still in effect; otherwise PumpEvents would see a
// difference and try again, with a warning, every frame.
void SdlWindow::SetFullScreen(bool fullScreen) {
  if (SDL_SetWindowFullscreen(state_->window, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    Debug::LogWarning(fmt::format("The window cannot {} full screen: {}", fullScreen ? "go" : "leave", SDL_GetError()));
    Screen::SetFullScreen(state_->full_screen);
    return;
  }
  state_->full_screen = fullScreen;
  Screen::SetFullScreen(fullScreen);
  UpdateSize();
}

bool SdlWindow::fullScreen() const { return state_->full_screen; }
int SdlWindow::width() const { return state_->width; }
int SdlWindow::height() const { return state_->height; }
bool SdlWindow::vsync() const { return state_->vsync; }

int SdlWindow::refreshRate() const {
  SDL_DisplayMode mode;
  if (SDL_GetWindowDisplayMode(state_->window, &mode) != 0) return 0;
  return mode.refresh_rate;
}

}  // namespace engine::backend
