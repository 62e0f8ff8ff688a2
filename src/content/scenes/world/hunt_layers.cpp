#include "content/scenes/world/hunt_layers.h"

#include "engine/physics/physics.h"

namespace hunt::content {

void SetUpHuntLayers() {
  engine::Physics::IgnoreLayerCollision(kHunterLayer, kFallenBodyLayer);
  engine::Physics::IgnoreLayerCollision(kSceneryLayer, kFallenBodyLayer);
}

}  // namespace hunt::content
