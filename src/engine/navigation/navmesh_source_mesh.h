#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/navigation/navmesh_geometry.h"
#include "engine/navigation/navmesh_source.h"

namespace engine {

// Triangles in the object's local space that the scene's navmesh is baked from: a terrain, a
// floor, a rock. The mesh may be shared between objects; each contributes it through its own
// transform (position, rotation and scale at the time of the bake).
class NavMeshSourceMesh : public Component, public NavMeshSource {
 public:
  std::shared_ptr<const NavMeshGeometry> mesh;

  void SetMesh(NavMeshGeometry local) { mesh = std::make_shared<const NavMeshGeometry>(std::move(local)); }

  void CollectNavMeshGeometry(NavMeshGeometry& geometry) const override;

  // triangles
  void Report(nlohmann::ordered_json& fields) const override;
};

}  // namespace engine
