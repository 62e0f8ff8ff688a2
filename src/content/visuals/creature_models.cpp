#include "content/visuals/creature_models.h"

#include <algorithm>
#include <string>
#include <utility>

#include "content/procedural/meshes/creature_meshes.h"
#include "content/visuals/bird_pose.h"
#include "content/visuals/gait.h"
#include "engine/animation/animation.h"
#include "engine/animation/animator.h"
#include "engine/render/mesh_renderer.h"
#include "packages/bird_flock/flock.h"

namespace hunt::content {
namespace {

constexpr float kBeatSeconds = 0.35f;
constexpr float kLyingHalfHeight = 0.16f;  // a bird on its side, from its middle to the ground

// A visual part: a child on its parent's layer, drawing `mesh`.
engine::GameObject& Part(const char* name, engine::Transform& parent, const SharedMesh& mesh,
                         engine::Vector3 at = engine::Vector3::zero()) {
  auto* part = engine::GameObject::Create(name, &parent);
  part->layer = parent.gameObject().layer;
  part->transform().localPosition = at;
  part->AddComponent<engine::MeshRenderer>()->mesh = mesh;
  return *part;
}

}  // namespace

engine::AnimationClip BirdFlyClip() {
  engine::AnimationClip fly;
  fly.name = "Fly";
  fly.length = kBeatSeconds;
  fly.wrapMode = engine::WrapMode::Loop;
  // Degrees the wing tips stand above level through one beat: a quick down stroke, a slower rise.
  constexpr float kBeat[][2] = {{0, 40}, {0.08f, 5}, {0.15f, -30}, {0.25f, 5}, {kBeatSeconds, 40}};
  for (auto [path, side] : {std::pair{"Model/WingL", 1.0f}, std::pair{"Model/WingR", -1.0f}}) {
    auto& rotation = fly.Curves(path).rotation;
    // The left wing reaches along -x, so raising its tip turns it the other way about z.
    for (auto [time, up] : kBeat) rotation.push_back({time, engine::Quaternion::Euler(0, 0, -side * up)});
  }
  return fly;
}

void AttachBirdModel(engine::GameObject& bird, engine::GameObject& body, std::string_view kind, float bodyRadius) {
  const BirdMeshes& meshes = BirdMeshesFor(kind);
  engine::GameObject& model = Part("Model", body.transform(), meshes.body);
  model.transform().localScale = engine::Vector3::one() * meshes.scale;
  // Shoulders on the back, a little ahead of the middle.
  engine::GameObject& left = Part("WingL", model.transform(), meshes.wingLeft, {-0.1f, 0.08f, 0.04f});
  engine::GameObject& right = Part("WingR", model.transform(), meshes.wingRight, {0.1f, 0.08f, 0.04f});
  auto* pose = model.AddComponent<BirdPose>();
  pose->flight = bird.GetComponent<bird_flock::FlockFlight>();
  pose->wings = body.GetComponent<engine::Animation>();
  pose->wingLeft = &left.transform();
  pose->wingRight = &right.transform();
  pose->restingDrop = std::max(0.0f, bodyRadius - kLyingHalfHeight * meshes.scale);
}

void AttachDeerModel(engine::GameObject& deer) {
  using namespace deer_layout;
  const DeerMeshes& meshes = DeerMeshSet();
  engine::GameObject& model = Part("Model", deer.transform(), meshes.trunk);
  engine::GameObject& neck = Part("Neck", model.transform(), meshes.neck, kNeckBase);
  auto* gait = model.AddComponent<Gait>();
  // A trot: each front leg steps with the hind leg across from it.
  struct Leg {
    const char* name;
    float side, along, phase;
  };
  for (const Leg& leg : {Leg{"LegFL", -1, kFrontHip, 0}, Leg{"LegFR", 1, kFrontHip, 0.5f},
                         Leg{"LegBL", -1, kBackHip, 0.5f}, Leg{"LegBR", 1, kBackHip, 0}}) {
    engine::GameObject& part =
        Part(leg.name, model.transform(), meshes.leg, {leg.side * kHipSide, kHipHeight, leg.along});
    gait->limbs.push_back({&part.transform(), leg.phase, 1});
  }
  gait->head = &neck.transform();
  gait->animator = deer.GetComponent<engine::Animator>();
  // Rolled onto its left side about its forward axis, the trunk's middle comes down to its
  // half-width above the ground.
  gait->lyingRoll = 90;
  gait->lyingPosition = {kTrunkHeight, kTrunkHalfWidth, 0};
}

void AttachFigureModel(engine::GameObject& man) {
  using namespace figure_layout;
  const FigureMeshes& meshes = FigureMeshSet();
  engine::GameObject& figure = Part("Figure", man.transform(), meshes.torso);
  auto* gait = figure.AddComponent<Gait>();
  gait->paces = {
      .walkSpeed = 1.4f, .runSpeed = 4, .walkSwing = 25, .runSwing = 45, .walkStride = 1.4f, .runStride = 2.2f};
  struct Limb {
    const char* name;
    float side, height;
    const SharedMesh* mesh;
    float phase, reach;
  };
  // Each arm swings with the leg across from it.
  for (const Limb& limb : {Limb{"LegL", -kHipSide, kHipHeight, &meshes.leg, 0, 1},
                           Limb{"LegR", kHipSide, kHipHeight, &meshes.leg, 0.5f, 1},
                           Limb{"ArmL", -kShoulderSide, kShoulderHeight, &meshes.arm, 0.5f, 0.8f},
                           Limb{"ArmR", kShoulderSide, kShoulderHeight, &meshes.arm, 0, 0.8f}}) {
    engine::GameObject& part = Part(limb.name, figure.transform(), *limb.mesh, {limb.side, limb.height, 0});
    gait->limbs.push_back({&part.transform(), limb.phase, limb.reach});
  }
}

}  // namespace hunt::content
