/*
 * Turns an indexed triangle mesh into a Bullet shape or into world triangles. BuildShape gives a
 * convex hull for a convex collider or a part of a body, and otherwise a concave shape over a
 * scaled copy of the mesh, which that shape keeps alive itself. BuildShape and AppendTriangles
 * both ask TriangleMesh::Valid first, since they go on to use the indices unchecked.
 */
#include "engine/physics/mesh_collider.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/physics/bullet_math.h"

namespace engine {
namespace {

using physics_detail::ToBullet;

// Scaled vertices and indices the concave shape reads (Bullet keeps only pointers).
struct MeshCopy {
  std::vector<btVector3> vertices;
  std::vector<int> indices;
  btTriangleIndexVertexArray array;
};

class OwningMeshShape final : public btBvhTriangleMeshShape {
 public:
  // The base is constructed before copy_ and reads the array through the parameter, so the pointer
  // can be moved into copy_ afterwards.
  explicit OwningMeshShape(std::shared_ptr<MeshCopy> copy)
      : btBvhTriangleMeshShape(&copy->array, true), copy_(std::move(copy)) {}

 private:
  std::shared_ptr<MeshCopy> copy_;
};

}  // namespace

// Seven indices fail, as 7 % 3 is 1; with four vertices an index of 4 fails too. A non-finite
// vertex fails the mesh even when no triangle uses it.
bool TriangleMesh::Valid() const {
  if (indices.empty() || indices.size() % 3 != 0) return false;
  int count = static_cast<int>(vertices.size());
  if (!std::all_of(indices.begin(), indices.end(), [count](int i) { return i >= 0 && i < count; })) return false;
  return std::all_of(vertices.begin(), vertices.end(), [](Vector3 v) { return Finite(v); });
}

Vector3 MeshCollider::shapeSize() const {
  if (!mesh || mesh->vertices.empty()) return {};
  Vector3 low = mesh->vertices.front(), high = low;
  for (Vector3 v : mesh->vertices) {
    low = {std::min(low.x, v.x), std::min(low.y, v.y), std::min(low.z, v.z)};
    high = {std::max(high.x, v.x), std::max(high.y, v.y), std::max(high.z, v.z)};
  }
  return high - low;
}

std::unique_ptr<btCollisionShape> MeshCollider::BuildShape(Vector3 scale, ShapeUse use) {
  if (!mesh || !mesh->Valid()) {
    Debug::LogError(
        fmt::format("MeshCollider on '{}' has no valid mesh; it collides with nothing.", gameObject().Path()));
    return nullptr;
  }
  if (convex || use == ShapeUse::BodyPart) {
    if (!convex && !hull_warned_) {
      hull_warned_ = true;
      Debug::LogWarning(
          fmt::format("MeshCollider on '{}' is part of a Rigidbody: its convex hull is used.", gameObject().Path()));
    }
    auto hull = std::make_unique<btConvexHullShape>();
    // The false puts off the box calculation for each point; recalcLocalAabb does it once, after
    // setMargin, because the box includes the margin.
    for (Vector3 v : mesh->vertices) hull->addPoint(ToBullet(Vector3::Scale(v, scale)), false);
    // Bullet pads a hull with its margin (4 cm by default): keep it thin so the mesh rests where
    // it is drawn.
    hull->setMargin(0.01f);
    hull->recalcLocalAabb();
    return hull;
  }
  auto copy = std::make_shared<MeshCopy>();
  copy->vertices.reserve(mesh->vertices.size());
  for (Vector3 v : mesh->vertices) copy->vertices.push_back(ToBullet(Vector3::Scale(v, scale)));
  copy->indices = mesh->indices;
  btIndexedMesh part;
  part.m_numTriangles = static_cast<int>(copy->indices.size() / 3);
  part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(copy->indices.data());
  part.m_triangleIndexStride = 3 * sizeof(int);
  part.m_numVertices = static_cast<int>(copy->vertices.size());
  part.m_vertexBase = reinterpret_cast<const unsigned char*>(copy->vertices.data());
  part.m_vertexStride = sizeof(btVector3);
  part.m_indexType = PHY_INTEGER;
  part.m_vertexType = PHY_FLOAT;
  copy->array.addIndexedMesh(part, PHY_INTEGER);
  return std::make_unique<OwningMeshShape>(std::move(copy));
}

void MeshCollider::AppendTriangles(TriangleSoup& soup) const {
  if (!mesh || !mesh->Valid()) return;
  // The mesh's indices count from its own first vertex: with 8 vertices already in the soup, index
  // 2 becomes 10.
  int base = static_cast<int>(soup.vertices.size());
  for (Vector3 v : mesh->vertices) soup.vertices.push_back(transform().TransformPoint(center + v));
  for (int i : mesh->indices) soup.indices.push_back(base + i);
}

}  // namespace engine
