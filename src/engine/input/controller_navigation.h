#pragma once

#include "engine/core/math.h"

namespace engine {
class GameObject;
}

namespace engine::input {

// The game controller's way to the buttons: the D-pad moves a selection between the clickable
// buttons of the topmost canvas that has any, and A taps the selected one through the traced
// click path. The first move selects the button drawn last (an open dialog's, before the screen's
// below it).

// `direction` in canvas space (x right, y up), one of the four unit vectors.
void MoveSelection(Vector2 direction);
// Taps the selection; with none (or one no longer clickable) it selects the first button instead.
void SubmitSelection();
// The selected button's object, or null.
GameObject* SelectedButton();

void ResetSelection();

}  // namespace engine::input
