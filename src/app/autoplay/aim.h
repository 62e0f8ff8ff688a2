#pragma once

#include "engine/core/math.h"

namespace hunt::app::autoplay {

// A view direction as the first-person view turns: yaw in degrees from +z toward +x, pitch in
// degrees up from the horizon.
struct ViewAngles {
  float yaw = 0;
  float pitch = 0;
};

ViewAngles AnglesOf(engine::Vector3 direction);
// The difference `to` - `from`, yaw wrapped to [-180, 180).
ViewAngles AngleBetween(ViewAngles from, ViewAngles to);
// Degrees between two directions (neither need be unit length; 180 for a zero one).
float DegreesBetween(engine::Vector3 a, engine::Vector3 b);

// Where to point at a mover so that a round flying `round_speed` metres per second meets it:
// its position in `lead_time` plus the flight time, for a velocity estimated from what was seen.
engine::Vector3 LeadPoint(engine::Vector3 eye, engine::Vector3 position, engine::Vector3 velocity, float round_speed,
                          float lead_time);

// How far from `point` a line from `from` along `direction` passes (metres), counting only
// points ahead of `from`.
float MissDistance(engine::Vector3 from, engine::Vector3 direction, engine::Vector3 point);

}  // namespace hunt::app::autoplay
