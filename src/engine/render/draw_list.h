#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/texture.h"

namespace engine::render {

// One corner of a drawn triangle: window pixels (origin top-left, y down), texture coordinates
// (0..1, v down) and a straight (not premultiplied) RGBA tint.
struct Vertex {
  float x = 0;
  float y = 0;
  float u = 0;
  float v = 0;
  uint8_t r = 255;
  uint8_t g = 255;
  uint8_t b = 255;
  uint8_t a = 255;
};

// A clip rectangle in window pixels (origin top-left).
struct ClipRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// A run of triangles drawn with one texture and one clip. A null texture samples plain white, so
// the vertex colour alone is drawn.
struct Batch {
  std::shared_ptr<const Texture2D> texture;
  uint32_t firstIndex = 0;
  uint32_t indexCount = 0;
  bool clipped = false;
  ClipRect clip;
};

// Everything one frame draws, back to front: what the renderer needs and nothing of the game.
struct DrawList {
  int width = 0;  // the window's size in pixels
  int height = 0;
  Color clearColor{0, 0, 0, 1};
  std::vector<Vertex> vertices;
  std::vector<uint32_t> indices;  // triangles, three per entry group
  std::vector<Batch> batches;

  void Clear() {
    vertices.clear();
    indices.clear();
    batches.clear();
  }
};

}  // namespace engine::render
