#pragma once

#include <memory>

#include "engine/core/math.h"
#include "engine/render/mesh.h"

// The things standing on the hunting ground. Trees, rocks and plants are one shared mesh per
// variant, made once and never changed, so every copy is drawn as an instance of one draw call;
// vary each copy through its transform.
namespace hunt::content {

inline constexpr int kTreeVariants = 4;  // two pines (stacked cones), two leafy (ball crowns)
inline constexpr int kRockVariants = 3;

// A tree standing on the origin (its trunk's base, sunk a little for slopes), growing up +y;
// about 6 to 9 m tall, its trunk under 0.4 m thick. `variant` wraps into 0..kTreeVariants-1.
std::shared_ptr<const engine::Mesh> TreeMesh(int variant);
// A boulder around the origin, its faceted surface about 1 m out: scale it by the rock's radius.
std::shared_ptr<const engine::Mesh> RockMesh(int variant);
// A tuft of grass blades (about 0.5 m) and a low bush (about 1 m), standing on the origin.
std::shared_ptr<const engine::Mesh> GrassTuftMesh();
std::shared_ptr<const engine::Mesh> BushMesh();

// Planks filling a box of `size` around the origin: what a moving platform's box collider holds.
std::shared_ptr<engine::Mesh> PlatformMesh(engine::Vector3 size);
// A practice target's board filling a box of `size` around the origin, red and white rings on
// its -z face (the side seen by a camera looking along +z).
std::shared_ptr<engine::Mesh> TargetBoardMesh(engine::Vector3 size);
// Two posts behind such a board, from `reach` below its centre up into its back.
std::shared_ptr<engine::Mesh> TargetStandMesh(engine::Vector3 boardSize, float reach);

}  // namespace hunt::content
