/*
 * Answers nearest-point, path, ray and random-point questions against the Detour mesh held in
 * `impl_`, and checks bake settings. Each of the four queries resets its output, gives up when
 * there is no query object, turns the area mask into a filter and snaps its starting position to a
 * polygon before doing its own work. CalculatePath then chains PlanPath, which finds the polygon
 * corridor, and StraightPath, which reduces it to corners. They all share one query object, and
 * PlanPath's recovery reads what the previous search left in it, so no other search may run in
 * between.
 */
#include "engine/navigation/navmesh_data.h"

#include <DetourCommon.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/core/random.h"
#include "engine/navigation/navmesh.h"
#include "engine/navigation/navmesh_detour.h"

namespace engine {
namespace {

// Ignores y, so climbing does not count: from (0, 0, 0) to (3, 9, 4) gives 5.
float HorizontalDistance(Vector3 a, Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

}  // namespace

namespace navdetail {

dtQueryFilter MakeFilter(int areaMask) {
  dtQueryFilter filter;
  // Detour's polygon flags are 16 bits wide. kAllAreas (-1) becomes 0xffff and matches any flag,
  // while a mask of 0 matches no polygon.
  filter.setIncludeFlags(static_cast<unsigned short>(areaMask & 0xffff));
  filter.setExcludeFlags(0);
  for (int area = 0; area <= NavArea::kMaxArea; ++area) {
    // Costs are indexed by the stored area, one above the engine's: the cost of area 2 goes into
    // slot 3.
    filter.setAreaCost(RecastArea(static_cast<uint8_t>(area)), NavMesh::GetAreaCost(area));
  }
  return filter;
}

dtPolyRef NearestPolygon(const dtNavMeshQuery& query, const dtQueryFilter& filter, Vector3 position, const Point& reach,
                         Vector3* nearest) {
  // A NaN or infinite position counts as off the navmesh, which spares callers their own check.
  if (!Finite(position)) return 0;
  Point center = ToPoint(position);
  Point found = center;
  dtPolyRef ref = 0;
  // Detour reports success even when the box holds no matching polygon, leaving `ref` at 0.
  // `nearest` is therefore written only for a real polygon, and callers must test the returned ref
  // before using it.
  if (dtStatusFailed(query.findNearestPoly(center.data(), reach.data(), &filter, &ref, found.data()))) return 0;
  if (ref && nearest) *nearest = ToVector(found.data());
  return ref;
}

int AreaMaskOf(const dtNavMesh& mesh, dtPolyRef ref) {
  unsigned char area = 0;
  // Stored area 0 has to leave here, since it would otherwise shift by -1. A stored 3 is area 2
  // and gives mask 4.
  if (dtStatusFailed(mesh.getPolyArea(ref, &area)) || area == 0) return 0;
  return 1 << AreaOfRecast(area);
}

namespace {

// After a search that could not reach `goal`: of the polygons it reached (its closed list), the one
// nearest the goal, looked for around it.
dtPolyRef NearestReachedPolygon(const dtNavMeshQuery& query, const dtQueryFilter& filter, Vector3 goal,
                                Vector3* nearest) {
  constexpr int kMaxPolygons = 256;
  const Point reach{12.0f, 12.0f, 12.0f};
  dtPolyRef around[kMaxPolygons];
  int count = 0;
  Point g = ToPoint(goal);
  // Neither this lookup nor closestPointOnPoly starts a new path search, so the closed list of the
  // failed one is still there to be tested below.
  query.queryPolygons(g.data(), reach.data(), &filter, around, &count, kMaxPolygons);
  dtPolyRef best = 0;
  float best_distance = FLT_MAX;
  for (int i = 0; i < count; ++i) {
    if (!query.isInClosedList(around[i])) continue;
    Point on = g;
    if (dtStatusFailed(query.closestPointOnPoly(around[i], g.data(), on.data(), nullptr))) continue;
    // Squared distances are enough for a comparison. `nearest` is written only when a candidate
    // wins, so it is left alone when 0 is returned.
    float distance = dtVdistSqr(on.data(), g.data());
    if (distance < best_distance) {
      best = around[i];
      best_distance = distance;
      *nearest = ToVector(on.data());
    }
  }
  return best;
}

}  // namespace

bool PlanPath(const dtNavMeshQuery& query, const dtQueryFilter& filter, dtPolyRef start_ref, Vector3 start,
              dtPolyRef goal_ref, Vector3 goal, PlannedPath& path) {
  // Sized to the maximum so Detour can write straight into it, then cut down to the real count at
  // the end.
  path.polygons.resize(kMaxPathPolygons);
  int count = 0;
  Point s = ToPoint(start), g = ToPoint(goal);
  dtStatus status =
      query.findPath(start_ref, goal_ref, s.data(), g.data(), &filter, path.polygons.data(), &count, kMaxPathPolygons);
  if (dtStatusFailed(status) || count == 0) return false;
  path.truncated = dtStatusDetail(status, DT_BUFFER_TOO_SMALL);
  // Also compares the last polygon with the goal, so a corridor that stops elsewhere is never
  // reported as complete.
  path.partial = path.truncated || dtStatusDetail(status, DT_PARTIAL_RESULT) || path.polygons[count - 1] != goal_ref;
  path.end = goal;
  if (path.partial && !path.truncated) {
    // Detour ends a failed search where its estimate was lowest, not always nearest the goal.
    Vector3 nearest;
    // Must come before the next findPath, which replaces the closed list this reads.
    dtPolyRef reached = NearestReachedPolygon(query, filter, goal, &nearest);
    Point n = ToPoint(nearest);
    int recount = 0;
    // Searches again toward the polygon picked above, and accepts the result only if the corridor
    // really ends on it. The separate `recount` keeps `count` unchanged until then.
    if (reached &&
        dtStatusSucceed(query.findPath(start_ref, reached, s.data(), n.data(), &filter, path.polygons.data(), &recount,
                                       kMaxPathPolygons)) &&
        recount > 0 && path.polygons[recount - 1] == reached) {
      count = recount;
      path.end = nearest;
    } else {
      // The first search's corridor was overwritten: search it again.
      query.findPath(start_ref, goal_ref, s.data(), g.data(), &filter, path.polygons.data(), &count, kMaxPathPolygons);
      // Sends this case through the same step as finding no reached polygon: the end becomes the
      // point of the corridor's last polygon closest to the goal.
      reached = 0;
    }
    if (!reached) {
      Point closest = g;
      query.closestPointOnPoly(path.polygons[count - 1], g.data(), closest.data(), nullptr);
      path.end = ToVector(closest.data());
    }
  } else if (path.partial) {
    // The goal may be reachable but lies beyond the stored corridor, so the path stops at the
    // point of the last stored polygon closest to it.
    Point closest = g;
    query.closestPointOnPoly(path.polygons[count - 1], g.data(), closest.data(), nullptr);
    path.end = ToVector(closest.data());
  }
  path.polygons.resize(count);
  return true;
}

int StraightPath(const dtNavMeshQuery& query, Vector3 start, Vector3 end, const dtPolyRef* polygons, int count,
                 std::vector<Vector3>& corners) {
  corners.clear();
  if (count <= 0) return 0;
  float points[kMaxCorners * 3];
  int found = 0;
  Point from = ToPoint(start), to = ToPoint(end);
  query.findStraightPath(from.data(), to.data(), polygons, count, points, nullptr, nullptr, &found, kMaxCorners);
  // Corners are packed as x, y, z triples, so corner 2 starts at points[6].
  for (int i = 0; i < found; ++i) corners.push_back(ToVector(points + i * 3));
  return found;
}

}  // namespace navdetail

using navdetail::kEndpointReach;
using navdetail::MakeFilter;
using navdetail::NearestPolygon;
using navdetail::Point;
using navdetail::ToPoint;
using navdetail::ToVector;

std::string_view ToString(NavMeshPathStatus status) {
  switch (status) {
    case NavMeshPathStatus::Complete:
      return "Complete";
    case NavMeshPathStatus::Partial:
      return "Partial";
    case NavMeshPathStatus::Invalid:
      return "Invalid";
  }
  // Reached only by a value outside the enumerators, such as one cast from an integer.
  return "Invalid";
}

float NavMeshPath::Length() const {
  float length = 0;
  // Starts at the second corner, so an empty or single-corner path has length 0. Corners (0,0,0),
  // (3,0,4), (3,0,10) give 5 + 6 = 11.
  for (size_t i = 1; i < corners.size(); ++i) length += Vector3::Distance(corners[i - 1], corners[i]);
  return length;
}

bool NavMeshBuildSettings::Validate(std::string* reason) const {
  auto check = [&](bool ok, std::string_view what) {
    if (!ok && reason) *reason = std::string(what);
    return ok;
  };
  auto positive = [](float v) { return std::isfinite(v) && v > 0; };
  // The chain stops at the first failed check, so `reason` names that one alone; it stays
  // untouched when every check passes.
  return check(positive(agentRadius), "agentRadius must be above 0") &&
         check(positive(agentHeight), "agentHeight must be above 0") &&
         check(std::isfinite(agentMaxClimb) && agentMaxClimb >= 0, "agentMaxClimb must be 0 or more") &&
         check(std::isfinite(agentMaxSlope) && agentMaxSlope > 0 && agentMaxSlope < 90,
               "agentMaxSlope must be between 0 and 90 degrees") &&
         check(positive(cellSize) && cellSize >= 0.01f, "cellSize must be at least 0.01") &&
         check(positive(cellHeight) && cellHeight >= 0.01f, "cellHeight must be at least 0.01") &&
         check(tileSize >= 16 && tileSize <= 1024, "tileSize must be between 16 and 1024") &&
         check(std::isfinite(minRegionArea) && minRegionArea >= 0, "minRegionArea must be 0 or more") &&
         check(buildThreads >= 0 && buildThreads <= 64, "buildThreads must be between 0 and 64");
}

NavMeshData::NavMeshData() : impl_(std::make_unique<Impl>()) {}
// Defined here because Impl is only forward declared in the class header, and unique_ptr needs the
// full type to delete it. Impl declares `mesh` before `query`, so the query is freed before the
// mesh it refers to.
NavMeshData::~NavMeshData() = default;

const NavMeshBuildSettings& NavMeshData::settings() const { return impl_->settings; }
int NavMeshData::tileCount() const { return impl_->tiles; }
int NavMeshData::polygonCount() const { return impl_->polygons; }

bool NavMeshData::SamplePosition(Vector3 source, float maxDistance, NavMeshHit& hit, int areaMask) const {
  hit = NavMeshHit{};
  // Written as !(x >= 0) so that NaN is rejected along with negative distances.
  if (!impl_->query || !(maxDistance >= 0) || !std::isfinite(maxDistance)) return false;
  dtQueryFilter filter = MakeFilter(areaMask);
  Vector3 nearest;
  Point reach{maxDistance, maxDistance, maxDistance};
  dtPolyRef ref = NearestPolygon(*impl_->query, filter, source, reach, &nearest);
  if (!ref) return false;
  float distance = Vector3::Distance(source, nearest);
  // The lookup searches a box, whose corners lie beyond the allowed distance: with maxDistance 2 a
  // corner is about 3.46 away. This check turns the box into a sphere.
  if (distance > maxDistance) return false;
  hit = {true, nearest, {0, 1, 0}, distance, navdetail::AreaMaskOf(*impl_->mesh, ref)};
  return true;
}

bool NavMeshData::CalculatePath(Vector3 from, Vector3 to, int areaMask, NavMeshPath& path) const {
  path.Clear();
  if (!impl_->query) return false;
  const dtNavMeshQuery& query = *impl_->query;
  dtQueryFilter filter = MakeFilter(areaMask);
  Vector3 start, end;
  dtPolyRef start_ref = NearestPolygon(query, filter, from, kEndpointReach, &start);
  dtPolyRef end_ref = NearestPolygon(query, filter, to, kEndpointReach, &end);
  if (!start_ref || !end_ref) return false;

  navdetail::PlannedPath planned;
  if (!navdetail::PlanPath(query, filter, start_ref, start, end_ref, end, planned)) return false;
  // Runs from the snapped start to the end PlanPath settled on, which for a partial path is not
  // the requested destination.
  navdetail::StraightPath(query, start, planned.end, planned.polygons.data(), static_cast<int>(planned.polygons.size()),
                          path.corners);
  path.status = planned.partial ? NavMeshPathStatus::Partial : NavMeshPathStatus::Complete;
  return true;
}

bool NavMeshData::Raycast(Vector3 from, Vector3 to, NavMeshHit& hit, int areaMask) const {
  hit = NavMeshHit{};
  // Only `to` is tested here, because NearestPolygon rejects a `from` that is not finite.
  if (!impl_->query || !Finite(to)) return false;
  const dtNavMeshQuery& query = *impl_->query;
  dtQueryFilter filter = MakeFilter(areaMask);
  Vector3 start;
  dtPolyRef start_ref = NearestPolygon(query, filter, from, kEndpointReach, &start);
  if (!start_ref) return false;

  std::vector<dtPolyRef> visited(navdetail::kMaxPathPolygons);
  int count = 0;
  float t = 0;
  Point normal{0, 0, 0};
  Point s = ToPoint(start), e = ToPoint(to);
  if (dtStatusFailed(query.raycast(start_ref, s.data(), e.data(), &filter, &t, normal.data(), visited.data(), &count,
                                   navdetail::kMaxPathPolygons))) {
    return false;
  }
  // Detour leaves t at FLT_MAX when the ray meets no wall, so anything above 1 means the end was
  // reached.
  bool blocked = t <= 1.0f;
  Point end;
  // A ray from x = 0 to x = 10 with t = 0.4 stops at x = 4. Without the clamp to 1, an unblocked
  // ray would be stretched by FLT_MAX.
  dtVlerp(end.data(), s.data(), e.data(), blocked ? t : 1.0f);
  dtPolyRef last = count > 0 ? visited[count - 1] : start_ref;
  float height = end[1];
  // The ray ignores height, so the interpolated y lies on the straight line to `to` rather than on
  // the ground. The last polygon's surface replaces it, and if that lookup fails the interpolated
  // y stays.
  if (dtStatusSucceed(query.getPolyHeight(last, end.data(), &height))) end[1] = height;
  hit.position = ToVector(end.data());
  hit.distance = HorizontalDistance(start, hit.position);
  hit.mask = navdetail::AreaMaskOf(*impl_->mesh, last);
  hit.hit = blocked;
  hit.normal = blocked ? ToVector(normal.data()) : Vector3{0, 1, 0};
  return blocked;
}

bool NavMeshData::RandomPointInCircle(Vector3 center, float radius, NavMeshHit& hit, int areaMask) const {
  hit = NavMeshHit{};
  if (!impl_->query || !std::isfinite(radius) || radius < 0) return false;
  const dtNavMeshQuery& query = *impl_->query;
  dtQueryFilter filter = MakeFilter(areaMask);
  Vector3 start;
  dtPolyRef start_ref = NearestPolygon(query, filter, center, kEndpointReach, &start);
  if (!start_ref) return false;

  // The polygons reachable from the centre without leaving the circle; a point is drawn uniformly
  // in the disc and kept when it lies over one of them.
  constexpr int kMaxPolygons = 512;
  dtPolyRef reachable[kMaxPolygons];
  int reachable_count = 0;
  Point c = ToPoint(start);
  // The search circle is centred on the snapped point, so it grows by the offset to cover the
  // requested one: a centre 1 off the edge with radius 5 searches 6.
  float offset = HorizontalDistance(center, start);  // the centre may lie off the navmesh's edge
  query.findPolysAroundCircle(start_ref, c.data(), radius + offset, &filter, reachable, nullptr, nullptr,
                              &reachable_count, kMaxPolygons);
  auto is_reachable = [&](dtPolyRef ref) {
    return std::find(reachable, reachable + reachable_count, ref) != reachable + reachable_count;
  };

  // Lets a probe find ground well above or below the start, as on slopes. Radius 1 with
  // agentHeight 2 searches 4 up and 4 down.
  float reach_up = std::max(radius, 2.0f) + impl_->settings.agentHeight;
  constexpr int kTries = 32;
  for (int attempt = 0; attempt < kTries; ++attempt) {
    float angle = Random::value() * 6.28318531f;
    // The square root spreads points evenly over the area. The inner half of the radius holds a
    // quarter of the disc, and a draw of 0.25 gives exactly half the radius. Each attempt takes
    // two draws, angle first, and changing that order changes the results for a seed.
    float distance = radius * std::sqrt(Random::value());
    // Drawn around the requested centre, not the snapped one, so the point stays within `radius`
    // of what the caller asked for.
    Point probe{center.x + std::cos(angle) * distance, start.y, center.z + std::sin(angle) * distance};
    Point extents{0.05f, reach_up, 0.05f};
    dtPolyRef candidates[16];
    int candidate_count = 0;
    query.queryPolygons(probe.data(), extents.data(), &filter, candidates, &candidate_count, 16);
    dtPolyRef best = 0;
    Point best_point{};
    float best_rise = FLT_MAX;
    for (int i = 0; i < candidate_count; ++i) {
      if (!is_reachable(candidates[i])) continue;
      Point on = probe;
      bool over = false;
      // A polygon merely near the probe would return a point on its edge, off the drawn position,
      // so only polygons directly above or below it count.
      if (dtStatusFailed(query.closestPointOnPoly(candidates[i], probe.data(), on.data(), &over)) || !over) continue;
      float rise = std::abs(on[1] - start.y);
      // Where floors overlap, the one closest in height to the start wins.
      if (rise < best_rise) {
        best = candidates[i];
        best_point = on;
        best_rise = rise;
      }
    }
    if (!best) continue;
    Vector3 point = ToVector(best_point.data());
    hit = {true, point, {0, 1, 0}, Vector3::Distance(start, point), navdetail::AreaMaskOf(*impl_->mesh, best)};
    return true;
  }
  // A centre on a sliver of navmesh: its own nearest point is still a reachable answer.
  hit = {true, start, {0, 1, 0}, 0, navdetail::AreaMaskOf(*impl_->mesh, start_ref)};
  return true;
}

}  // namespace engine
