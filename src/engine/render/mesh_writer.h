#pragma once

#include <memory>
#include <optional>

#include "engine/core/math.h"
#include "engine/render/draw_list.h"

namespace engine::render {

// A point of a mesh being written: window pixels and texture coordinates.
struct MeshPoint {
  float x = 0, y = 0, u = 0, v = 0;
};

// Appends triangles to a draw list, continuing the last batch while the texture and the clip
// stay the same. Colours are straight RGBA in 0..1, clamped.
class MeshWriter {
 public:
  explicit MeshWriter(DrawList& list) : list_(list) {}

  // The clip of what is written next; nullopt draws unclipped.
  void SetClip(std::optional<ClipRect> clip) { clip_ = clip; }

  // A quad given top-left, top-right, bottom-right, bottom-left.
  void Quad(const std::shared_ptr<const Texture2D>& texture, const MeshPoint (&corners)[4], Color color);
  // A fan around points[0] over the others in order.
  void Fan(const std::shared_ptr<const Texture2D>& texture, const MeshPoint* points, size_t count, Color color);

 private:
  void Begin(const std::shared_ptr<const Texture2D>& texture);
  uint32_t Add(const MeshPoint& point, const Vertex& colour);

  DrawList& list_;
  std::optional<ClipRect> clip_;
};

Vertex VertexColour(Color color);

}  // namespace engine::render
