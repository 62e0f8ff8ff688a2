/*
 * Switches off collisions for three layer pairs: the hunter with fallen bodies and with shells,
 * and scenery with fallen bodies.
 */
#include "content/scenes/world/hunt_layers.h"

#include "engine/physics/physics.h"

namespace hunt::content {

// Stops the build if the shell layer's number ever differs from the engine's.
static_assert(kShellLayer == engine::layers::kIgnoreRaycast);

void SetUpHuntLayers() {
  engine::Physics::IgnoreLayerCollision(kHunterLayer, kFallenBodyLayer);
  engine::Physics::IgnoreLayerCollision(kSceneryLayer, kFallenBodyLayer);
  engine::Physics::IgnoreLayerCollision(kHunterLayer, kShellLayer);
}

}  // namespace hunt::content
