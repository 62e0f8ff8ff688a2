/*
 * Flies a bullet by casting a ray over each fixed step before moving along it. A clear step
 * advances the bullet and adds to flown_, until MaxDistance destroys it. A struck collider hands
 * control to Hit, which places the bullet at the point, passes the damage on and destroys it.
 */
#include "packages/weapon_kit/bullet.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "packages/weapon_kit/body_part_hit.h"

namespace weapon_kit {

engine::Quaternion LookRotation(engine::Vector3 direction) {
  float length = direction.Magnitude();
  // Written as a negation so that a NaN length is caught along with zero.
  if (!(length > 0) || !std::isfinite(length)) return engine::Quaternion::identity();
  engine::Vector3 d = direction * (1 / length);
  constexpr float kDeg = 180.0f / 3.14159265358979f;
  // Yaw about up, then pitch: (0, 0, 1) turned by Euler(pitch, yaw, 0) is the direction.
  float yaw = std::atan2(d.x, d.z) * kDeg;
  // Negative because a positive pitch turns forward downward: straight up, (0, 1, 0), gives -90.
  // The clamp keeps asin defined when rounding takes d.y slightly past 1.
  float pitch = -std::asin(std::fmax(-1.0f, std::fmin(1.0f, d.y))) * kDeg;
  return engine::Quaternion::Euler(pitch, yaw, 0);
}

void Bullet::SetForward(engine::Vector3 direction) { transform().SetRotation(LookRotation(direction)); }

void Bullet::Start() {
  if (!started_) {
    started_ = true;
    origin_ = transform().position();
  }
}

void Bullet::FixedUpdate() {
  // Makes sure origin_ is recorded before the first move, whether or not Start has run; started_
  // makes a repeat do nothing.
  Start();
  if (hit_) return;
  // The last step is cut to what remains: with MaxDistance 100, 98 flown and 5 per step, it is 2.
  float step = std::fmin(Speed * engine::Time::fixedDeltaTime(), MaxDistance - flown_);
  engine::Vector3 forward = transform().forward();
  engine::Vector3 from = transform().position();
  engine::RaycastHit hit;
  if (step > 0 && engine::Physics::Raycast(from, forward, &hit, step, HitMask)) {
    Hit(hit);
    return;
  }
  transform().SetPosition(from + forward * step);
  flown_ += step;
  if (flown_ >= MaxDistance) engine::Destroy(&gameObject());
}

void Bullet::Hit(const engine::RaycastHit& hit) {
  hit_ = true;
  flown_ = engine::Vector3::Distance(origin_, hit.point);
  transform().SetPosition(hit.point);
  engine::GameObject& struck = hit.gameObject();
  // Taken before OnHit, whose damage may destroy the struck object; the Ref is then null and the
  // walk up the parents is skipped.
  engine::Ref<engine::GameObject> struck_ref(&struck);
  if (auto* part = struck.GetComponent<BodyPartHit>()) {
    part->OnHit(Damage, transform().forward() * HitForce, &gameObject(), flown_);
  }
  // For receivers that are not body parts.
  for (engine::Transform* at = struck_ref ? &struck.transform() : nullptr; at; at = at->parent()) {
    at->gameObject().SendMessage("ApplyDamage", static_cast<float>(Damage),
                                 engine::SendMessageOptions::DontRequireReceiver);
  }
  engine::Destroy(&gameObject());
}

void Bullet::Report(nlohmann::ordered_json& fields) const {
  fields["Damage"] = Damage;
  fields["HitForce"] = HitForce;
  fields["Speed"] = Speed;
  fields["distanceFlown"] = flown_;
  fields["hasHit"] = hit_;
}

}  // namespace weapon_kit
