/*
 * Computes a mesh's bounding sphere and counts the triangles that break its winding or index
 * rules.
 */
#include "engine/render/mesh.h"

#include <algorithm>
#include <limits>

namespace engine {
void Mesh::RecalculateBounds() {
  if (vertices.empty()) {
    // A mesh without vertices gets a zero sphere; the extremes below would otherwise stay at their
    // starting values.
    boundsCenter = {};
    boundsRadius = 0;
    return;
  }
  constexpr float kBig = std::numeric_limits<float>::max();
  Vector3 low{kBig, kBig, kBig}, high{-kBig, -kBig, -kBig};
  for (const MeshVertex& v : vertices) {
    low = {std::min(low.x, v.position.x), std::min(low.y, v.position.y), std::min(low.z, v.position.z)};
    high = {std::max(high.x, v.position.x), std::max(high.y, v.position.y), std::max(high.z, v.position.z)};
  }
  boundsCenter = (low + high) * 0.5f;
  float reach = 0;
  // The radius is measured from the box's centre to real vertices, so it can be smaller than half
  // the box's diagonal.
  for (const MeshVertex& v : vertices) reach = std::max(reach, Vector3::Distance(v.position, boundsCenter));
  boundsRadius = reach;
}

int Mesh::BadTriangles() const {
  int bad = 0;
  const size_t count = vertices.size();
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    // Checked before the vertices are read, so a bad index is counted and never followed.
    if (indices[i] >= count || indices[i + 1] >= count || indices[i + 2] >= count) {
      ++bad;
      continue;
    }
    const MeshVertex& a = vertices[indices[i]];
    const MeshVertex& b = vertices[indices[i + 1]];
    const MeshVertex& c = vertices[indices[i + 2]];
    Vector3 facing = Vector3::Cross(b.position - a.position, c.position - a.position);
    Vector3 normal = a.normal + b.normal + c.normal;
    // A sound triangle gives a negative product; zero, as from a triangle without area, counts as
    // bad too.
    if (Vector3::Dot(facing, normal) >= 0) ++bad;
  }
  // One or two leftover indices count as a single bad triangle.
  if (indices.size() % 3 != 0) ++bad;
  return bad;
}

}  // namespace engine
