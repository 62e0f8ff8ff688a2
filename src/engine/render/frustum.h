#pragma once

#include <array>

#include "engine/core/math.h"
#include "engine/core/matrix4.h"

namespace engine::render {

// The six planes bounding what a projection × view matrix shows, in world space, for culling.
class Frustum {
 public:
  // From OpenGL's clip matrix (projection × view): left, right, bottom, top, near, far.
  static Frustum FromClip(const Matrix4& clip);

  // Whether any part of the sphere may lie inside (a sphere near a corner may pass while outside;
  // never the other way round). A NaN centre or radius is outside.
  bool MayContainSphere(Vector3 centre, float radius) const;
  // The same for the capsule swept by a sphere from `from` to `to` (a shadow's reach).
  bool MayContainCapsule(Vector3 from, Vector3 to, float radius) const;

 private:
  // Inside where Dot(normal, p) + offset >= 0; normals are unit length.
  struct Plane {
    Vector3 normal;
    float offset = 0;
  };
  std::array<Plane, 6> planes_;
};

}  // namespace engine::render
