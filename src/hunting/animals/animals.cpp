/*
 * Runs a wandering animal with coroutines that share Agent, Anim and a few flags. Wander
 * alternates walks and pauses, while WatchPlayer polls the hunter's distance and starts a flight
 * through RunAway. A flight stops the wander routine and starts WatchArrival, which ends the
 * flight and starts wandering anew. AnimalDead stops them all for good.
 */
#include "hunting/animals/animals.h"

#include <tuple>

#include <fmt/format.h>

#include "engine/animation/animator.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/report_fields.h"
#include "engine/core/world.h"
#include "engine/navigation/navmesh_agent.h"
#include "hunting/the_game_manager.h"

namespace hunt {

void Animals::Start() {
  Agent = GetComponent<engine::NavMeshAgent>();
  Anim = GetComponent<engine::Animator>();
  if (TheGameManager* director = TheGameManager::Instance()) AI_Pos = director->AI_PositionsFor(gameObject());
  if (!AI_Pos || AI_Pos->childCount() == 0) {
    engine::Debug::LogWarning(fmt::format(
        "Animals on {}: no wander points under the director's AI_Positions; it stays put.", gameObject().Path()));
  }
  wander_ = StartCoroutine(Wander());
  // Can start before Player is looked up below, because the routine waits kWatchSeconds before it
  // first reads it.
  StartCoroutine(WatchPlayer());
  Idle = false;
  Player = engine::FindWithTag("Player");
  isRunningAway = false;
}

engine::Routine Animals::Wander() {
  // After a flight, Idle still holds the phase that was cut short: an animal startled during a
  // pause begins with a pause, one startled on a walk begins with a walk.
  if (!Idle) WalkToRandomWaypoint();
  for (;;) {
    // A phase lasts its time even when the waypoint is reached early.
    co_await engine::WaitForSeconds{engine::Random::Range(kShortestPhase, kLongestPhase)};
    // Ends whichever phase was running; after a pause, WalkToRandomWaypoint below sets the agent
    // and animation going again.
    SetParameter("Walk", false);
    if (Agent) Agent->isStopped = true;
    Idle = !Idle;
    if (!Idle) WalkToRandomWaypoint();
  }
}

engine::Routine Animals::WatchPlayer() {
  for (;;) {
    co_await engine::WaitForSeconds{kWatchSeconds};
    engine::GameObject* player = Player.Get();
    // The loop carries on during a flight, so the hunter is noticed again once the animal has
    // arrived; a flight under way is not redirected.
    if (!player || isRunningAway) continue;
    if (engine::Vector3::Distance(transform().position(), player->transform().position()) < kFleeDistance) {
      RunAway();
      isRunningAway = true;
    }
  }
}

void Animals::RunAway() {
  // Otherwise the phase timer could run out in mid-flight and halt the agent.
  StopCoroutine(wander_);
  CurrentPoint = RandomWaypoint();
  if (Agent) {
    // The animal may have been startled in a pause, when the agent is stopped.
    Agent->isStopped = false;
    if (CurrentPoint) Agent->SetDestination(CurrentPoint->position());
  }
  SetParameter("Run", true);
  if (Agent) Agent->speed = kRunSpeed;
  StartCoroutine(WatchArrival());
}

engine::Routine Animals::WatchArrival() {
  for (;;) {
    co_await engine::WaitForSeconds{kWatchSeconds};
    // Checked every half second, so at a run speed of 10 the animal may cover 5 units between two
    // checks.
    if (Agent && Agent->remainingDistance() <= kArrivalDistance) {
      StopRunningAway();
      wander_ = StartCoroutine(Wander());
      co_return;
    }
  }
}

void Animals::StopRunningAway() {
  SetParameter("Run", false);
  if (Agent) Agent->speed = kWalkSpeed;
  isRunningAway = false;
}

void Animals::AnimalDead() {
  if (dead_) return;  // one death, one penalty
  dead_ = true;
  // Ends the watchers as well as the wandering, so none can set the agent moving after the next
  // line stops it.
  StopAllCoroutines();
  if (Agent) Agent->isStopped = true;
  SetParameter("Dead", true);
  // Removal is delayed, which leaves the rest of this method free to use the object and the death
  // pose time to show.
  engine::Destroy(&gameObject(), kRemoveAfterDeath);
  if (TheGameManager* director = TheGameManager::Instance()) {
    director->Penalty(kKillPenalty);
  } else {
    engine::Debug::LogError(
        fmt::format("Animals on {}: no director in the scene; the kill penalty is not charged.", gameObject().Path()));
  }
}

engine::Transform* Animals::RandomWaypoint() const {
  engine::Transform* points = AI_Pos.Get();
  if (!points || points->childCount() == 0) return nullptr;
  // The upper bound is exclusive: with 4 points the index runs from 0 to 3.
  return points->GetChild(engine::Random::Range(0, points->childCount()));
}

void Animals::WalkToRandomWaypoint() {
  if (Agent) {
    Agent->isStopped = false;
    // With no point to go to, the agent gets no new destination but the walk animation still
    // starts.
    if (engine::Transform* point = RandomWaypoint()) Agent->SetDestination(point->position());
  }
  SetParameter("Walk", true);
}

void Animals::SetParameter(const char* name, bool value) {
  if (engine::Animator* animator = Anim.Get()) animator->SetBool(name, value);
}

void Animals::Report(nlohmann::ordered_json& fields) const {
  using engine::Computed;
  using engine::Field;
  using Self = Animals;
  auto parameter = [](const Self& self, const char* name) { return self.Anim && self.Anim->GetBool(name); };
  static const std::tuple kReported{
      Field{"Agent", &Self::Agent},
      Field{"AI_Pos", &Self::AI_Pos},
      Field{"Anim", &Self::Anim},
      Field{"Idle", &Self::Idle},
      Field{"isRunningAway", &Self::isRunningAway},
      Field{"Player", &Self::Player},
      Field{"CurrentPoint", &Self::CurrentPoint},
      Computed{"Walk", [parameter](const Self& self) { return parameter(self, "Walk"); }},
      Computed{"Run", [parameter](const Self& self) { return parameter(self, "Run"); }},
      Computed{"Dead", [parameter](const Self& self) { return parameter(self, "Dead"); }},
      Computed{"killed", [](const Self& self) { return self.dead_; }},
  };
  engine::ReportFields(fields, *this, kReported);
}

}  // namespace hunt
