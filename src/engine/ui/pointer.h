#pragma once

#include <string_view>

#include "engine/core/math.h"

namespace engine {

class GameObject;

// The outcome of a tap, as the trace names it.
enum class ClickResult { Ok, NotFound, Inactive, NotInteractable, Blocked };

// "ok", "not_found", "inactive", "not_interactable", "blocked".
std::string_view ToString(ClickResult result);

// A tap on `target`, through the checks a pointer would meet, in this order:
//   NotFound         target is null, or carries no Button, Slider or other Selectable;
//   Inactive         target is not active in the hierarchy, its Selectable is disabled, or it is
//                    not drawn (no active and enabled root canvas above it);
//   NotInteractable  the Selectable is not interactable, or a CanvasGroup that governs it is not;
//   Blocked          such a group does not block raycasts (the pointer passes through it), or a
//                    raycast-target graphic drawn above the target (on a higher canvas, a later
//                    canvas of equal order, or later in the same canvas), outside the target's own
//                    subtree and catching the pointer, covers the centre of the target's rect;
//   Ok               a Button's onClick listeners run once; other Selectables are only accepted.
// `target` must be alive or null. Runs the listeners synchronously; traces nothing.
ClickResult Click(GameObject* target);

// What Click would return for `target` now, without tapping it: lets a caller record the tap
// before the listeners run.
ClickResult CheckClick(GameObject* target);

// A tap at a point of the canvas space of the default reference resolution (1920x1080, origin
// bottom-left; canvases of another resolution are scaled to the same screen). The topmost
// graphic that catches the pointer there decides: the nearest Selectable on it or above it is
// clicked through the checks of Click (the point, not the centre, being the one tapped). Nothing
// hit, or a hit outside any Selectable, is NotFound.
ClickResult ClickAt(Vector2 canvasPoint);

// The pointer of the window build (mouse, finger), in window pixels with the origin at the top
// left of a screen of Screen::width() x Screen::height(). A press and a release over the same
// Selectable is a tap through the checks of Click; between them the Selectable looks pressed, and
// a slider under the pointer follows it. Moving without a press highlights what is under it.
// A tap on a slider sets it at the point; a tap on a dropdown opens its list, and while a list is
// open the next tap picks the option under it (Ok) or, elsewhere, only closes it (NotFound). A
// release with no press seen before it is taken as a whole tap (ClickAtScreen).
ClickResult ClickAtScreen(Vector2 screenPixel);
void PointerMove(Vector2 screenPixel);
void PointerDown(Vector2 screenPixel);
ClickResult PointerUp(Vector2 screenPixel);

}  // namespace engine
