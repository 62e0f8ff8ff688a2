#pragma once

#include <vector>

#include "engine/animation/animation_clip.h"
#include "engine/core/game_object.h"

namespace hunt::content {

// What the first-person rifle is made of, under the rifle object (which the Gun sways):
//   Model                 every part; the clips pose it, and it is what the scope hides
//   Model/Stock, Receiver, Scope   the fixed parts
//   Model/Bolt            the bolt handle, pulled back by the Bolt clip
//   Model/Magazine        dropped and returned by the Reload clip
//   Model/MuzzlePoint     where the flash appears and the bullet's flash is parented
//   Model/ShellSpawn      the ejection port; its right vector throws the shell right and up
// Every renderer draws in the view-model pass and casts no shadow.
struct RifleModel {
  engine::GameObject* model = nullptr;
  engine::Transform* muzzle = nullptr;
  engine::Transform* ejection_port = nullptr;
};
RifleModel BuildRifleModel(engine::Transform& rifle);

// The rifle's clips with their poses of the paths above: Idle (a slow breathing bob, looping),
// Shoot (kick back and up, settled by its end), Bolt (handle up, back, forward, down while the
// rifle tilts) and Reload (the rifle dips and turns, the magazine drops out and comes back). Every
// clip keys every posed part and starts and ends at rest, so blends between them never jump.
std::vector<engine::AnimationClip> RifleClips();

}  // namespace hunt::content
