#pragma once

#include <memory>

#include "engine/core/math.h"
#include "engine/render/mesh.h"

namespace hunt::content {

// The first-person rifle's parts in the rifle's own space: x right, y up, the muzzle along +z, the
// origin in the receiver under the scope. The bolt handle and the magazine are separate meshes
// about their own pivots so the rifle's clips can move them. Made once a process; the same meshes
// each call.
struct RifleMeshes {
  std::shared_ptr<const engine::Mesh> stock;     // wood: butt, grip and fore-end
  std::shared_ptr<const engine::Mesh> receiver;  // metal action with the barrel
  std::shared_ptr<const engine::Mesh> scope;     // tube, bells, mounts and lenses
  std::shared_ptr<const engine::Mesh> bolt;      // about kRifleBoltPivot; the handle points +x
  std::shared_ptr<const engine::Mesh> magazine;  // about kRifleMagazineWell; hangs below it
};
const RifleMeshes& RifleParts();

// Where the parts attach, in the rifle's space (metres).
inline constexpr engine::Vector3 kRifleMuzzle{0, 0, 0.6f};
inline constexpr engine::Vector3 kRifleBoltPivot{0.024f, 0.012f, -0.05f};
inline constexpr engine::Vector3 kRifleEjectionPort{0.03f, 0.02f, 0.0f};
inline constexpr engine::Vector3 kRifleMagazineWell{0, -0.026f, 0.02f};

// The muzzle flash: a five-pointed star facing back along -z with a cone along +z, in the flash
// colour (drawn additive and unlit).
std::shared_ptr<const engine::Mesh> MuzzleFlashMesh();
// A spent brass cartridge along +z, centred on its origin.
std::shared_ptr<const engine::Mesh> ShellMesh();
// The shell's length and radius (metres), for its collider.
inline constexpr float kShellLength = 0.05f;
inline constexpr float kShellRadius = 0.0055f;

}  // namespace hunt::content
