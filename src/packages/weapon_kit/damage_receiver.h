#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace weapon_kit {

// What bullets and body parts deliver hits to: the game's hit-point component derives from it.
class DamageReceiver : public engine::Component {
 public:
  // Returns whether the object is dead after the hit. `velocity` is the bullet's direction times
  // its hit force, `hit` the object that delivered it, `distance` from the bullet's start.
  virtual bool ApplyDamage(int damage, engine::Vector3 velocity, engine::GameObject* hit, float distance) = 0;
  // The same with the body part's code (`suffix`).
  virtual bool ApplyDamage(int damage, engine::Vector3 velocity, engine::GameObject* hit, float distance,
                           int suffix) = 0;
  // The kill dispatch has run.
  virtual bool IsDead() const = 0;
};

}  // namespace weapon_kit
