#pragma once

#include "engine/core/math.h"

namespace engine::render {

// Whether a vegetation renderer standing at `position` is drawn at `density` (0: none, 1: all).
// Decided by a hash of the position to a quarter metre, so the same plants are kept every frame
// and about `density` of them overall.
bool KeepsVegetation(Vector3 position, float density);

}  // namespace engine::render
