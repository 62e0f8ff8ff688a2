#pragma once

#include "engine/core/math.h"

namespace engine {
class GameObject;
}

namespace engine::input {

// The window's pointer (left mouse button or the first finger) pressed and released at a window
// pixel, handed to the UI's pointer (ui/pointer.h). A release over the Selectable that the press
// was on is a tap, traced as a `click` line with that Selectable's path and the result before its
// listeners run, as a scenario's click step is. While a drop-down's list is open, every release is
// a tap on that drop-down: "ok" on an option, "not_found" outside the list (which closes it).
void PointerPressed(Vector2 screenPixel);
void PointerReleased(Vector2 screenPixel);

// The Selectable whose object the pointer at that pixel would tap (the topmost graphic that
// catches the pointer there, or the nearest Selectable above it), or null.
GameObject* SelectableAtScreen(Vector2 screenPixel);

void ResetPointerTaps();

}  // namespace engine::input
