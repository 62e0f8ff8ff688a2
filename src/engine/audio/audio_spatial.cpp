/*
 * Turns a source's position and the listener's pose into a gain and a pan, falling back to plain
 * sound when either cannot be worked out.
 */
#include "engine/audio/audio_spatial.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

float RollOff(const SpatialSettings& settings, float distance) {
  if (distance > settings.maxDistance) return 0;
  if (distance <= settings.minDistance) return 1;
  return settings.minDistance / distance;
}

}  // namespace

SpatialMix Spatialize(const SpatialSettings& settings, Vector3 source, const ListenerPose* listener) {
  float blend = std::clamp(settings.spatialBlend, 0.0f, 1.0f);
  if (!listener || !(blend > 0)) return {};
  Vector3 offset = source - listener->position;
  float distance = offset.Magnitude();
  if (!std::isfinite(distance)) return {};
  float side = 0;
  // A source on top of the listener has no direction: it stays centred, which also avoids dividing
  // by almost nothing.
  if (distance > 1e-4f) {
    Vector3 right = listener->right;
    side = (offset.x * right.x + offset.y * right.y + offset.z * right.z) / distance;
  }
  float attenuation = RollOff(settings, distance);
  // Half-blended with a roll-off of 0.2, the gain is 1 - 0.8 × 0.5 = 0.6.
  return {1 + (attenuation - 1) * blend, std::clamp(side * blend, -1.0f, 1.0f)};
}

}  // namespace engine
