/*
 * Walks an object along a planned path by moving a Detour path corridor and copying its position
 * to the transform. Update first makes sure the agent stands on the current navmesh, then plans a
 * waiting request, and only then steers, turns and writes the transform. The corridor belongs to
 * one bake of one surface, so a change of either leads to a new placement and a new plan. The
 * corner list and the remaining distance are derived from the corridor and refreshed after
 * planning and after a move.
 */
#include "engine/navigation/navmesh_agent.h"

#include <DetourPathCorridor.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>

#include <fmt/format.h>

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/report_fields.h"
#include "engine/core/time.h"
#include "engine/navigation/navmesh_detour.h"
#include "engine/navigation/navmesh_surface.h"

namespace engine {
namespace {

// Closer than this to the end of its path (past the stopping distance) the agent has arrived.
constexpr float kArrived = 1e-3f;
// A transform further than this from where the agent put it was moved by other code.
constexpr float kMovedElsewhere = 1e-3f;

// NaN, infinite and negative settings count as 0, so a bad speed or acceleration cannot spread
// into the position.
float NonNegative(float value) { return std::isfinite(value) && value > 0 ? value : 0; }
Vector3 Horizontal(Vector3 v) { return {v.x, 0, v.z}; }

}  // namespace

// The corridor's polygon references mean something only in the navmesh they came from, so the
// surface and its bake generation are kept beside them.
struct NavMeshAgent::Steering {
  dtPathCorridor corridor;
  Ref<NavMeshSurface> surface;
  int generation = -1;
  bool placed = false;
  Vector3 written;  // where the agent last put its transform

  // The corridor needs its polygon buffer before the first reset, and this size bounds how long a
  // path it can hold.
  Steering() { corridor.init(navdetail::kMaxPathPolygons); }

