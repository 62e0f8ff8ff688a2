#pragma once

#include <optional>

#include "engine/core/math.h"

namespace engine {

class Selectable;

// What the window's pointer is over and what it holds down (ui/pointer.h), for the widgets' looks;
// null when nothing (or what it was over is gone).
const Selectable* PointerHoveredSelectable();
const Selectable* PointerPressedSelectable();
// Where the pointer was last seen, in viewport units (0..1, origin bottom-left).
std::optional<Vector2> PointerViewportPosition();

}  // namespace engine
