#pragma once

#include "engine/core/component.h"

namespace engine {

// Clips everything drawn in its object's subtree to the object's rect (scrolling lists, panels
// whose content may run past their edge). Nested masks clip to their overlap.
class RectMask2D : public Component {};

}  // namespace engine
