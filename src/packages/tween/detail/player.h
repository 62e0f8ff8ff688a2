#pragma once

#include <memory>

#include "packages/tween/detail/playable.h"

namespace tween::detail {

// Hands a new tween or sequence to the frame clock, which plays it from the next frame on.
void Play(const std::shared_ptr<Playable>& playable);

}  // namespace tween::detail
