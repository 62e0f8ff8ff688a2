#pragma once

#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/navigation/navmesh_geometry.h"
#include "engine/navigation/navmesh_types.h"

namespace engine {

// A baked navmesh (Recast) and its queries (Detour). Queries reuse one search state: call them
// from the main thread only. Positions are world space; a point is "on the navmesh" once it has
// been snapped to the nearest polygon within the query's reach.
class NavMeshData {
 public:
  // Bakes `geometry` in tiles. Null with `error` set when the input or the settings are invalid,
  // or Recast fails; geometry with no walkable ground bakes an empty navmesh (every query fails).
  static std::unique_ptr<NavMeshData> Bake(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings,
                                           std::string* error = nullptr);
  ~NavMeshData();

  // The navmesh point nearest `source` no further than `maxDistance`; false (hit.hit false) when
  // there is none.
  bool SamplePosition(Vector3 source, float maxDistance, NavMeshHit& hit, int areaMask = kAllAreas) const;
  // A path from the navmesh point nearest `from` toward the one nearest `to` (each looked up within
  // a few metres). False with an Invalid path when either end is off the navmesh; a destination
  // that cannot be reached gives a Partial path to the nearest reachable point.
  bool CalculatePath(Vector3 from, Vector3 to, int areaMask, NavMeshPath& path) const;
  // Walks a straight line over the navmesh from the point nearest `from` toward `to`. True when a
  // wall or the navmesh's edge stops it: `hit` then holds the stopping point, the wall's normal and
  // the distance walked. False when the line reaches `to`'s column (hit.position is its end then).
  bool Raycast(Vector3 from, Vector3 to, NavMeshHit& hit, int areaMask = kAllAreas) const;
  // A random navmesh point within `radius` of `center` (horizontally) that can be reached from the
  // navmesh point nearest `center`, drawn with the engine's seeded Random (repeatable for a seed).
  // Should 32 draws all miss reachable ground, that nearest point itself. False when `center` is
  // off the navmesh.
  bool RandomPointInCircle(Vector3 center, float radius, NavMeshHit& hit, int areaMask = kAllAreas) const;

  const NavMeshBuildSettings& settings() const;
  int tileCount() const;
  int polygonCount() const;

  // The Detour objects, for the engine's own navigation code (navmesh_detour.h).
  struct Impl;
  Impl& impl() const { return *impl_; }

 private:
  NavMeshData();
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
