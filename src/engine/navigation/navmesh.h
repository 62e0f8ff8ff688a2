#pragma once

#include "engine/core/math.h"
#include "engine/navigation/navmesh_geometry.h"
#include "engine/navigation/navmesh_types.h"

namespace engine {

class NavMeshData;

// Queries on the active scene's navmesh (NavMeshSurface::active()), baking it first if needed.
// Without a navmesh every query fails quietly (false, an empty hit or an Invalid path). See
// NavMeshData for what each query returns.
class NavMesh {
 public:
  static bool SamplePosition(Vector3 source, float maxDistance, NavMeshHit& hit, int areaMask = kAllAreas);
  static bool CalculatePath(Vector3 from, Vector3 to, int areaMask, NavMeshPath& path);
  static bool Raycast(Vector3 from, Vector3 to, NavMeshHit& hit, int areaMask = kAllAreas);
  // Uses and advances the engine's Random: the same seed gives the same points.
  static bool RandomPointInCircle(Vector3 center, float radius, NavMeshHit& hit, int areaMask = kAllAreas);

  // The cost per metre of walking an area (1 by default; at least 1, so paths stay shortest).
  // Shared by every query and agent; reset with the world.
  static void SetAreaCost(int area, float cost);
  static float GetAreaCost(int area);

  // The active navmesh, or null.
  static const NavMeshData* active();
};

}  // namespace engine
