#include "engine/render/world_draw_list.h"

#include <utility>

namespace engine::render {

void WorldDrawList::Clear() {
  hasCamera = false;
  // Last first, so AddBatch hands them out again in this frame's order.
  for (size_t i = batches.size(); i-- > 0;) {
    MeshBatch& batch = batches[i];
    batch.instances.clear();
    batch.mesh.reset();
    batch.texture.reset();
    spare_.push_back(std::move(batch));
  }
  batches.clear();
  drawnRenderers = 0;
  culledRenderers = 0;
}

MeshBatch& WorldDrawList::AddBatch() {
  MeshBatch& batch = batches.emplace_back();
  if (!spare_.empty()) {
    batch.instances = std::move(spare_.back().instances);
    spare_.pop_back();
  }
  return batch;
}

}  // namespace engine::render
