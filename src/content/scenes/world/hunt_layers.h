#pragma once

// The physics layers of a hunting ground. A fallen bird's body is small and rolls: the hunter
// neither stands on it nor is shoved by it, and it drops through trees and rocks to the ground,
// where the hunter can walk up to it. Everything else stays on the default layer.

namespace hunt::content {

inline constexpr int kHunterLayer = 8;      // the hunter rig's controller
inline constexpr int kFallenBodyLayer = 9;  // a bird's falling body
inline constexpr int kSceneryLayer = 10;    // trees and rocks
// Spent shells: the engine's "Ignore Raycast" layer, so no bullet or aim stops on one, and the
// hunter walks through them.
inline constexpr int kShellLayer = 2;

// Tells the physics world which of the layers above pass through each other; every scene with a
// hunting ground sets it up (the layer matrix lasts for the run).
void SetUpHuntLayers();

}  // namespace hunt::content
