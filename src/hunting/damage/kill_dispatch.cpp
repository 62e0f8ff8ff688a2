/*
 * Carries out the consequences of a kill and the shove that a shot target gets. The flight
 * component is looked at before the tags, and one branch runs per kill. A missing component or
 * director is logged as an error, and the remaining steps of that branch still run. Nothing here
 * remembers earlier calls, so the caller has to dispatch each kill only once.
 */
#include "hunting/damage/kill_dispatch.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/animation/animation.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/rigidbody.h"
#include "hunting/animals/animals.h"
#include "hunting/animals/ragdoll_controller.h"
#include "hunting/moving_platform.h"
#include "hunting/the_game_manager.h"
#include "packages/bird_flock/flock.h"
#include "packages/nav_indicator/nav_indicator.h"

namespace hunt {
namespace {

constexpr float kTargetRemoveDelay = 5;
constexpr float kOtherRemoveDelay = 1;

// The bird stops flying and falls under physics, marked on screen until it is picked up (the
// pick-up counts it).
void DropBird(engine::GameObject& bird, bird_flock::FlockFlight& flight) {
  // Flight and wing animation stop before the ragdoll takes over. The bird is not destroyed here,
  // since it has to remain for the pick-up.
  flight.SetEnabled(false);
  if (auto* wings = bird.GetComponentInChildren<engine::Animation>(true)) wings->SetEnabled(false);
  if (auto* ragdoll = bird.GetComponent<RagdollController>()) {
    ragdoll->ToggleRagdoll(true);
  } else {
    engine::Debug::LogError(fmt::format("{}: a flock bird without a RagdollController", bird.Path()));
  }
  if (auto* marker = bird.GetComponentInChildren<nav_indicator::NavIndicator>(true)) {
    marker->SetIndicator(true);
  } else {
    engine::Debug::LogError(fmt::format("{}: a flock bird without a navigation indicator", bird.Path()));
  }
}

void CountTarget(engine::GameObject& target) {
  // A moving target stops where it was shot.
  if (auto* motion = target.GetComponent<MovingPlatform>()) motion->SetEnabled(false);
  // Counted at the kill, not at the delayed removal; without a director the target is still
  // removed.
  if (auto* director = TheGameManager::Instance()) {
    director->UpdateCountsAndLevels();
  } else {
    engine::Debug::LogError(fmt::format("{}: a practice target killed with no TheGameManager", target.Path()));
  }
  engine::Destroy(&target, kTargetRemoveDelay);
}

}  // namespace

void PushTarget(engine::GameObject& target, engine::Vector3 hitVelocity, float impulse) {
  auto* body = target.GetComponent<engine::Rigidbody>();
  if (!body) return;
  body->SetUseGravity(true);
  // A kinematic body ignores impulses, so this has to come before AddImpulse.
  body->SetKinematic(false);
  float length = hitVelocity.Magnitude();
  // Dividing by the length makes the push independent of bullet speed: velocity (0, 0, 50) with
  // impulse 25 gives (0, 0, 25). A zero or non-finite velocity gives no push, but the body is
  // already released to physics.
  if (length > 0 && std::isfinite(length)) body->AddImpulse(hitVelocity * (impulse / length));
}

void DispatchKill(engine::GameObject& object) {
  if (auto* flight = object.GetComponent<bird_flock::FlockFlight>()) {
    DropBird(object, *flight);
  } else if (object.CompareTag("Wildlife")) {
    if (auto* animal = object.GetComponent<Animals>()) {
      animal->AnimalDead();
    } else {
      engine::Debug::LogError(fmt::format("{}: a Wildlife kill without an Animals component", object.Path()));
    }
  } else if (object.CompareTag("Targets")) {
    CountTarget(object);
  } else {
    engine::Destroy(&object, kOtherRemoveDelay);
  }
}

}  // namespace hunt
