/*
 * Forwards navmesh queries to the active surface's data and holds the table of area costs. A query
 * clears its output before it looks for that data, so a failed call leaves an empty hit or path
 * instead of the previous answer.
 */
#include "engine/navigation/navmesh.h"

#include <array>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/debug.h"
#include "engine/core/instance_registry.h"
#include "engine/navigation/navmesh_data.h"
#include "engine/navigation/navmesh_surface.h"

namespace engine {
namespace {

// Indexed directly by area, hence one slot more than kMaxArea; the costs start at 1.
std::array<float, NavArea::kMaxArea + 1> area_costs = [] {
  std::array<float, NavArea::kMaxArea + 1> costs;
  costs.fill(1.0f);
  return costs;
}();
// Restores the same 1.0 as the initialiser above, so costs set in one world do not leak into the
// next.
const ResetHook kResetAreaCosts{"NavMesh area costs", [] { area_costs.fill(1.0f); }};

bool ValidArea(int area) { return area >= 0 && area <= NavArea::kMaxArea; }

}  // namespace

const NavMeshData* NavMesh::active() {
  NavMeshSurface* surface = NavMeshSurface::active();
  return surface ? surface->navMeshData() : nullptr;
}

bool NavMesh::SamplePosition(Vector3 source, float maxDistance, NavMeshHit& hit, int areaMask) {
  hit = NavMeshHit{};
  const NavMeshData* data = active();
  return data && data->SamplePosition(source, maxDistance, hit, areaMask);
}

bool NavMesh::CalculatePath(Vector3 from, Vector3 to, int areaMask, NavMeshPath& path) {
  path.Clear();
  const NavMeshData* data = active();
  return data && data->CalculatePath(from, to, areaMask, path);
}

bool NavMesh::Raycast(Vector3 from, Vector3 to, NavMeshHit& hit, int areaMask) {
  hit = NavMeshHit{};
  const NavMeshData* data = active();
  return data && data->Raycast(from, to, hit, areaMask);
}

bool NavMesh::RandomPointInCircle(Vector3 center, float radius, NavMeshHit& hit, int areaMask) {
  hit = NavMeshHit{};
  const NavMeshData* data = active();
  return data && data->RandomPointInCircle(center, radius, hit, areaMask);
}

void NavMesh::SetAreaCost(int area, float cost) {
  // The finite test is not covered by the minimum: NaN and positive infinity both get past `cost <
  // 1`.
  if (!ValidArea(area) || !std::isfinite(cost) || cost < 1) {
    Debug::LogError(fmt::format("NavMesh.SetAreaCost({}, {}): the area must be 0..{} and the cost at least 1.", area,
                                cost, NavArea::kMaxArea));
    return;
  }
  area_costs[area] = cost;
}

// An area out of range reads as the default cost instead of indexing past the table.
float NavMesh::GetAreaCost(int area) { return ValidArea(area) ? area_costs[area] : 1.0f; }

}  // namespace engine
