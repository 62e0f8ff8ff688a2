#pragma once

// Surface triangles of collider shapes, for the navmesh bake and Physics::StaticGeometry. Internal to
// engine/physics.

#include "engine/physics/collider.h"

namespace engine::physics_detail {

// The box of `half` extents around the collider's centre, in world space.
void AppendBox(TriangleSoup& soup, const Collider& collider, Vector3 half);

}  // namespace engine::physics_detail
