#pragma once

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/navigation/navmesh_geometry.h"
#include "engine/navigation/navmesh_types.h"

namespace engine {

// Walks its object over the active navmesh toward a destination, on game time (nothing moves
// while the time scale is 0). Every Update it steers at the next corner of its path, speeding up
// and braking within `acceleration`, turns toward where it goes at `angularSpeed`, and sets the
// transform's position on the navmesh surface (plus `baseOffset`), so it follows the ground's
// height. Agents do not avoid each other.
//
// The agent snaps onto the navmesh at its first Update (or the first call that needs it); a
// transform moved by other code is taken as a warp to the new place. When the navmesh is baked
// again the agent moves onto the new one and plans its path again.
class NavMeshAgent : public Component {
 public:
  float speed = 3.5f;           // metres per second at most
  float acceleration = 8.0f;    // metres per second², speeding up and braking
  float angularSpeed = 120.0f;  // degrees per second of turning toward the direction of travel
  // The agent stops this far (along the path) before the end of its path.
  float stoppingDistance = 0;
  // Slows down ahead of the end so it stops there rather than overshoots.
  bool autoBraking = true;
  bool updateRotation = true;
  float baseOffset = 0;  // height of the object's pivot above the navmesh
  int areaMask = kAllAreas;
  // Holds the agent where it is (braking to a stop) without forgetting its path; clearing it
  // walks on.
  bool isStopped = false;

  // Plans a path to the navmesh point nearest `target`. False (logged) when the target is off the
  // navmesh; the old path is kept then. Before the agent is on a navmesh the request waits
  // (pathPending) and is planned as soon as it is.
  bool SetDestination(Vector3 target);
  // Forgets the path; the agent brakes to a stop.
  void ResetPath();
  // Puts the agent on the navmesh point nearest `position` at once, without a path and at rest.
  // False (logged) when there is no navmesh near it.
  bool Warp(Vector3 position);

  // The end the path was planned for (the navmesh point nearest the requested target).
  Vector3 destination() const { return destination_; }
  // Along the path from the agent to its end; 0 without a path; infinity while pathPending.
  float remainingDistance() const;
  bool hasPath() const { return has_path_; }
  bool pathPending() const { return pending_; }
  NavMeshPathStatus pathStatus() const { return path_status_; }
  // How the agent moved in the last Update, metres per second.
  Vector3 velocity() const { return velocity_; }
  // The next corner the agent walks to (its position without a path).
  Vector3 steeringTarget() const;
  // The corners from the agent to the end of its path.
  const std::vector<Vector3>& pathCorners() const { return corners_; }
  bool isOnNavMesh() const;

  // destination, remainingDistance, isStopped, speed, hasPath, pathPending, pathStatus, velocity,
  // isOnNavMesh
  void Report(nlohmann::ordered_json& fields) const override;

  NavMeshAgent();
  ~NavMeshAgent() override;

 protected:
  void Update() override;

 private:
  struct Steering;

  bool EnsurePlaced();
  bool PlaceAt(Vector3 position);
  bool Plan();
  void RefreshCorners();
  void Steer(float dt);
  void Turn(float dt);
  void WriteTransform();

  std::unique_ptr<Steering> steering_;
  Vector3 requested_;
  Vector3 destination_;
  Vector3 velocity_;
  std::vector<Vector3> corners_;
  float remaining_ = 0;
  bool has_destination_ = false;
  bool has_path_ = false;
  bool pending_ = false;
  bool truncated_ = false;
  bool warned_off_navmesh_ = false;
  NavMeshPathStatus path_status_ = NavMeshPathStatus::Invalid;
};

}  // namespace engine
