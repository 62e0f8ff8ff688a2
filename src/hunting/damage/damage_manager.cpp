/*
 * Keeps an object's hit points and turns their loss into a single death. A hit only records its
 * details and lowers hp; Update later finds hp spent and starts the death, which spawns a body,
 * dispatches the kill and, unless the object is a player, adds score. The score is computed from
 * the distance and suffix that the hits stored, so those fields must survive from the last hit
 * until the death.
 */
#include "hunting/damage/damage_manager.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/report_fields.h"
#include "engine/core/resources.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/physics/rigidbody.h"
#include "hunting/damage/kill_dispatch.h"
#include "packages/weapon_kit/score_manager.h"

namespace hunt {

void DamageManager::Awake() { isDead = false; }

bool DamageManager::ApplyDamage(int damage, engine::Vector3 velosity, engine::GameObject* hit, float distance) {
  // Hits on an object with no hp left change nothing, so the score keeps the distance of the
  // lethal hit.
  if (hp <= 0) return true;
  hitvelocity = velosity;
  hitobject = hit;
  // Sent before hp and distancedamage change, so a receiver still reads their values from before
  // this hit.
  gameObject().SendMessage("OnHit", {}, engine::SendMessageOptions::DontRequireReceiver);
  distancedamage = distance;
  hp -= damage;
  NoteLethal();
  return hp < 1;
}

bool DamageManager::ApplyDamage(int damage, engine::Vector3 velosity, engine::GameObject* hit, float distance,
                                int suffix) {
  if (hp <= 0) return true;
  hitvelocity = velosity;
  hitobject = hit;
  distancedamage = distance;
  deadsuffix = suffix;
  hp -= damage;
  NoteLethal();
  // Each hit that gets this far pushes a target, not just the lethal one.
  if (gameObject().CompareTag("Targets")) PushTarget(gameObject(), hitvelocity, kTargetImpulse);
  return hp < 1;
}

void DamageManager::NoteLethal() {
  // Stays -1 if hp is lowered without ApplyDamage; the next Update then dispatches at once.
  if (hp <= 0 && lethal_frame_ < 0) lethal_frame_ = engine::Time::frameCount();
}

void DamageManager::Update() {
  // A hit in this frame's physics steps is dispatched in the next frame, as one between frames.
  if (hp <= 0 && engine::Time::frameCount() > lethal_frame_) Dead(deadsuffix);
}

void DamageManager::Dead(int suffix) {
  // Update calls this every frame while hp is spent, so the flag is what keeps the body, kill and
  // score from repeating.
  if (isDead) return;
  isDead = true;
  SpawnDeadBody();
  DispatchKill(gameObject());
  if (!IsPlayer) AfterDead(suffix);
}

void DamageManager::AfterDead(int suffix) {
  if (auto* board = engine::FindObjectOfType<weapon_kit::ScoreManager>()) {
    board->AddScore(GiveScore, distancedamage, suffix);
  }
}

void DamageManager::SpawnDeadBody() {
  if (deadbody.empty()) return;
  const std::string& path = deadbody[engine::Random::Range(0, static_cast<int>(deadbody.size()))];
  engine::GameObject* body = engine::Resources::Instantiate(path);
  if (!body) return;
  body->transform().SetPosition(transform().position());
  body->transform().SetRotation(transform().rotation());
  CopyPose(transform(), body->transform());
  engine::Destroy(body, DeadBodyLifeTime);
}

void CopyPose(const engine::Transform& from, engine::Transform& to) {
  for (int i = 0; i < from.childCount(); ++i) {
    engine::Transform* source = from.GetChild(i);
    engine::Transform* target = to.Find(source->gameObject().name);
    // A child without a namesake is skipped together with everything below it.
    if (!target) continue;
    target->localPosition = source->localPosition;
    target->localRotation = source->localRotation;
    CopyPose(*source, *target);
  }
}

void DamageManager::Report(nlohmann::ordered_json& fields) const {
  static constexpr std::tuple kReported{
      engine::Field{"hp", &DamageManager::hp},
      engine::Field{"GiveScore", &DamageManager::GiveScore},
      engine::Field{"distancedamage", &DamageManager::distancedamage},
      engine::Field{"IsPlayer", &DamageManager::IsPlayer},
      engine::Field{"isDead", &DamageManager::isDead},
      engine::Field{"deadsuffix", &DamageManager::deadsuffix},
      engine::Field{"hitvelocity", &DamageManager::hitvelocity},
      engine::Field{"hitobject", &DamageManager::hitobject},
      engine::Field{"hitpoint", &DamageManager::hitpoint},
  };
  engine::ReportFields(fields, *this, kReported);
}

}  // namespace hunt
