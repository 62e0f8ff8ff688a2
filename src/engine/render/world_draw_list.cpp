#include "engine/render/world_draw_list.h"

namespace engine::render {

void WorldDrawList::Clear() {
  hasCamera = false;
  for (MeshBatch& batch : batches) batch.instances.clear();
  batches.clear();
  drawnRenderers = 0;
  culledRenderers = 0;
}

}  // namespace engine::render
