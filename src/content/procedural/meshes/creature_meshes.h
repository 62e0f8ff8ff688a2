#pragma once

#include <memory>
#include <string_view>

#include "engine/render/mesh.h"

// The living things' low-poly parts, each one mesh shared by every creature that shows it (built
// once for the process and never changed, so the renderer draws the copies as instances). Every
// creature faces +z with y up; a part that swings (a wing, a leg, an arm, a neck) has its pivot
// at the mesh's origin.
namespace hunt::content {

using SharedMesh = std::shared_ptr<const engine::Mesh>;

// A flock bird: the body with head, beak and tail (centred on the body), and the wings from the
// shoulder out (the left along -x, the right along +x).
struct BirdMeshes {
  SharedMesh body;
  SharedMesh wingLeft;
  SharedMesh wingRight;
  float scale = 1;  // the kind's size against the plain bird
};

// The look of a bird kind, named as the hunt's tasks tag their flocks ("Crows", "Pigeons",
// "Seagulls", "Sparrows", "Vultures"); any other name gets the plain brown game bird.
const BirdMeshes& BirdMeshesFor(std::string_view kind);

// A deer standing on the origin: the trunk with its tail (on the deer's origin), the neck with
// head and ears (pivot at the neck's base), one leg (pivot at the hip, hoof on the ground 0.85 m
// below).
struct DeerMeshes {
  SharedMesh trunk;
  SharedMesh neck;
  SharedMesh leg;
};
const DeerMeshes& DeerMeshSet();

// Where a deer's parts hang on its trunk, in the deer's space.
namespace deer_layout {
inline constexpr engine::Vector3 kNeckBase{0, 1.2f, 0.55f};
inline constexpr float kHipHeight = 0.85f;
inline constexpr float kHipSide = 0.19f;
inline constexpr float kFrontHip = 0.5f;
inline constexpr float kBackHip = -0.5f;
inline constexpr float kTrunkHalfWidth = 0.34f;  // how high its middle lies when it lies on its side
inline constexpr float kTrunkHeight = 1.05f;     // the trunk's middle above the ground
}  // namespace deer_layout

// A man standing on the origin: torso with head and hips, one arm (pivot at the shoulder, hanging
// down) and one leg (pivot at the hip, foot on the ground).
struct FigureMeshes {
  SharedMesh torso;
  SharedMesh arm;
  SharedMesh leg;
};
const FigureMeshes& FigureMeshSet();

namespace figure_layout {
inline constexpr float kHipHeight = 0.9f;
inline constexpr float kHipSide = 0.11f;
inline constexpr float kShoulderHeight = 1.45f;
inline constexpr float kShoulderSide = 0.24f;
}  // namespace figure_layout

}  // namespace hunt::content
