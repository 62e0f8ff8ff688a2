#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "packages/weapon_kit/damage_receiver.h"

namespace engine {
class AudioClip;
class GameObject;
}  // namespace engine

namespace hunt {

// Hit points of everything the hunter can shoot. Bullets (through the weapon kit's body parts)
// lower them; once they reach zero, the kill dispatch runs in the next frame, once: a practice
// target is counted with the director at once, a protected animal charges its penalty, a flock
// bird falls to be picked up, anything else is removed. Dead-body templates are Resources paths.
class DamageManager : public weapon_kit::DamageReceiver {
 public:
  std::vector<std::string> deadbody;
  float DeadBodyLifeTime = 60;
  std::vector<std::shared_ptr<engine::AudioClip>> hitsound;
  int hp = 100;
  int GiveScore = 10;
  float distancedamage = 0;
  bool IsPlayer = false;
  bool isDead = false;
  int deadsuffix = 0;
  engine::Vector3 hitvelocity;
  engine::Ref<engine::GameObject> hitobject;
  engine::Vector3 hitpoint;

  static constexpr float kTargetImpulse = 25;

  virtual void AfterDead(int suffix);
  bool ApplyDamage(int damage, engine::Vector3 velosity, engine::GameObject* hit, float distance) override;
  bool ApplyDamage(int damage, engine::Vector3 velosity, engine::GameObject* hit, float distance, int suffix) override;
  bool IsDead() const override { return isDead; }
  // The kill dispatch; effective once.
  void Dead(int suffix);

  // hp, GiveScore, distancedamage, IsPlayer, isDead, deadsuffix, hitvelocity, hitpoint, hitobject.
  void Report(nlohmann::ordered_json& fields) const override;

 protected:
  void Awake() override;
  void Update() override;

 private:
  void SpawnDeadBody();
  void NoteLethal();

  // The frame of the hit that took the last hit point (-1 while alive).
  int64_t lethal_frame_ = -1;
};

// Copies the local pose of `from`'s children onto `to`'s children of the same name, recursively.
void CopyPose(const engine::Transform& from, engine::Transform& to);

}  // namespace hunt
