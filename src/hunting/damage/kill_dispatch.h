#pragma once

#include "engine/core/math.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace hunt {

// What a kill does, by what the object is: a flock bird falls to be picked up, a protected animal
// charges its penalty, a practice target stops moving, is counted and removed 5 s later, anything
// else is removed 1 s later.
void DispatchKill(engine::GameObject& object);

// A practice target hit: physics moves it from now on, pushed along the hit by `impulse`.
void PushTarget(engine::GameObject& target, engine::Vector3 hitVelocity, float impulse);

}  // namespace hunt
