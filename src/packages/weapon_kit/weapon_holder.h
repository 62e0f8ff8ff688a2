#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {
class Camera;
}  // namespace engine

namespace weapon_kit {

class Weapon;

// Holds the hunter's rifles and relays the player's requests to the selected one. When it starts
// it collects the weapons below it (unless the scene listed them), hands each the first-person
// camera and its field of view, deselects all and selects the first. Every relay does nothing
// while no weapon is selected.
class WeaponHolder : public engine::Component {
 public:
  std::vector<engine::Ref<Weapon>> WeaponLists;
  // The first-person camera; when unset, the first camera above the holder, else below it.
  engine::Ref<engine::Camera> FPSCamera;
  int CurrentWeapon = -1;  // index in WeaponLists, -1 before the holder starts

  void Shoot();
  void Zoom();
  void ZoomToggle();
  void ZoomAdjust(int step);
  void Reload();
  void OffsetAdjust(engine::Vector2 delta);
  // Deselects every weapon and selects the next one, cyclically.
  void SwitchWeapon();
  // The selected weapon, or null.
  Weapon* ActiveWeapon() const;

  // WeaponLists (count), CurrentWeapon.
  void Report(nlohmann::ordered_json& fields) const override;

 protected:
  void Start() override;

 private:
  void Select(int index);
};

}  // namespace weapon_kit
