#pragma once

#include <string_view>

#include "engine/animation/animation_clip.h"
#include "engine/core/game_object.h"

// The visible bodies of the hunt's creatures: low-poly parts as child objects with no collider,
// on their creature's layer, posed by the visuals components. They change nothing the game does.
namespace hunt::content {

// The wing beat: a 0.35 s loop turning "Model/WingL" and "Model/WingR" of the object whose
// Animation plays it.
engine::AnimationClip BirdFlyClip();

// Under a bird's falling `body`: "Model" (body, head, beak and tail of the `kind`, as its flock's
// tag names it) with "Model/WingL" and "Model/WingR", posed by a BirdPose. The body's Animation
// plays the beat (BirdFlyClip) and the bird's root carries its FlockFlight. `bodyRadius`: the
// falling body's ball, on which the fallen bird rests above the ground.
void AttachBirdModel(engine::GameObject& bird, engine::GameObject& body, std::string_view kind, float bodyRadius);

// Under a deer standing on its origin: "Model" (the trunk) with "Model/Neck" and the legs
// "Model/LegFL", "LegFR", "LegBL", "LegBR", swung by a Gait on "Model" that reads the deer's
// Animator.
void AttachDeerModel(engine::GameObject& deer);

// Under a man standing on its origin: "Figure" (torso and head) with "Figure/LegL", "LegR",
// "ArmL", "ArmR", swung by a Gait on "Figure".
void AttachFigureModel(engine::GameObject& man);

}  // namespace hunt::content
