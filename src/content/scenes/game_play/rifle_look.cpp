#include "content/scenes/game_play/rifle_look.h"

#include <initializer_list>
#include <memory>
#include <string>

#include "content/procedural/meshes/rifle_meshes.h"
#include "engine/render/mesh_renderer.h"

namespace hunt::content {
namespace {

using engine::Vector3;

constexpr const char* kModel = "Model";
constexpr const char* kBolt = "Model/Bolt";
constexpr const char* kMagazine = "Model/Magazine";
// Turned a little toward the screen centre, so the barrel points where the bullet goes.
constexpr Vector3 kModelRestAngles{0, -3, 0};
// The ejection port throws to the right and up.
constexpr Vector3 kEjectionAngles{0, 0, 40};

engine::GameObject* Part(const char* name, engine::Transform& parent, std::shared_ptr<const engine::Mesh> mesh,
                         Vector3 at = {}) {
  auto* part = engine::GameObject::Create(name, &parent);
  part->transform().localPosition = at;
  if (mesh) {
    auto* renderer = part->AddComponent<engine::MeshRenderer>();
    renderer->mesh = std::move(mesh);
    renderer->pass = engine::MeshRenderer::Pass::ViewModel;
    renderer->castShadows = false;
  }
  return part;
}

// One key of a part's pose: the offset from its rest place and the turn (Euler degrees) on top
// of its rest angles.
struct PoseKey {
  float time = 0;
  Vector3 offset;
  Vector3 turn;
};

struct Rest {
  Vector3 position;
  Vector3 angles;
};

void Pose(engine::AnimationClip& clip, const char* path, Rest rest, std::initializer_list<PoseKey> keys) {
  auto& curves = clip.Curves(path);
  for (const PoseKey& key : keys) {
    curves.position.push_back({key.time, rest.position + key.offset});
    Vector3 angles = rest.angles + key.turn;
    curves.rotation.push_back({key.time, engine::Quaternion::Euler(angles.x, angles.y, angles.z)});
  }
}

// A part this clip leaves at rest, keyed so a blend with a clip that moves it eases it back.
void Still(engine::AnimationClip& clip, const char* path, Rest rest) {
  Pose(clip, path, rest, {{0, {}, {}}, {clip.length, {}, {}}});
}

constexpr Rest kModelRest{{}, kModelRestAngles};
constexpr Rest kBoltRest{kRifleBoltPivot, {}};
constexpr Rest kMagazineRest{kRifleMagazineWell, {}};

engine::AnimationClip NewClip(const char* name, float length, engine::WrapMode wrap) {
  engine::AnimationClip clip;
  clip.name = name;
  clip.length = length;
  clip.wrapMode = wrap;
  return clip;
}

// A clip that moves the whole model and leaves the bolt and the magazine in place.
engine::AnimationClip ModelClip(const char* name, float length, engine::WrapMode wrap,
                                std::initializer_list<PoseKey> keys) {
  auto clip = NewClip(name, length, wrap);
  Pose(clip, kModel, kModelRest, keys);
  Still(clip, kBolt, kBoltRest);
  Still(clip, kMagazine, kMagazineRest);
  return clip;
}

engine::AnimationClip Idle() {
  return ModelClip("Idle", 3, engine::WrapMode::Loop,
                   {{0, {}, {}}, {1.4f, {0, -0.004f, 0.001f}, {0.5f, 0, 0}}, {3, {}, {}}});
}

// Negative pitch lifts the muzzle.
engine::AnimationClip Shoot() {
  return ModelClip("Shoot", 0.3f, engine::WrapMode::Once,
                   {{0, {}, {}},
                    {0.04f, {0, 0.012f, -0.07f}, {-9, 0, 1}},
                    {0.13f, {0, 0.005f, -0.025f}, {-3, 0, 0.5f}},
                    {0.3f, {}, {}}});
}

engine::AnimationClip Bolt() {
  auto clip = NewClip("Bolt", 0.6f, engine::WrapMode::Once);
  // The rifle rolls left to bring the handle up to the hand, and back.
  Pose(clip, kModel, kModelRest,
       {{0, {}, {}},
        {0.12f, {-0.01f, 0.012f, -0.01f}, {0, 0, 14}},
        {0.45f, {-0.01f, 0.012f, -0.01f}, {0, 0, 14}},
        {0.6f, {}, {}}});
  // Up, back (the shell flies at 35 % of the clip), forward, down.
  constexpr Vector3 kUp{0, 0, 70};
  constexpr Vector3 kBack{0, 0, -0.075f};
  Pose(clip, kBolt, kBoltRest,
       {{0, {}, {}},
        {0.1f, {}, kUp},
        {0.22f, kBack, kUp},
        {0.32f, kBack, kUp},
        {0.44f, {}, kUp},
        {0.52f, {}, {}},
        {0.6f, {}, {}}});
  Still(clip, kMagazine, kMagazineRest);
  return clip;
}

engine::AnimationClip Reload() {
  auto clip = NewClip("Reload", 1.5f, engine::WrapMode::Once);
  // Dipped and turned to show the magazine well; the gun reports the reload done at 80 %.
  constexpr Vector3 kDip{-0.02f, -0.09f, -0.04f};
  constexpr Vector3 kTurn{12, -10, 28};
  Pose(clip, kModel, kModelRest,
       {{0, {}, {}}, {0.3f, kDip, kTurn}, {1.05f, kDip, kTurn}, {1.3f, {}, {}}, {1.5f, {}, {}}});
  Still(clip, kBolt, kBoltRest);
  constexpr Vector3 kDropped{0, -0.16f, 0.01f};
  Pose(clip, kMagazine, kMagazineRest,
       {{0, {}, {}},
        {0.3f, {}, {}},
        {0.5f, kDropped, {-15, 0, 0}},
        {0.8f, kDropped, {-15, 0, 0}},
        {1.0f, {}, {}},
        {1.5f, {}, {}}});
  return clip;
}

}  // namespace

RifleModel BuildRifleModel(engine::Transform& rifle) {
  const RifleMeshes& meshes = RifleParts();
  auto* model = Part(kModel, rifle, nullptr);
  model->transform().localRotation =
      engine::Quaternion::Euler(kModelRestAngles.x, kModelRestAngles.y, kModelRestAngles.z);
  auto& at = model->transform();
  Part("Stock", at, meshes.stock);
  Part("Receiver", at, meshes.receiver);
  Part("Scope", at, meshes.scope);
  Part("Bolt", at, meshes.bolt, kRifleBoltPivot);
  Part("Magazine", at, meshes.magazine, kRifleMagazineWell);
  RifleModel built;
  built.model = model;
  built.muzzle = &Part("MuzzlePoint", at, nullptr, kRifleMuzzle)->transform();
  built.ejection_port = &Part("ShellSpawn", at, nullptr, kRifleEjectionPort)->transform();
  built.ejection_port->localRotation =
      engine::Quaternion::Euler(kEjectionAngles.x, kEjectionAngles.y, kEjectionAngles.z);
  return built;
}

std::vector<engine::AnimationClip> RifleClips() { return {Idle(), Shoot(), Bolt(), Reload()}; }

}  // namespace hunt::content
