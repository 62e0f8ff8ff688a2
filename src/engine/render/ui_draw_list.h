#pragma once

#include "engine/render/draw_list.h"

namespace engine::render {

// Builds the draw list of every canvas drawn now (engine/ui/draw_order.h), laid out for a window
// of `width` x `height` pixels, into `out` (cleared first, its storage reused frame to frame).
void BuildUiDrawList(int width, int height, DrawList& out);

}  // namespace engine::render
