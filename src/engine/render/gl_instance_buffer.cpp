/*
 * Packs the instances of all batches into one array, then aims the instance attributes at one
 * batch's slice before its draw. BindBatch depends on the offsets the last Upload recorded, so its
 * index must come from that same batch list. The mesh's vertex array must already be bound,
 * because it is what records the pointers.
 */
#include "engine/render/gl_instance_buffer.h"

#include <algorithm>

#include "engine/render/gl_mesh_cache.h"

namespace engine::render {

GlInstanceBuffer::GlInstanceBuffer() { glGenBuffers(1, &buffer_); }

GlInstanceBuffer::~GlInstanceBuffer() { glDeleteBuffers(1, &buffer_); }

void GlInstanceBuffer::Upload(const std::vector<MeshBatch>& batches) {
  staging_.clear();
  firstOfBatch_.clear();
  for (const MeshBatch& batch : batches) {
    // Batches of 3, 0 and 2 instances start at 0, 3 and 3.
    firstOfBatch_.push_back(staging_.size());
    for (const MeshInstance& instance : batch.instances) {
      Instance& out = staging_.emplace_back();
      std::copy_n(instance.model.m, 16, out.model);
      out.tint[0] = instance.tint.r, out.tint[1] = instance.tint.g;
      out.tint[2] = instance.tint.b, out.tint[3] = instance.tint.a;
    }
  }
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  // A fresh store each frame, so the driver need not wait for last frame's draws.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(staging_.size() * sizeof(Instance)), staging_.data(),
               GL_STREAM_DRAW);
}

void GlInstanceBuffer::BindBatch(size_t index) const {
  constexpr GLsizei stride = sizeof(Instance);
  // An Instance is 20 floats, 80 bytes, so a batch starting at instance 3 begins at byte 240.
  size_t base = firstOfBatch_[index] * sizeof(Instance);
  // Each pointer call below captures the buffer bound here.
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  for (GLuint column = 0; column < 4; ++column) {
    glVertexAttribPointer(kAttributeModel + column, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(base + offsetof(Instance, model) + column * 4 * sizeof(float)));
  }
  glVertexAttribPointer(kAttributeTint, 4, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(base + offsetof(Instance, tint)));
}

}  // namespace engine::render
