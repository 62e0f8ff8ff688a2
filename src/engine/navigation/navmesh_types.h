#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/math.h"

namespace engine {

// How a navmesh is voxelised and which agent it is baked for. Lengths in metres, the slope in
// degrees. A narrower cell finds narrower passages and bakes slower.
struct NavMeshBuildSettings {
  float agentRadius = 0.5f;     // clearance kept from walls and ledges
  float agentHeight = 2.0f;     // headroom needed under overhangs
  float agentMaxClimb = 0.4f;   // highest step walked up or down
  float agentMaxSlope = 45.0f;  // steepest walkable ground
  float cellSize = 0.3f;        // voxel width on x and z
  float cellHeight = 0.2f;      // voxel height
  int tileSize = 64;            // voxels per tile side
  float minRegionArea = 4.0f;   // m²: smaller islands of ground are dropped
  int buildThreads = 0;         // tiles baked side by side; 0 picks from the machine

  // False (with the reason) for a value out of range or not finite.
  bool Validate(std::string* reason = nullptr) const;
};

// The result of a point query on the navmesh.
struct NavMeshHit {
  bool hit = false;
  Vector3 position;  // on the navmesh
  Vector3 normal;    // Raycast: the wall's normal; otherwise up
  float distance = 0;
  int mask = 0;  // area bit (1 << area) of the polygon at `position`
};

enum class NavMeshPathStatus {
  Complete,  // ends at the destination
  Partial,   // ends at the reachable point nearest the destination
  Invalid,   // no path (start or end not on the navmesh)
};
std::string_view ToString(NavMeshPathStatus status);
inline nlohmann::ordered_json ReportValue(NavMeshPathStatus status) { return std::string(ToString(status)); }

// A path as straight segments between corners, from the start to the end point.
struct NavMeshPath {
  std::vector<Vector3> corners;
  NavMeshPathStatus status = NavMeshPathStatus::Invalid;

  // Sum of the segment lengths; 0 with fewer than two corners.
  float Length() const;
  void Clear() {
    corners.clear();
    status = NavMeshPathStatus::Invalid;
  }
};

}  // namespace engine
