/*
 * Passes a bullet's hit on one collider to the damage receiver on its object or above it, scaled
 * and tagged for the body part. SetPart chooses the multiplier and suffix that OnHit later sends
 * along.
 */
#include "packages/weapon_kit/body_part_hit.h"

#include <fmt/format.h>

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/report_fields.h"
#include "packages/weapon_kit/damage_receiver.h"

namespace weapon_kit {

// Overwrites the multiplier and suffix, so custom values must be set after this call; assigning
// Part directly leaves both as they were.
void BodyPartHit::SetPart(BodyPart part) {
  Part = part;
  switch (part) {
    case BodyPart::Head:
      DamageMultiply = 2;
      Suffix = kHeadSuffix;
      break;
    case BodyPart::Box:
      DamageMultiply = 1;
      Suffix = kBoxSuffix;
      break;
    case BodyPart::Body:
      DamageMultiply = 1;
      Suffix = kBodySuffix;
      break;
  }
}

DamageReceiver* BodyPartHit::Receiver() const { return gameObject().GetComponentInParent<DamageReceiver>(); }

bool BodyPartHit::OnHit(int damage, engine::Vector3 velocity, engine::GameObject* hit, float distance) {
  auto* receiver = Receiver();
  if (!receiver) {
    engine::Debug::LogWarning(
        fmt::format("BodyPartHit on {}: no damage receiver on it or above it", gameObject().Path()));
    return false;
  }
  // The cast cuts toward zero: 25 damage at a multiplier of 1.5 is 37.5 and arrives as 37.
  return receiver->ApplyDamage(static_cast<int>(static_cast<float>(damage) * DamageMultiply), velocity, hit, distance,
                               Suffix);
}

void BodyPartHit::Report(nlohmann::ordered_json& fields) const {
  // Indexed by the enum's value, so the names must keep the order of BodyPart.
  static constexpr const char* kNames[] = {"Body", "Head", "Box"};
  fields["Part"] = kNames[static_cast<int>(Part)];
  fields["DamageMultiply"] = DamageMultiply;
  fields["Suffix"] = Suffix;
}

}  // namespace weapon_kit
