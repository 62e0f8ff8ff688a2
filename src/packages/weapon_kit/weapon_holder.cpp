/*
 * Keeps at most one listed weapon selected and forwards the player's requests to it. Start fills
 * the list if it is empty, finds the camera, hands it out and selects the first entry; after that
 * the relays go through ActiveWeapon, whose null result turns a request into a no-op.
 */
#include "packages/weapon_kit/weapon_holder.h"

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "packages/weapon_kit/weapon.h"

namespace weapon_kit {

void WeaponHolder::Start() {
  if (WeaponLists.empty()) {
    for (auto* weapon : gameObject().GetComponentsInChildren<Weapon>(true)) WeaponLists.emplace_back(weapon);
  }
  if (!FPSCamera) FPSCamera = gameObject().GetComponentInParent<engine::Camera>();
  // A holder on the rig's root (beside the first-person controller) has the camera below it.
  if (!FPSCamera) FPSCamera = gameObject().GetComponentInChildren<engine::Camera>(true);
  // Done before Select, so a weapon already has its camera when it is activated.
  for (auto& weapon : WeaponLists) {
    if (weapon && FPSCamera) weapon->SetCamera(FPSCamera.Get(), FPSCamera->fieldOfView);
  }
  Select(0);
}

void WeaponHolder::Select(int index) {
  for (auto& weapon : WeaponLists) {
    if (weapon) weapon->SetActive(false);
  }
  // Cleared before the index is checked, so a bad index or an empty reference leaves nothing
  // selected.
  CurrentWeapon = -1;
  if (index < 0 || index >= static_cast<int>(WeaponLists.size()) || !WeaponLists[index]) return;
  CurrentWeapon = index;
  WeaponLists[index]->SetActive(true);
}

Weapon* WeaponHolder::ActiveWeapon() const {
  // Both fields are public, so the index is checked against the list's current size.
  if (CurrentWeapon < 0 || CurrentWeapon >= static_cast<int>(WeaponLists.size())) return nullptr;
  return WeaponLists[CurrentWeapon].Get();
}

void WeaponHolder::Shoot() {
  if (auto* weapon = ActiveWeapon()) weapon->Shoot();
}

void WeaponHolder::Zoom() {
  if (auto* weapon = ActiveWeapon()) weapon->Zoom();
}

void WeaponHolder::ZoomToggle() {
  if (auto* weapon = ActiveWeapon()) weapon->ZoomToggle();
}

void WeaponHolder::ZoomAdjust(int step) {
  if (auto* weapon = ActiveWeapon()) weapon->ZoomDelta(step);
}

void WeaponHolder::Reload() {
  if (auto* weapon = ActiveWeapon()) weapon->Reload();
}

void WeaponHolder::OffsetAdjust(engine::Vector2 delta) {
  if (auto* weapon = ActiveWeapon()) weapon->OffsetAdjust(delta);
}

void WeaponHolder::SwitchWeapon() {
  if (!ActiveWeapon() || WeaponLists.empty()) return;
  // Wraps around: with three weapons, index 2 is followed by 0.
  Select((CurrentWeapon + 1) % static_cast<int>(WeaponLists.size()));
}

void WeaponHolder::Report(nlohmann::ordered_json& fields) const {
  fields["WeaponLists"] = WeaponLists.size();
  fields["CurrentWeapon"] = CurrentWeapon;
}

}  // namespace weapon_kit
