#pragma once

// The Detour side of the navigation code: included by the engine's navigation sources only, so
// no other target sees Recast's or Detour's headers.

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <array>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/navigation/navmesh_data.h"

namespace engine {

namespace navdetail {

struct MeshDeleter {
  void operator()(dtNavMesh* mesh) const { dtFreeNavMesh(mesh); }
};
struct QueryDeleter {
  void operator()(dtNavMeshQuery* query) const { dtFreeNavMeshQuery(query); }
};

// The longest polygon corridor a path query returns; a longer path ends Partial at its last
// polygon and the agent plans again from there.
constexpr int kMaxPathPolygons = 1024;
constexpr int kMaxCorners = 256;
// Reach of the lookups that put a path's ends or an agent on the navmesh (half sizes, metres).
constexpr std::array<float, 3> kEndpointReach{4.0f, 8.0f, 4.0f};

using Point = std::array<float, 3>;
inline Point ToPoint(Vector3 v) { return {v.x, v.y, v.z}; }
inline Vector3 ToVector(const float* p) { return {p[0], p[1], p[2]}; }

// Recast stores area a + 1 (0 is Recast's "no ground"); the polygon's flags hold the area's mask
// bit, which a query's area mask selects.
inline unsigned char RecastArea(uint8_t area) { return static_cast<unsigned char>(area + 1); }
inline int AreaOfRecast(unsigned char recast_area) { return recast_area - 1; }

// A filter that walks the areas in `areaMask` at the costs set on NavMesh.
dtQueryFilter MakeFilter(int areaMask);

// The nearest polygon to `position` within `reach`; 0 when none.
dtPolyRef NearestPolygon(const dtNavMeshQuery& query, const dtQueryFilter& filter, Vector3 position, const Point& reach,
                         Vector3* nearest);

// The area mask bit of the polygon `ref`; 0 for an invalid one.
int AreaMaskOf(const dtNavMesh& mesh, dtPolyRef ref);

// A polygon corridor from `start` (on `start_ref`) toward `goal` (on `goal_ref`). When the goal
// cannot be reached the corridor ends on the reached polygon nearest it, at the point nearest it.
struct PlannedPath {
  std::vector<dtPolyRef> polygons;
  Vector3 end;
  bool partial = false;
  bool truncated = false;  // longer than kMaxPathPolygons
};
bool PlanPath(const dtNavMeshQuery& query, const dtQueryFilter& filter, dtPolyRef start_ref, Vector3 start,
              dtPolyRef goal_ref, Vector3 goal, PlannedPath& path);

// Corners from `start` along `polygons` to `end`; at most kMaxCorners.
int StraightPath(const dtNavMeshQuery& query, Vector3 start, Vector3 end, const dtPolyRef* polygons, int count,
                 std::vector<Vector3>& corners);

}  // namespace navdetail

struct NavMeshData::Impl {
  NavMeshBuildSettings settings;
  std::unique_ptr<dtNavMesh, navdetail::MeshDeleter> mesh;
  std::unique_ptr<dtNavMeshQuery, navdetail::QueryDeleter> query;
  int tiles = 0;
  int polygons = 0;
};

}  // namespace engine
