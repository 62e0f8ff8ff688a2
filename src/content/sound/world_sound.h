#pragma once

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

// Where the world's sounds attach. Every source plays into the effects group, so the settings'
// sound switch silences them with the other effects.
namespace hunt::content {

// The hunter: the listener on his camera, his own footsteps, the wind around him, and every sound
// source of his rig (the rifle's) routed into the effects group.
void AttachHunterSounds(engine::GameObject& rig, engine::Transform& camera);
// A flock bird: wing beats and calls while it flies, a thump where it is hit.
void AttachBirdSounds(engine::GameObject& bird);
// A walking animal or the enemy: footsteps heard from where it walks, a thump where it is hit.
void AttachWalkerSounds(engine::GameObject& walker);
// A practice target: a thump where it is hit.
void AttachTargetSounds(engine::GameObject& target);

}  // namespace hunt::content
