#pragma once

#include <SDL.h>

namespace engine::backend {

// Turns one SDL input event (keyboard, mouse, touch, game controller, text) into the engine's
// input state, the same state the scenario steps drive. Window events are not input and are
// left to the window. Called by the window's event pump for every event it takes.
void HandleInputEvent(const SDL_Event& event);

// Once a frame, before the events of the frame are handled: ends the "pressed this frame" and
// "released this frame" states of the last frame. Once SDL's video is up it also opens the game
// controllers (SDL's game-controller API and its built-in mapping database) and applies the
// cursor's state: hidden when engine::Cursor says so, relative mouse mode while it is locked.
void BeginInputFrame();

}  // namespace engine::backend
