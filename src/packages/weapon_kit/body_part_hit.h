#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace weapon_kit {

class DamageReceiver;

// The body part a collider stands for: how much of a bullet's damage it takes and the code the
// scoreboard gets for a kill through it.
enum class BodyPart { Body, Head, Box };
inline constexpr int kBodySuffix = 0;
inline constexpr int kHeadSuffix = 1;
inline constexpr int kBoxSuffix = 2;

// On a collider's object: turns a bullet's hit into damage on the damage receiver of the object or
// its parents.
class BodyPartHit : public engine::Component {
 public:
  BodyPart Part = BodyPart::Body;
  float DamageMultiply = 1;
  int Suffix = 0;

  // Head: double damage, code 1; box (a target's plate): plain damage, code 2; body: plain, 0.
  void SetPart(BodyPart part);
  // Calls the receiver's five-argument ApplyDamage with damage × DamageMultiply (truncated).
  // Returns whether the receiver is dead after it; false when there is none (logged).
  bool OnHit(int damage, engine::Vector3 velocity, engine::GameObject* hit, float distance);
  DamageReceiver* Receiver() const;

  // Part, DamageMultiply, Suffix.
  void Report(nlohmann::ordered_json& fields) const override;
};

}  // namespace weapon_kit
