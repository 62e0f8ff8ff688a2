#pragma once

#include <epoxy/gl.h>

#include <cstddef>
#include <vector>

#include "engine/render/world_draw_list.h"

namespace engine::render {

// One frame's instances of every batch in one streamed buffer: per instance its model matrix (four
// column attributes) and its tint. Needs the GL context current for its whole life.
class GlInstanceBuffer {
 public:
  GlInstanceBuffer();
  ~GlInstanceBuffer();
  GlInstanceBuffer(const GlInstanceBuffer&) = delete;
  GlInstanceBuffer& operator=(const GlInstanceBuffer&) = delete;

  // Streams the instances of `batches` (last frame's storage orphaned); the staging memory is
  // kept for the next frame.
  void Upload(const std::vector<MeshBatch>& batches);
  // Points the bound vertex array's instance attributes at the instances of batch `index` of the
  // last Upload.
  void BindBatch(size_t index) const;

 private:
  struct Instance {
    float model[16];
    float tint[4];
  };
  GLuint buffer_ = 0;
  std::vector<Instance> staging_;
  std::vector<size_t> firstOfBatch_;
};

}  // namespace engine::render
