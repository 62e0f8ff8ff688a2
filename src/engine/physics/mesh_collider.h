#pragma once

#include <memory>
#include <vector>

#include "engine/physics/collider.h"

namespace engine {

// Triangles in the mesh's local space.
struct TriangleMesh {
  std::vector<Vector3> vertices;
  std::vector<int> indices;  // three per triangle

  // Every index in range and a whole number of triangles, no NaN vertex.
  bool Valid() const;
};

// A triangle mesh. On a Rigidbody, or with `convex`, the mesh's convex hull is used instead (a
// moving body cannot be concave). An invalid mesh is logged when enabled and collides with nothing.
class MeshCollider final : public Collider {
 public:
  std::shared_ptr<const TriangleMesh> mesh;
  bool convex = false;

  std::string_view kind() const override { return "Mesh"; }
  Vector3 shapeSize() const override;
  void AppendTriangles(TriangleSoup& soup) const override;

 protected:
  std::unique_ptr<btCollisionShape> BuildShape(Vector3 scale, ShapeUse use) override;
  std::array<float, 4> ShapeParameters() const override { return {convex ? 1.0f : 0.0f, 0, 0, 0}; }
  const void* ShapeSource() const override { return mesh.get(); }

 private:
  bool hull_warned_ = false;
};

}  // namespace engine
