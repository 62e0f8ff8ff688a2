#pragma once

#include "engine/render/camera.h"
#include "engine/render/world_draw_list.h"

namespace engine::render {

// Builds the world seen through `camera` (null: no world, hasCamera false) for a window of
// `width` x `height` pixels into `out` (cleared first, its storage reused frame to frame): every
// enabled MeshRenderer on an active object whose bounding sphere lies inside the view frustum and
// the quality level's draw distance (an opaque shadow caster within the shadow distance also when
// its shadow may fall inside), vegetation thinned to the level's density (the same
// renderers kept every frame), grouped by mesh and look into instanced batches.
void BuildWorldDrawList(const Camera* camera, int width, int height, WorldDrawList& out);

}  // namespace engine::render
