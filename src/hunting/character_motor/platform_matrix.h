#pragma once

#include "engine/core/game_object.h"
#include "engine/core/math.h"

namespace hunt {

// A transform's local-to-world matrix, kept as its origin and the world images of its unit axes
// (scale and rotation included), so a point can be carried from one step's pose to the next.
struct PlatformMatrix {
  engine::Vector3 origin;
  engine::Vector3 axisX;
  engine::Vector3 axisY;
  engine::Vector3 axisZ;

  static PlatformMatrix Of(const engine::Transform& transform) {
    engine::Vector3 o = transform.TransformPoint({0, 0, 0});
    return {o, transform.TransformPoint({1, 0, 0}) - o, transform.TransformPoint({0, 1, 0}) - o,
            transform.TransformPoint({0, 0, 1}) - o};
  }

  engine::Vector3 MultiplyPoint(engine::Vector3 p) const { return origin + axisX * p.x + axisY * p.y + axisZ * p.z; }
};

}  // namespace hunt
