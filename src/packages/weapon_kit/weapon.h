#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {
class Camera;
}  // namespace engine

namespace weapon_kit {

// A rifle the weapon holder can select and relay the player's requests to. The game's rifle
// derives from it; the holder never needs to know more.
class Weapon : public engine::Component {
 public:
  // Selects or deselects the weapon (an inactive one ignores every request).
  virtual void SetActive(bool active) = 0;
  // The first-person camera whose field of view the weapon zooms, and that view's plain field of
  // view (handed over by the holder when it starts).
  virtual void SetCamera(engine::Camera* camera, float plainFieldOfView) = 0;

  virtual void Shoot() = 0;
  virtual void Zoom() = 0;
  virtual void ZoomToggle() = 0;
  virtual void ZoomDelta(int plus) = 0;
  virtual void Reload() = 0;
  virtual void OffsetAdjust(engine::Vector2 adj) = 0;
};

}  // namespace weapon_kit
