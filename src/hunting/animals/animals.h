#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace engine {
class Animator;
class GameObject;
class NavMeshAgent;
class Transform;
}  // namespace engine

namespace hunt {

// A protected ground animal ("Wildlife"): walks between the director's wander points with pauses,
// runs to another point when the hunter ("Player") comes within 10 m, and when killed stands in
// its death pose, is removed 5 s later and costs the player 250 coins. Needs its own NavMeshAgent
// and Animator (bools "Walk", "Run", "Dead").
class Animals : public engine::Component {
 public:
  static constexpr float kFleeDistance = 10;  // the hunter closer than this starts a flight
  static constexpr float kWatchSeconds = 0.5f;
  static constexpr float kArrivalDistance = 2;
  static constexpr float kRunSpeed = 10;
  static constexpr float kWalkSpeed = 3.5f;  // after a flight
  static constexpr float kShortestPhase = 2;
  static constexpr float kLongestPhase = 20;
  static constexpr float kRemoveAfterDeath = 5;
  static constexpr int kKillPenalty = 250;

  engine::Ref<engine::NavMeshAgent> Agent;
  engine::Ref<engine::Transform> AI_Pos;  // the director's AI_Positions
  engine::Ref<engine::Animator> Anim;
  bool Idle = false;           // the wander routine is in a pause
  bool isRunningAway = false;  // fleeing
  engine::Ref<engine::GameObject> Player;
  engine::Ref<engine::Transform> CurrentPoint;  // the flight's target

  // The kill dispatch's call: stops every routine and the agent, plays the death, removes the
  // animal 5 s later and charges the penalty. Once per animal; later calls do nothing.
  void AnimalDead();
  void RunAway();
  void StopRunningAway();

  // The fields above, the parameters "Walk", "Run", "Dead", and killed (AnimalDead was called).
  void Report(nlohmann::ordered_json& fields) const override;

 protected:
  void Start() override;

 private:
  engine::Routine Wander();
  engine::Routine WatchPlayer();
  engine::Routine WatchArrival();
  // A direct child of AI_Pos, uniformly; null without any.
  engine::Transform* RandomWaypoint() const;
  // Resumes the agent toward a fresh waypoint and walks.
  void WalkToRandomWaypoint();
  void SetParameter(const char* name, bool value);

  engine::Coroutine wander_;
  bool dead_ = false;
};

}  // namespace hunt
