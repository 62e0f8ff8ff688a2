#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/physics/physics_types.h"

namespace weapon_kit {

// A fired round: flies from where it is spawned along its forward vector, each physics step
// casting a ray over the distance it covers. On a hit it hands the damage to the body part of the
// struck collider (which calls the five-argument ApplyDamage), then sends "ApplyDamage" with the
// damage as a float up the struck collider's hierarchy (no receiver required), and removes itself.
class Bullet : public engine::Component {
 public:
  int Damage = 100;
  float HitForce = 1;
  float Speed = 400;         // metres per second
  float MaxDistance = 1000;  // removed after flying this far
  uint32_t HitMask = engine::layers::kDefaultRaycastLayers;

  // Points the bullet (its transform's forward) along `direction` (need not be unit length).
  void SetForward(engine::Vector3 direction);
  // Distance flown from the spawn point.
  float distanceFlown() const { return flown_; }
  bool hasHit() const { return hit_; }

  void Report(nlohmann::ordered_json& fields) const override;

 protected:
  void Start() override;
  void FixedUpdate() override;

 private:
  void Hit(const engine::RaycastHit& hit);

  engine::Vector3 origin_;
  float flown_ = 0;
  bool started_ = false;
  bool hit_ = false;
};

// The rotation that turns (0, 0, 1) to `direction`, keeping the world up where it can.
engine::Quaternion LookRotation(engine::Vector3 direction);

}  // namespace weapon_kit
