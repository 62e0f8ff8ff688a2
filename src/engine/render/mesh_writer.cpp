/*
 * Appends coloured triangles to a draw list as vertices, indices and batches. Quad and Fan both
 * turn the colour into bytes, drop shapes that would not show or have bad numbers, let Begin
 * continue or open a batch, then add their points and indices and raise the batch's index count.
 */
#include "engine/render/mesh_writer.h"

#include <algorithm>
#include <cmath>

namespace engine::render {
namespace {

// Rounds to the nearest byte, so 0.5 becomes 128. NaN and infinities give 0, so a bad alpha makes
// the shape invisible.
uint8_t Channel(float value) {
  if (!std::isfinite(value)) return 0;
  return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

bool SameClip(const Batch& batch, const std::optional<ClipRect>& clip) {
  if (batch.clipped != clip.has_value()) return false;
  if (!clip) return true;
  return batch.clip.x == clip->x && batch.clip.y == clip->y && batch.clip.width == clip->width &&
         batch.clip.height == clip->height;
}

// A shape laid out from a bad number (NaN or infinite sizes) is left out rather than drawn wild.
bool Finite(const MeshPoint* points, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    if (!std::isfinite(points[i].x) || !std::isfinite(points[i].y) || !std::isfinite(points[i].u) ||
        !std::isfinite(points[i].v)) {
      return false;
    }
  }
  return true;
}

}  // namespace

Vertex VertexColour(Color color) {
  Vertex vertex;
  vertex.r = Channel(color.r);
  vertex.g = Channel(color.g);
  vertex.b = Channel(color.b);
  vertex.a = Channel(color.a);
  return vertex;
}

// Must run before a shape's indices are added, because a new batch starts at the current end of
// the index list. Only the last batch can be continued: earlier ones must keep their place in the
// drawing order, and their index ranges are already followed by others.
void MeshWriter::Begin(const std::shared_ptr<const Texture2D>& texture) {
  if (!list_.batches.empty()) {
    const Batch& last = list_.batches.back();
    if (last.texture == texture && SameClip(last, clip_)) return;
  }
  Batch batch;
  batch.texture = texture;
  batch.firstIndex = static_cast<uint32_t>(list_.indices.size());
  batch.clipped = clip_.has_value();
  if (clip_) batch.clip = *clip_;
  list_.batches.push_back(std::move(batch));
}

uint32_t MeshWriter::Add(const MeshPoint& point, const Vertex& colour) {
  Vertex vertex = colour;
  vertex.x = point.x;
  vertex.y = point.y;
  vertex.u = point.u;
  vertex.v = point.v;
  list_.vertices.push_back(vertex);
  return static_cast<uint32_t>(list_.vertices.size() - 1);
}

void MeshWriter::Quad(const std::shared_ptr<const Texture2D>& texture, const MeshPoint (&corners)[4], Color color) {
  Vertex colour = VertexColour(color);
  // Returning before Begin means a dropped shape leaves no empty batch behind.
  if (colour.a == 0 || !Finite(corners, 4)) return;
  Begin(texture);
  uint32_t first = static_cast<uint32_t>(list_.vertices.size());
  for (const MeshPoint& corner : corners) Add(corner, colour);
  // Two triangles sharing the diagonal from top-left to bottom-right. Indices count from the start
  // of the whole vertex list, not of the batch.
  for (uint32_t index : {0u, 1u, 2u, 0u, 2u, 3u}) list_.indices.push_back(first + index);
  list_.batches.back().indexCount += 6;
}

void MeshWriter::Fan(const std::shared_ptr<const Texture2D>& texture, const MeshPoint* points, size_t count,
                     Color color) {
  Vertex colour = VertexColour(color);
  if (colour.a == 0 || count < 3 || !Finite(points, count)) return;
  Begin(texture);
  uint32_t first = static_cast<uint32_t>(list_.vertices.size());
  for (size_t i = 0; i < count; ++i) Add(points[i], colour);
  // Each triangle joins points[0] to two neighbours, so 5 points give 3 triangles and 9 indices.
  // The last point is not joined back to points[1]; a closed shape has to repeat it.
  for (uint32_t i = 1; i + 1 < count; ++i) {
    list_.indices.push_back(first);
    list_.indices.push_back(first + i);
    list_.indices.push_back(first + i + 1);
  }
  list_.batches.back().indexCount += static_cast<uint32_t>((count - 2) * 3);
}

}  // namespace engine::render
