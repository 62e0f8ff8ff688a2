#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/render/world_draw_list.h"

namespace engine::render {

// A frame's pixels read back from the renderer: RGBA8, rows top to bottom.
struct Pixels {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;
};

// Draws a frame's draw list. The null renderer (headless) draws nothing; the OpenGL renderer
// draws into the window. A renderer reads the draw list and never changes game state.
class Renderer {
 public:
  virtual ~Renderer() = default;
  virtual void Draw(const DrawList& list) = 0;
  // A frame with a world: the world seen through its camera (when it has one), then the UI over
  // it. A renderer that draws no world draws the UI alone.
  virtual void DrawFrame(const WorldDrawList& world, const DrawList& ui) {
    (void)world;
    Draw(ui);
  }
  // What the last Draw left on screen; false when the renderer has no pixels (null renderer).
  virtual bool ReadPixels(Pixels& out) = 0;
};

class NullRenderer final : public Renderer {
 public:
  void Draw(const DrawList&) override {}
  bool ReadPixels(Pixels&) override { return false; }
};

}  // namespace engine::render
