#pragma once

#include "engine/core/component.h"

namespace hunt::content {

// Template paths of the rifle's shot effects, registered by RegisterRifleEffects.
inline constexpr const char* kMuzzleFlashTemplate = "Hunting/MuzzleFlash";
inline constexpr const char* kShellTemplate = "Hunting/Shell";

// The muzzle flash ("MuzzleFlash": an additive, unlit star and cone in the view-model pass, drawn
// where the rifle parents it) and the spent shell ("Shell": a brass cartridge with a light rigid
// body on the shell layer, drawn in the world). Registering twice keeps the first.
void RegisterRifleEffects();

// A flash lasts a few frames, however long the rifle keeps its object: it removes its object
// `lifetime` seconds (game time) after it was made.
class MuzzleFlash : public engine::Component {
 public:
  static constexpr float kLifetime = 0.05f;
  float lifetime = kLifetime;

  void Report(nlohmann::ordered_json& fields) const override;

 protected:
  void Awake() override;
};

// A thrown cartridge tumbles, but no faster than `maxSpin` (radians per second): the rifle's
// random torque on a body this light would otherwise spin it past what a step can follow.
class SpentShell : public engine::Component {
 public:
  float maxSpin = 40;

  void Report(nlohmann::ordered_json& fields) const override;

 protected:
  void FixedUpdate() override;
};

}  // namespace hunt::content
