/*
 * Turns box, sphere and capsule dimensions into Bullet collision shapes and into triangles for a
 * soup. The Bullet shapes have the object's scale baked in, while the triangle path passes
 * unscaled half extents and uses a box for all three kinds.
 */
#include "engine/physics/primitive_colliders.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/physics/bullet_math.h"
#include "engine/physics/shape_triangles.h"

namespace engine {

using physics_detail::ToBullet;

// Bullet takes half extents, and Abs keeps them non-negative under a mirrored scale: size 2 with
// scale -3 gives 3.
std::unique_ptr<btCollisionShape> BoxCollider::BuildShape(Vector3 scale, ShapeUse) {
  Vector3 half = physics_detail::Abs(Vector3::Scale(size, scale)) * 0.5f;
  return std::make_unique<btBoxShape>(ToBullet(half));
}

void BoxCollider::AppendTriangles(TriangleSoup& soup) const { physics_detail::AppendBox(soup, *this, size * 0.5f); }

std::unique_ptr<btCollisionShape> SphereCollider::BuildShape(Vector3 scale, ShapeUse) {
  return std::make_unique<btSphereShape>(std::abs(radius) * std::max({scale.x, scale.y, scale.z}));
}

void SphereCollider::AppendTriangles(TriangleSoup& soup) const {
  physics_detail::AppendBox(soup, *this, Vector3::one() * std::abs(radius));
}

Vector3 CapsuleCollider::shapeSize() const {
  Vector3 size = Vector3::one() * (radius * 2);
  switch (direction) {
    case Direction::X:
      size.x = height;
      break;
    case Direction::Y:
      size.y = height;
      break;
    case Direction::Z:
      size.z = height;
      break;
  }
  return size;
}

// Bullet's capsule height spans only the cap centres, so both scaled caps come off: radius 0.5,
// height 2, scale (1, 2, 1) along Y gives 4 - 1 = 3. The floor at zero leaves a sphere when the
// caps outgrow the height.
std::unique_ptr<btCollisionShape> CapsuleCollider::BuildShape(Vector3 scale, ShapeUse) {
  float r = std::abs(radius);
  switch (direction) {
    case Direction::X: {
      float scaled = r * std::max(scale.y, scale.z);
      return std::make_unique<btCapsuleShapeX>(scaled, std::max(0.0f, height * scale.x - 2 * scaled));
    }
    case Direction::Y: {
      float scaled = r * std::max(scale.x, scale.z);
      return std::make_unique<btCapsuleShape>(scaled, std::max(0.0f, height * scale.y - 2 * scaled));
    }
    case Direction::Z: {
      float scaled = r * std::max(scale.x, scale.y);
      return std::make_unique<btCapsuleShapeZ>(scaled, std::max(0.0f, height * scale.z - 2 * scaled));
    }
  }
  return nullptr;
}

void CapsuleCollider::AppendTriangles(TriangleSoup& soup) const {
  physics_detail::AppendBox(soup, *this, shapeSize() * 0.5f);
}

}  // namespace engine
