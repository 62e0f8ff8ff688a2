#pragma once

#include "engine/core/game_object.h"
#include "engine/core/math.h"

namespace engine::render {

// A transform's world position, rotation and scale (lossy), as Transform works them out.
struct WorldPose {
  Vector3 position;
  Quaternion rotation;
  Vector3 scale = Vector3::one();
};

// One walk up the parents for all three: Transform's own getters each walk them again.
WorldPose WorldPoseOf(const Transform& transform);

}  // namespace engine::render
