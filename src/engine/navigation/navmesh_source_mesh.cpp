#include "engine/navigation/navmesh_source_mesh.h"

#include "engine/core/game_object.h"

namespace engine {

void NavMeshSourceMesh::CollectNavMeshGeometry(NavMeshGeometry& geometry) const {
  if (!mesh) return;
  // Transform::TransformPoint's sum, with the hierarchy walked once rather than per vertex.
  Vector3 position = transform().position();
  Quaternion rotation = transform().rotation();
  Vector3 scale = transform().lossyScale();
  geometry.Append(*mesh, [&](Vector3 local) { return position + rotation * Vector3::Scale(scale, local); });
}

void NavMeshSourceMesh::Report(nlohmann::ordered_json& fields) const {
  fields["triangles"] = mesh ? mesh->triangleCount() : 0;
}

}  // namespace engine
