#include "engine/backend/sdl_input.h"

namespace engine::backend {

// Placeholder until the input layer lands.
void HandleInputEvent(const SDL_Event&) {}
void BeginInputFrame() {}

}  // namespace engine::backend
