#pragma once

#include "engine/core/math.h"
#include "engine/render/text_layout.h"
#include "engine/ui/canvas_scaler.h"

namespace engine::render {

// Maps a root canvas's space (y up) onto the window (pixels, y down).
struct CanvasFrame {
  CanvasSpace space;
  float windowHeight = 0;

  PixelRect ToPixels(const Rect& r) const {
    return {r.x * space.pixelsPerUnit.x, windowHeight - (r.y + r.height) * space.pixelsPerUnit.y,
            r.width * space.pixelsPerUnit.x, r.height * space.pixelsPerUnit.y};
  }
  // Window pixels per canvas unit for sizes that keep their proportions (fonts, borders).
  float unitScale() const { return space.pixelsPerUnit.y; }
};

}  // namespace engine::render
