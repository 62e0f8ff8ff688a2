/*
 * Builds the two short-lived objects a rifle shot spawns, a flash and a spent shell, and registers
 * their builder functions with the resource system under fixed template paths. Registration has to
 * come before anything asks for those paths. Each builder finishes by adding a component that
 * looks after the object from then on: the flash schedules its own removal as it wakes, and the
 * shell has its spin checked at every physics step.
 */
#include "content/scenes/game_play/rifle_effects.h"

#include "content/procedural/meshes/rifle_meshes.h"
#include "content/scenes/world/hunt_layers.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"

namespace hunt::content {
namespace {

// About a real cartridge's weight: the rifle's ejection force throws it at about 2 metres a
// second, up over the rifle and out of the view's right side.
constexpr float kShellMass = 0.02f;

engine::GameObject* BuildMuzzleFlash(engine::Transform* parent) {
  auto* flash = engine::GameObject::Create("MuzzleFlash", parent);
  auto* renderer = flash->AddComponent<engine::MeshRenderer>();
  renderer->mesh = MuzzleFlashMesh();
  renderer->shading = engine::MeshRenderer::Shading::Unlit;
  renderer->blend = engine::MeshRenderer::Blend::Additive;
  renderer->pass = engine::MeshRenderer::Pass::ViewModel;
  renderer->castShadows = false;
  flash->AddComponent<MuzzleFlash>();
  return flash;
}

engine::GameObject* BuildShell(engine::Transform* parent) {
  auto* shell = engine::GameObject::Create("Shell", parent);
  // Out of every ray's way and through the hunter (see hunt_layers.h).
  shell->layer = kShellLayer;
  auto* renderer = shell->AddComponent<engine::MeshRenderer>();
  renderer->mesh = ShellMesh();
  renderer->castShadows = false;
  auto* box = shell->AddComponent<engine::BoxCollider>();
  // The radius is doubled because the box takes full widths, and the cartridge's length runs along
  // z.
  box->size = {kShellRadius * 2, kShellRadius * 2, kShellLength};
  auto* body = shell->AddComponent<engine::Rigidbody>();
  body->SetMass(kShellMass);
  body->SetDamping(0.05f, 0.3f);
  shell->AddComponent<SpentShell>();
  return shell;
}

}  // namespace

void RegisterRifleEffects() {
  if (!engine::Resources::HasTemplate(kMuzzleFlashTemplate)) {
    engine::Resources::RegisterTemplate(kMuzzleFlashTemplate, BuildMuzzleFlash);
  }
  if (!engine::Resources::HasTemplate(kShellTemplate)) engine::Resources::RegisterTemplate(kShellTemplate, BuildShell);
}

// The delay is read once, here, so changing `lifetime` afterwards does not move the removal.
void MuzzleFlash::Awake() { engine::Destroy(&gameObject(), lifetime); }

void MuzzleFlash::Report(nlohmann::ordered_json& fields) const { fields["lifetime"] = lifetime; }

void SpentShell::FixedUpdate() {
  auto* body = GetComponent<engine::Rigidbody>();
  if (!body) return;
  engine::Vector3 spin = body->angularVelocity();
  float rate = spin.Magnitude();
  // Scaling the whole vector slows the tumble without turning its axis: a spin of (0, 60, 80) has
  // a rate of 100, the factor is 40 / 100 = 0.4, and the result (0, 24, 32) has a rate of 40. With
  // a limit of zero or more, a shell at rest never gets here, so the division by `rate` is never
  // by zero.
  if (rate > maxSpin) body->SetAngularVelocity(spin * (maxSpin / rate));
}

void SpentShell::Report(nlohmann::ordered_json& fields) const { fields["maxSpin"] = maxSpin; }

}  // namespace hunt::content