  // The navmesh the agent stands on; null when it is gone or was baked again.
  NavMeshData::Impl* Current() const {
    NavMeshSurface* s = surface.Get();
    // The surface can be the same object after a new bake, so the generation has to match as well.
    if (!placed || !s || s != NavMeshSurface::active() || s->generation() != generation) return nullptr;
    const NavMeshData* data = s->navMeshData();
    return data && data->impl().query ? &data->impl() : nullptr;
  }
  Vector3 position() const { return navdetail::ToVector(corridor.getPos()); }
};

NavMeshAgent::NavMeshAgent() : steering_(std::make_unique<Steering>()) {}
// Defined here because unique_ptr needs the complete Steering type to delete it.
NavMeshAgent::~NavMeshAgent() = default;

bool NavMeshAgent::isOnNavMesh() const { return steering_->Current() != nullptr; }

float NavMeshAgent::remainingDistance() const {
  // Infinity keeps a caller that waits for a small distance from taking an unplanned request for
  // an arrival.
  if (pending_) return std::numeric_limits<float>::infinity();
  return has_path_ ? remaining_ : 0.0f;
}

// The first corner is the agent's own position, so the one to walk to is at index 1.
Vector3 NavMeshAgent::steeringTarget() const { return corners_.size() > 1 ? corners_[1] : steering_->position(); }

// Drops the placement and path first, so a failure leaves the agent off the navmesh. The requested
// destination and its flags are left alone, which lets EnsurePlaced ask for a new plan.
bool NavMeshAgent::PlaceAt(Vector3 position) {
  Steering& s = *steering_;
  s.placed = false;
  has_path_ = false;
  corners_.clear();
  remaining_ = 0;
  NavMeshSurface* surface = NavMeshSurface::active();
  const NavMeshData* data = surface ? surface->navMeshData() : nullptr;
  if (!data || !data->impl().query) return false;
  dtQueryFilter filter = navdetail::MakeFilter(areaMask);
  Vector3 nearest;
  dtPolyRef ref = navdetail::NearestPolygon(*data->impl().query, filter, position, navdetail::kEndpointReach, &nearest);
  if (!ref) {
    // Update tries again each frame, so the warning is given once and armed again only by a
    // successful placement.
    if (!warned_off_navmesh_) {
      Debug::LogWarning(fmt::format("NavMeshAgent on '{}': no navmesh near ({}, {}, {}).", gameObject().Path(),
                                    position.x, position.y, position.z));
    }
    warned_off_navmesh_ = true;
    return false;
  }
  warned_off_navmesh_ = false;
  navdetail::Point at = navdetail::ToPoint(nearest);
  s.corridor.reset(ref, at.data());
  s.surface = surface;
  s.generation = surface->generation();
  s.placed = true;
  WriteTransform();
  return true;
}

// Returns at once if the agent is on the current navmesh and its transform is where it was last
// written. Otherwise it places the agent again: from the transform after an outside move or at the
// start, from the corridor's old position after a new bake.
bool NavMeshAgent::EnsurePlaced() {
  Steering& s = *steering_;
  Vector3 pivot = transform().position();
  // The pivot sits baseOffset above the ground, so the offset is taken off here and added back in
  // WriteTransform.
  Vector3 ground = pivot - Vector3{0, baseOffset, 0};
  if (s.Current()) {
    if (Vector3::Distance(pivot, s.written) <= kMovedElsewhere) return true;
  } else if (s.placed) {
    // The navmesh was baked again or replaced: stand on the new one where the agent was.
    ground = s.position();
  }
  if (!PlaceAt(ground)) return false;
  // PlaceAt discarded the path, so a destination still wanted must be planned again from the new
  // place.
  if (has_destination_) pending_ = true;
  return true;
}

// Plans from the agent's current polygon to the navmesh point nearest requested_. The members
// change only after both lookups have succeeded, so on false the previous path is still intact.
bool NavMeshAgent::Plan() {
  NavMeshData::Impl* mesh = steering_->Current();
  if (!mesh) return false;
  dtPathCorridor& corridor = steering_->corridor;
  dtQueryFilter filter = navdetail::MakeFilter(areaMask);
  Vector3 end;
  dtPolyRef end_ref = navdetail::NearestPolygon(*mesh->query, filter, requested_, navdetail::kEndpointReach, &end);
  if (!end_ref) return false;

  navdetail::PlannedPath planned;
  if (!navdetail::PlanPath(*mesh->query, filter, corridor.getFirstPoly(), steering_->position(), end_ref, end,
                           planned)) {
    return false;
  }
  navdetail::Point target = navdetail::ToPoint(planned.end);
  // The corridor takes the end actually reached by the plan, which can differ from destination_
  // when the path is partial or truncated.
  corridor.setCorridor(target.data(), planned.polygons.data(), static_cast<int>(planned.polygons.size()));
  destination_ = end;
  has_path_ = true;
  pending_ = false;
  truncated_ = planned.truncated;
  path_status_ = planned.partial ? NavMeshPathStatus::Partial : NavMeshPathStatus::Complete;
  RefreshCorners();
  return true;
}

bool NavMeshAgent::SetDestination(Vector3 target) {
  if (!Finite(target)) {
    Debug::LogError(
        fmt::format("NavMeshAgent on '{}': SetDestination with a position that is not finite.", gameObject().Path()));
    return false;
  }
  // Without a navmesh the request is stored and accepted. True therefore does not promise a path
  // here; Update drops the request with a warning if planning later fails.
  if (!EnsurePlaced()) {
    requested_ = target;
    has_destination_ = true;
    pending_ = true;
    return true;
  }
  // Plan reads requested_, so it is set beforehand and put back on failure; otherwise a later
  // replan would head for the rejected target.
  Vector3 previous = requested_;
  requested_ = target;
  if (!Plan()) {
    requested_ = previous;
    Debug::LogWarning(fmt::format("NavMeshAgent on '{}': no navmesh near the destination ({}, {}, {}).",
                                  gameObject().Path(), target.x, target.y, target.z));
    return false;
  }
  has_destination_ = true;
  return true;
}

void NavMeshAgent::ResetPath() {
  has_destination_ = false;
  has_path_ = false;
  pending_ = false;
  truncated_ = false;
  path_status_ = NavMeshPathStatus::Invalid;
  corners_.clear();
  remaining_ = 0;
  Steering& s = *steering_;
  // Shrinks the corridor to the polygon under the agent. velocity_ is kept, so Steer can brake
  // from it.
  if (s.placed) {
    dtPolyRef here = s.corridor.getFirstPoly();
    navdetail::Point at = navdetail::ToPoint(s.position());
    s.corridor.reset(here, at.data());
  }
}

bool NavMeshAgent::Warp(Vector3 position) {
  // Clearing the destination first keeps the next Update from planning the old path again from the
  // new place.
  ResetPath();
  velocity_ = Vector3::zero();
  if (!Finite(position) || !PlaceAt(position)) {
    Debug::LogWarning(fmt::format("NavMeshAgent on '{}': cannot warp to ({}, {}, {}), no navmesh there.",
                                  gameObject().Path(), position.x, position.y, position.z));
    return false;
  }
  return true;
}

void NavMeshAgent::RefreshCorners() {
  NavMeshData::Impl* mesh = steering_->Current();
  if (!has_path_ || !mesh) {
    corners_.clear();
    remaining_ = 0;
    return;
  }
  const dtPathCorridor& corridor = steering_->corridor;
  navdetail::StraightPath(*mesh->query, navdetail::ToVector(corridor.getPos()),
                          navdetail::ToVector(corridor.getTarget()), corridor.getPath(), corridor.getPathCount(),
                          corners_);
  // Sums the legs between corners: (0,0,0), (3,0,4), (3,0,10) gives 5 + 6 = 11.
  remaining_ = 0;
  for (size_t i = 1; i < corners_.size(); ++i) remaining_ += Vector3::Distance(corners_[i - 1], corners_[i]);
}

void NavMeshAgent::Update() {
  if (!EnsurePlaced()) {
    velocity_ = Vector3::zero();
    return;
  }
  // The request is dropped on failure, so the warning comes once and not on every frame. Steer
  // still runs and brakes the agent.
  if (pending_ && !Plan()) {
    pending_ = false;
    has_destination_ = false;
    Debug::LogWarning(fmt::format("NavMeshAgent on '{}': no navmesh near the destination ({}, {}, {}).",
                                  gameObject().Path(), requested_.x, requested_.y, requested_.z));
  }
  float dt = Time::deltaTime();
  // Steer divides by dt, so a paused frame has to leave before it.
  if (dt <= 0) return;
  Steer(dt);
  Turn(dt);
  WriteTransform();
}

// Works out a desired velocity, approaches it within the acceleration limit, moves the corridor by
// the resulting step and takes the real velocity from where it ended. It needs a placed agent and
// a positive dt, both ensured by Update.
void NavMeshAgent::Steer(float dt) {
  NavMeshData::Impl* mesh = steering_->Current();
  dtPathCorridor& corridor = steering_->corridor;
  dtQueryFilter filter = navdetail::MakeFilter(areaMask);
  Vector3 from = steering_->position();

  bool walking = has_path_ && !isStopped;
  float left = remaining_ - NonNegative(stoppingDistance);
  Vector3 desired;
  if (walking && left > kArrived) {
    float top = NonNegative(speed);
    // The highest speed that can still brake to zero in the distance left, from v² = 2ad. With
    // acceleration 8, 0.25 m left allows 2 m/s, while 1 m allows 4 m/s, so the default speed of
    // 3.5 is the limit there.
    if (autoBraking) top = std::min(top, std::sqrt(2 * NonNegative(acceleration) * left));
    Vector3 ahead = Horizontal(steeringTarget() - from);
    float length = ahead.Magnitude();
    if (length > 0) desired = ahead * (top / length);
  }
  Vector3 velocity = Horizontal(velocity_);
  Vector3 change = desired - velocity;
  float max_change = NonNegative(acceleration) * dt;
  float change_length = change.Magnitude();
  // One limit covers speeding up, braking and changing direction: acceleration 8 over 0.02 s
  // changes the velocity by at most 0.16 m/s.
  velocity += change_length > max_change ? change * (max_change / change_length) : change;

  Vector3 step = velocity * dt;
  float step_length = step.Magnitude();
  // The last leg ends exactly at the stopping point rather than past it.
  if (walking && corners_.size() <= 2 && step_length > std::max(left, 0.0f)) {
    step = step_length > 0 ? step * (std::max(left, 0.0f) / step_length) : step;
  }
  if (step.Magnitude() < 1e-6f) {
    velocity_ = Vector3::zero();
    return;
  }
  // Slides along walls and keeps to the navmesh surface's height (Detour's detail mesh).
  navdetail::Point wanted = navdetail::ToPoint(from + step);
  corridor.movePosition(wanted.data(), mesh->query.get(), &filter);
  navdetail::Point at{corridor.getPos()[0], corridor.getPos()[1], corridor.getPos()[2]};
  // Measured from the position actually reached, so an agent held back by a wall reports its real
  // speed and accelerates from that in the next step.
  velocity_ = (navdetail::ToVector(at.data()) - from) * (1.0f / dt);

  if (has_path_ && corners_.size() > 2) {
    navdetail::Point next = navdetail::ToPoint(corners_[2]);
    // Looks for a straight shortcut toward the corner after the next one, within 30 agent radii,
    // such as 15 m for a radius of 0.5.
    corridor.optimizePathVisibility(next.data(), mesh->settings.agentRadius * 30, mesh->query.get(), &filter);
  }
  RefreshCorners();
  // A path cut short by its length: plan the rest from its end.
  if (truncated_ && remaining_ < 1.0f) Plan();
}

void NavMeshAgent::Turn(float dt) {
  if (!updateRotation) return;
  Vector3 heading = Horizontal(velocity_);
  // Below 1 cm/s the direction is mostly noise, so the agent keeps facing as it did.
  if (heading.Magnitude() < 0.01f) return;
  constexpr float kDegrees = 180.0f / 3.14159265f;
  // With x before z, yaw 0 faces +z and 90 faces +x.
  float target = std::atan2(heading.x, heading.z) * kDegrees;
  float current = transform().rotation().EulerAngles().y;
  // Picks the shorter way round: from 350 to 10 the raw difference of -340 becomes +20.
  float delta = std::remainder(target - current, 360.0f);
  float turn = NonNegative(angularSpeed) * dt;
  float yaw = current + std::clamp(delta, -turn, turn);
  transform().SetRotation(Quaternion::Euler(0, yaw, 0));
}

void NavMeshAgent::WriteTransform() {
  Vector3 ground = steering_->position();
  transform().SetPosition(ground + Vector3{0, baseOffset, 0});
  // Reads the position back instead of keeping the computed one, so rounding inside the transform
  // is not mistaken for a move by other code.
  steering_->written = transform().position();
}

void NavMeshAgent::Report(nlohmann::ordered_json& fields) const {
  static constexpr std::tuple kReported{
      Computed{"destination", [](const NavMeshAgent& a) { return a.destination(); }},
      Computed{"remainingDistance", [](const NavMeshAgent& a) { return a.remainingDistance(); }},
      Field{"isStopped", &NavMeshAgent::isStopped},
      Field{"speed", &NavMeshAgent::speed},
      Computed{"hasPath", [](const NavMeshAgent& a) { return a.hasPath(); }},
      Computed{"pathPending", [](const NavMeshAgent& a) { return a.pathPending(); }},
      Computed{"pathStatus", [](const NavMeshAgent& a) { return a.pathStatus(); }},
      Computed{"velocity", [](const NavMeshAgent& a) { return a.velocity(); }},
      Computed{"isOnNavMesh", [](const NavMeshAgent& a) { return a.isOnNavMesh(); }},
  };
  ReportFields(fields, *this, kReported);
}

}  // namespace engine
