#include "content/procedural/meshes/rifle_meshes.h"

#include <cmath>
#include <numbers>

#include "content/procedural/meshes/mesh_builder.h"
#include "content/procedural/world_palette.h"

namespace hunt::content {
namespace {

using engine::Quaternion;
using engine::Vector3;
namespace palette = world_palette;

// Cylinders grow along +y; this lays them along the barrel.
const Quaternion kAlongBarrel = Quaternion::Euler(90, 0, 0);
// Glass with a cool sheen, so the lenses read against the dark tube.
constexpr engine::Color kLensGlass{0.30f, 0.45f, 0.55f, 1};

std::shared_ptr<const engine::Mesh> BuildStock() {
  MeshBuilder mesh("RifleStock");
  const engine::Color wood = palette::kRifleStock;
  // Butt: a tapering block, its heel lower than the comb; the butt plate darker.
  mesh.AddBox({0, -0.045f, -0.25f}, {0.042f, 0.085f, 0.15f}, wood, Quaternion::Euler(-6, 0, 0));
  mesh.AddBox({0, -0.05f, -0.327f}, {0.044f, 0.09f, 0.008f}, Shade(wood, 0.45f), Quaternion::Euler(-6, 0, 0));
  // Wrist and pistol grip, then the fore-end under the barrel.
  mesh.AddBox({0, -0.03f, -0.135f}, {0.036f, 0.05f, 0.1f}, Shade(wood, 0.92f), Quaternion::Euler(8, 0, 0));
  mesh.AddBox({0, -0.024f, 0.2f}, {0.04f, 0.03f, 0.26f}, Shade(wood, 1.08f));
  mesh.AddBox({0, -0.03f, 0.33f}, {0.036f, 0.022f, 0.02f}, Shade(wood, 0.8f));
  return mesh.Finish();
}

std::shared_ptr<const engine::Mesh> BuildReceiver() {
  MeshBuilder mesh("RifleReceiver");
  const engine::Color metal = palette::kRifleMetal;
  mesh.AddBox({0, 0.004f, 0}, {0.034f, 0.04f, 0.2f}, metal);
  // Trigger guard below the wrist.
  mesh.AddBox({0, -0.045f, -0.06f}, {0.01f, 0.008f, 0.06f}, Shade(metal, 0.8f));
  // Barrel from the receiver to the muzzle, a little thinner at the crown.
  float start = 0.1f;
  mesh.AddCylinder({0, 0, start}, kRifleMuzzle.z - start, 0.011f, 0.0085f, 8, Shade(metal, 1.2f), kAlongBarrel);
  return mesh.Finish();
}

std::shared_ptr<const engine::Mesh> BuildScope() {
  MeshBuilder mesh("RifleScope");
  const engine::Color metal = Shade(palette::kRifleMetal, 0.9f);
  constexpr float kHeight = 0.055f;
  // Eyepiece bell, tube, objective bell, back to front.
  mesh.AddCylinder({0, kHeight, -0.13f}, 0.05f, 0.021f, 0.016f, 10, metal, kAlongBarrel);
  mesh.AddCylinder({0, kHeight, -0.08f}, 0.19f, 0.016f, 0.016f, 10, metal, kAlongBarrel);
  mesh.AddCylinder({0, kHeight, 0.11f}, 0.07f, 0.016f, 0.026f, 10, metal, kAlongBarrel);
  // Lenses proud of both ends, and the turret on top.
  mesh.AddCylinder({0, kHeight, -0.133f}, 0.003f, 0.017f, 0.017f, 10, kLensGlass, kAlongBarrel);
  mesh.AddCylinder({0, kHeight, 0.18f}, 0.003f, 0.022f, 0.022f, 10, kLensGlass, kAlongBarrel);
  mesh.AddCylinder({0, kHeight + 0.015f, -0.005f}, 0.014f, 0.008f, 0.008f, 6, metal);
  // Two rings onto the receiver.
  for (float z : {-0.06f, 0.06f}) mesh.AddBox({0, 0.032f, z}, {0.02f, 0.022f, 0.016f}, Shade(metal, 0.8f));
  return mesh.Finish();
}

std::shared_ptr<const engine::Mesh> BuildBolt() {
  MeshBuilder mesh("RifleBolt");
  const engine::Color steel = Shade(palette::kRifleMetal, 1.6f);
  // The bolt body runs along the receiver's right side; the handle sticks out to the right with
  // its knob.
  mesh.AddCylinder({-0.006f, 0, -0.035f}, 0.09f, 0.007f, 0.007f, 6, steel, kAlongBarrel);
  mesh.AddCylinder({0, 0, 0}, 0.045f, 0.004f, 0.004f, 6, steel, Quaternion::Euler(0, 0, -90));
  mesh.AddBall({0.048f, 0, 0}, 0.009f, 1, steel);
  return mesh.Finish();
}

std::shared_ptr<const engine::Mesh> BuildMagazine() {
  MeshBuilder mesh("RifleMagazine");
  const engine::Color metal = Shade(palette::kRifleMetal, 1.1f);
  mesh.AddBox({0, -0.025f, 0}, {0.026f, 0.05f, 0.07f}, metal, Quaternion::Euler(-8, 0, 0));
  mesh.AddBox({0, -0.052f, -0.004f}, {0.03f, 0.008f, 0.076f}, Shade(metal, 0.7f), Quaternion::Euler(-8, 0, 0));
  return mesh.Finish();
}

}  // namespace

const RifleMeshes& RifleParts() {
  static const RifleMeshes parts{BuildStock(), BuildReceiver(), BuildScope(), BuildBolt(), BuildMagazine()};
  return parts;
}

std::shared_ptr<const engine::Mesh> MuzzleFlashMesh() {
  static const std::shared_ptr<const engine::Mesh> flash = [] {
    MeshBuilder mesh("MuzzleFlash");
    const engine::Color hot = palette::kMuzzleFlash;
    const engine::Color core = Mix(hot, engine::Color::white(), 0.6f);
    constexpr int kPoints = 5;
    constexpr float kInner = 0.018f, kOuter = 0.075f;
    auto at = [](float angle, float radius) { return Vector3{std::cos(angle) * radius, std::sin(angle) * radius, 0}; };
    // Counter-clockwise in x-y: the star faces back along -z, toward the eye.
    for (int i = 0; i < kPoints; ++i) {
      float angle = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / kPoints + std::numbers::pi_v<float> / 2;
      float half = std::numbers::pi_v<float> / kPoints;
      mesh.AddTriangle(at(angle - half, kInner), at(angle, kOuter), at(angle + half, kInner), hot);
      mesh.AddTriangle({0, 0, 0}, at(angle - half, kInner), at(angle + half, kInner), core);
    }
    mesh.AddCylinder({0, 0, 0}, 0.14f, 0.03f, 0, 6, hot, kAlongBarrel);
    return mesh.Finish();
  }();
  return flash;
}

std::shared_ptr<const engine::Mesh> ShellMesh() {
  static const std::shared_ptr<const engine::Mesh> shell = [] {
    MeshBuilder mesh("Shell");
    const engine::Color brass = palette::kBrass;
    float back = -kShellLength / 2;
    mesh.AddCylinder({0, 0, back}, kShellLength * 0.7f, kShellRadius, kShellRadius, 6, brass, kAlongBarrel);
    mesh.AddCylinder({0, 0, back + kShellLength * 0.7f}, kShellLength * 0.3f, kShellRadius, kShellRadius * 0.6f, 6,
                     Shade(brass, 0.85f), kAlongBarrel);
    return mesh.Finish();
  }();
  return shell;
}

}  // namespace hunt::content
