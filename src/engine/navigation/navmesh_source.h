#pragma once

#include "engine/navigation/navmesh_geometry.h"

namespace engine {

// Scene geometry that a NavMeshSurface bakes: a component that also derives from this (a
// NavMeshSourceMesh) is found on the surface's objects when it bakes. Static physics colliders
// (solid, on no body) are baked too, without deriving from this.
class NavMeshSource {
 public:
  virtual ~NavMeshSource() = default;

  // Appends this source's triangles in world space. Called on the main thread while a surface
  // bakes, only for enabled components on active objects; adding nothing is fine.
  virtual void CollectNavMeshGeometry(NavMeshGeometry& geometry) const = 0;
};

}  // namespace engine
