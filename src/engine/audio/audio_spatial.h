#pragma once

#include "engine/core/math.h"

namespace engine {

// How a source sits in space: its blend between plain and positional sound and its distances.
struct SpatialSettings {
  float spatialBlend = 0;   // 0: plain 2D sound, 1: fully positional
  float minDistance = 1;    // metres; full volume up to here
  float maxDistance = 150;  // metres; silent beyond here
};

// Where the sound is heard from: the listener's position and its unit right vector.
struct ListenerPose {
  Vector3 position;
  Vector3 right{1, 0, 0};
};

// What space does to one source: a gain factor (0..1) and a stereo pan (-1 left .. 1 right).
struct SpatialMix {
  float attenuation = 1;
  float pan = 0;
};

// Logarithmic (inverse-distance) roll-off: full volume up to minDistance, then minDistance /
// distance, and silence beyond maxDistance (the step there is minDistance / maxDistance, under 1%
// for the usual distances, too small to hear). The pan is the direction to the source along the
// listener's right vector, so a source straight ahead or behind is centred. Both are blended with
// plain sound by spatialBlend. No listener (null) is plain sound.
SpatialMix Spatialize(const SpatialSettings& settings, Vector3 source, const ListenerPose* listener);

}  // namespace engine
