#include "engine/render/frustum.h"

#include <algorithm>
#include <cmath>

namespace engine::render {

Frustum Frustum::FromClip(const Matrix4& clip) {
  // A point is inside when -w <= x, y, z <= w in clip space; each bound is a plane made of the
  // clip matrix's rows (row 3 plus or minus row 0, 1 or 2).
  auto row = [&](int r) { return std::array<float, 4>{clip.at(r, 0), clip.at(r, 1), clip.at(r, 2), clip.at(r, 3)}; };
  const std::array<float, 4> w = row(3);
  Frustum frustum;
  for (int axis = 0; axis < 3; ++axis) {
    const std::array<float, 4> a = row(axis);
    for (int side = 0; side < 2; ++side) {
      float sign = side == 0 ? 1.0f : -1.0f;
      Vector3 normal{w[0] + sign * a[0], w[1] + sign * a[1], w[2] + sign * a[2]};
      float offset = w[3] + sign * a[3];
      float length = normal.Magnitude();
      if (length > 0) normal = normal * (1 / length), offset /= length;
      frustum.planes_[static_cast<size_t>(axis * 2 + side)] = {normal, offset};
    }
  }
  return frustum;
}

bool Frustum::MayContainSphere(Vector3 centre, float radius) const { return MayContainCapsule(centre, centre, radius); }

bool Frustum::MayContainCapsule(Vector3 from, Vector3 to, float radius) const {
  auto distance = [](const Plane& plane, Vector3 p) {
    return plane.normal.x * p.x + plane.normal.y * p.y + plane.normal.z * p.z + plane.offset;
  };
  for (const Plane& plane : planes_) {
    // Outside a plane only when both ends are; written so that NaN fails.
    if (!(std::max(distance(plane, from), distance(plane, to)) >= -radius)) return false;
  }
  return true;
}

}  // namespace engine::render
