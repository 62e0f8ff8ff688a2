#include "hunting/damage/kill_dispatch.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/rigidbody.h"
#include "hunting/animals/animals.h"
#include "hunting/moving_platform.h"
#include "hunting/the_game_manager.h"

namespace hunt {
namespace {

constexpr float kTargetRemoveDelay = 5;
constexpr float kOtherRemoveDelay = 1;

void DropBird(engine::GameObject& bird) { (void)bird; }

bool IsFlockBird(const engine::GameObject& object) {
  (void)object;
  return false;
}

void CountTarget(engine::GameObject& target) {
  // A moving target stops where it was shot.
  if (auto* motion = target.GetComponent<MovingPlatform>()) motion->SetEnabled(false);
  if (auto* director = TheGameManager::Instance()) (void)director;
  engine::Destroy(&target, kTargetRemoveDelay);
}

}  // namespace

void PushTarget(engine::GameObject& target, engine::Vector3 hitVelocity, float impulse) {
  auto* body = target.GetComponent<engine::Rigidbody>();
  if (!body) return;
  body->SetUseGravity(true);
  body->SetKinematic(false);
  float length = hitVelocity.Magnitude();
  if (length > 0 && std::isfinite(length)) body->AddImpulse(hitVelocity * (impulse / length));
}

void DispatchKill(engine::GameObject& object) {
  if (IsFlockBird(object)) {
    DropBird(object);
  } else if (object.CompareTag("Wildlife")) {
    if (auto* animal = object.GetComponent<Animals>()) animal->AnimalDead();
  } else if (object.CompareTag("Targets")) {
    CountTarget(object);
  } else {
    engine::Destroy(&object, kOtherRemoveDelay);
  }
}

}  // namespace hunt
