/*
 * Turns an oriented box collider into twelve world-space triangles appended to a caller's soup, by
 * transforming its eight corners and indexing them face by face.
 */
#include "engine/physics/shape_triangles.h"

#include <array>

#include "engine/core/game_object.h"

namespace engine::physics_detail {

void AppendBox(TriangleSoup& soup, const Collider& collider, Vector3 half) {
  std::array<Vector3, 8> corner;
  // Bits 0, 1 and 2 of i pick the positive x, y and z side, which the face table relies on: corner
  // 5 is (+x, -y, +z).
  for (int i = 0; i < 8; ++i) {
    Vector3 local{i & 1 ? half.x : -half.x, i & 2 ? half.y : -half.y, i & 4 ? half.z : -half.z};
    corner[i] = collider.transform().TransformPoint(collider.center + local);
  }
  // Two triangles per face, wound outward.
  static constexpr int kFaces[6][4] = {{0, 2, 6, 4}, {1, 5, 7, 3}, {0, 4, 5, 1},
                                       {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 6, 7, 5}};
  for (const auto& face : kFaces) {
    soup.Add(corner[face[0]], corner[face[1]], corner[face[2]]);
    soup.Add(corner[face[0]], corner[face[2]], corner[face[3]]);
  }
}

}  // namespace engine::physics_detail
