#pragma once

#include "engine/physics/collider.h"

namespace engine {

// A box of `size` (local units) centred on `center`.
class BoxCollider final : public Collider {
 public:
  Vector3 size = Vector3::one();

  std::string_view kind() const override { return "Box"; }
  Vector3 shapeSize() const override { return size; }
  void AppendTriangles(TriangleSoup& soup) const override;

 protected:
  std::unique_ptr<btCollisionShape> BuildShape(Vector3 scale, ShapeUse use) override;
  std::array<float, 4> ShapeParameters() const override { return {size.x, size.y, size.z, 0}; }
};

// A sphere of `radius`; scaled by the largest axis of the object's scale.
class SphereCollider final : public Collider {
 public:
  float radius = 0.5f;

  std::string_view kind() const override { return "Sphere"; }
  Vector3 shapeSize() const override { return Vector3::one() * (radius * 2); }
  void AppendTriangles(TriangleSoup& soup) const override;

 protected:
  std::unique_ptr<btCollisionShape> BuildShape(Vector3 scale, ShapeUse use) override;
  std::array<float, 4> ShapeParameters() const override { return {radius, 0, 0, 0}; }
};

// A capsule of `radius` and total `height` (caps included) along a local axis.
class CapsuleCollider final : public Collider {
 public:
  enum class Direction { X = 0, Y = 1, Z = 2 };
  float radius = 0.5f;
  float height = 2;
  Direction direction = Direction::Y;

  std::string_view kind() const override { return "Capsule"; }
  Vector3 shapeSize() const override;
  void AppendTriangles(TriangleSoup& soup) const override;

 protected:
  std::unique_ptr<btCollisionShape> BuildShape(Vector3 scale, ShapeUse use) override;
  std::array<float, 4> ShapeParameters() const override { return {radius, height, static_cast<float>(direction), 0}; }
};

}  // namespace engine
