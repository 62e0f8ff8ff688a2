/*
 * Builds the birds', deer's and human figure's parts from balls, boxes and cylinders, and keeps
 * each set in a function-local static. The first call builds a set; later calls return a reference
 * to the same one, which stays valid for the rest of the run. Parts that swing are modelled around
 * their pivot, while trunk and torso stand at their real height above the ground, so the layout
 * constants must fit the shapes drawn here.
 */
#include "content/procedural/meshes/creature_meshes.h"

#include <array>
#include <string>

#include <fmt/format.h>

#include "content/procedural/meshes/mesh_builder.h"
#include "content/procedural/world_palette.h"

namespace hunt::content {
namespace {

using engine::Color;
using engine::Quaternion;
using engine::Vector3;
namespace palette = world_palette;

// A bird kind's colours and size.
struct BirdKindLook {
  std::string_view kind;
  Color body;
  Color wing;
  float scale;
};

// The plain game bird first; the others are the hunt's task tags.
const std::array<BirdKindLook, 6>& BirdKinds() {
  // The order matters: BirdMeshesFor builds its sets by the same index and falls back to entry 0,
  // so the plain bird must stay first. A new kind also needs both array sizes raised, here and
  // there.
  static const std::array<BirdKindLook, 6> kinds{{
      {"", palette::kBirdBody, palette::kBirdWing, 1.0f},
      {"Crows", Shade(palette::kBirdWing, 0.45f), Shade(palette::kBirdWing, 0.35f), 1.0f},
      {"Pigeons", Shade(palette::kRock, 0.9f), Mix(palette::kRock, palette::kBirdWing, 0.35f), 0.85f},
      {"Seagulls", palette::kTargetWhite, Mix(palette::kRock, palette::kTargetWhite, 0.4f), 1.15f},
      {"Sparrows", Mix(palette::kBirdBody, palette::kDeerCoat, 0.5f), palette::kBirdWing, 0.7f},
      {"Vultures", palette::kBirdWing, Shade(palette::kBirdWing, 0.7f), 1.6f},
  }};
  return kinds;
}

// The kind's scale is not applied to the mesh. It travels beside it in BirdMeshes, for whoever
// places the bird to use.
SharedMesh BirdBody(const BirdKindLook& look) {
  MeshBuilder mesh(fmt::format("Bird{}Body", look.kind));
  mesh.AddBall({0, 0, 0}, 0.22f, 1, look.body, 0.08f, 3, {0.8f, 0.75f, 1.5f});
  mesh.AddBall({0, 0.08f, 0.33f}, 0.11f, 1, Shade(look.body, 0.9f), 0.05f, 5);
  // The beak points along the flight.
  mesh.AddCylinder({0, 0.07f, 0.41f}, 0.12f, 0.035f, 0, 5, palette::kBirdBeak, Quaternion::Euler(90, 0, 0));
  mesh.AddBox({0, 0.03f, -0.4f}, {0.18f, 0.03f, 0.2f}, look.wing, Quaternion::Euler(-10, 0, 0));
  return mesh.Finish();
}

// side -1: the left wing (out along -x), +1: the right one.
SharedMesh BirdWing(const BirdKindLook& look, float side) {
  MeshBuilder mesh(fmt::format("Bird{}Wing{}", look.kind, side < 0 ? "L" : "R"));
  // The inner box runs from the shoulder at 0 out to 0.34 and the outer one from 0.33 to 0.59, so
  // they overlap by 0.01 and no gap opens between them.
  mesh.AddBox({side * 0.17f, 0, 0}, {0.34f, 0.035f, 0.26f}, look.wing);
  mesh.AddBox({side * 0.46f, 0, -0.03f}, {0.26f, 0.03f, 0.17f}, Shade(look.wing, 0.85f));
  return mesh.Finish();
}

}  // namespace

const BirdMeshes& BirdMeshesFor(std::string_view kind) {
  static const auto sets = [] {
    std::array<BirdMeshes, 6> made;
    for (size_t i = 0; i < made.size(); ++i) {
      const BirdKindLook& look = BirdKinds()[i];
      made[i] = {BirdBody(look), BirdWing(look, -1), BirdWing(look, 1), look.scale};
    }
    return made;
  }();
  // Starts after the plain bird, so an empty or unknown kind ends at the fallback below.
  for (size_t i = 1; i < sets.size(); ++i) {
    if (BirdKinds()[i].kind == kind) return sets[i];
  }
  return sets[0];
}

// The layout names are brought in inside the function, because the deer's and the figure's both
// have a kHipHeight, with different values.
const DeerMeshes& DeerMeshSet() {
  using namespace deer_layout;
  static const DeerMeshes set = [] {
    DeerMeshes made;
    MeshBuilder trunk("DeerTrunk");
    // The radius times the x stretch, 0.4 * 0.85, is the 0.34 of kTrunkHalfWidth; change them
    // together, or a deer lying on its side will sink or float.
    trunk.AddBall({0, kTrunkHeight, 0}, 0.4f, 1, palette::kDeerCoat, 0.06f, 11, {0.85f, 0.8f, 1.7f});
    // The pale belly shows below the coat.
    trunk.AddBall({0, kTrunkHeight - 0.12f, 0.02f}, 0.36f, 1, palette::kDeerBelly, 0.04f, 12, {0.8f, 0.7f, 1.5f});
    // Turned by -130 degrees about x, the tail's axis points backwards and down.
    trunk.AddCylinder({0, kTrunkHeight + 0.12f, -0.66f}, 0.22f, 0.07f, 0, 5, palette::kDeerBelly,
                      Quaternion::Euler(-130, 0, 0));
    made.trunk = trunk.Finish();

    MeshBuilder neck("DeerNeck");
    const Quaternion lean = Quaternion::Euler(32, 0, 0);
    neck.AddCylinder({0, -0.05f, 0}, 0.55f, 0.15f, 0.1f, 6, palette::kDeerCoat, lean);
    // The neck's tip, found by leaning its length of 0.55 as the cylinder is leaned, plus a small
    // shift up and forward. It comes to about (0, 0.49, 0.35) from the neck's base, and head,
    // muzzle and ears are placed from it, so they follow a change of the lean.
    Vector3 head = lean * Vector3{0, 0.55f, 0} + Vector3{0, 0.02f, 0.06f};
    neck.AddBall(head, 0.14f, 1, palette::kDeerCoat, 0.05f, 13, {0.8f, 0.85f, 1.35f});
    neck.AddBall(head + Vector3{0, -0.04f, 0.17f}, 0.08f, 0, Shade(palette::kDeerBelly, 0.8f), 0, 1,
                 {0.9f, 0.8f, 1.2f});
    for (float side : {-1.0f, 1.0f}) {
      // The roll takes the sign of the side, so each ear tilts outwards.
      neck.AddCylinder(head + Vector3{side * 0.08f, 0.08f, -0.06f}, 0.16f, 0.045f, 0, 4,
                       Shade(palette::kDeerCoat, 0.85f), Quaternion::Euler(-20, 0, -side * 40));
    }
    made.neck = neck.Finish();

    MeshBuilder leg("DeerLeg");
    // Reaches from 0.04 above the hip, hidden in the trunk, down to -0.79, just inside the hoof,
    // whose underside is at -0.85 on the ground.
    leg.AddCylinder({0, -kHipHeight + 0.06f, 0}, kHipHeight - 0.02f, 0.04f, 0.09f, 5, palette::kDeerCoat);
    leg.AddBox({0, -kHipHeight + 0.035f, 0.01f}, {0.09f, 0.07f, 0.11f}, Shade(palette::kBark, 0.6f));
    made.leg = leg.Finish();
    return made;
  }();
  return set;
}

const FigureMeshes& FigureMeshSet() {
  using namespace figure_layout;
  static const FigureMeshes set = [] {
    const Color coat = palette::kEnemyCoat;
    const Color trousers = Shade(coat, 0.7f);
    const Color skin = Mix(palette::kDeerBelly, palette::kDeerCoat, 0.35f);
    FigureMeshes made;
    MeshBuilder torso("FigureTorso");
    // With hips at 0.9 and shoulders at 1.45, the box spans 0.86 to 1.53 and so overlaps both the
    // hips below and the neck above.
    torso.AddBox({0, (kHipHeight + kShoulderHeight) / 2 + 0.02f, 0},
                 {0.44f, kShoulderHeight - kHipHeight + 0.12f, 0.24f}, coat);
    torso.AddBox({0, kHipHeight, 0}, {0.36f, 0.14f, 0.22f}, trousers);
    torso.AddCylinder({0, kShoulderHeight + 0.06f, 0}, 0.08f, 0.06f, 0.06f, 6, skin);
    torso.AddBall({0, kShoulderHeight + 0.25f, 0.01f}, 0.13f, 1, skin, 0.05f, 21, {0.9f, 1.1f, 1});
    torso.AddCylinder({0, kShoulderHeight + 0.3f, 0}, 0.12f, 0.16f, 0.09f, 7, Shade(coat, 0.8f));
    made.torso = torso.Finish();

    MeshBuilder arm("FigureArm");
    // The sleeve hangs from the shoulder pivot at 0 to -0.6, where the hand begins.
    arm.AddBox({0, -0.3f, 0}, {0.11f, 0.6f, 0.12f}, coat);
    arm.AddBox({0, -0.66f, 0}, {0.08f, 0.12f, 0.09f}, skin);
    made.arm = arm.Finish();

    MeshBuilder leg("FigureLeg");
    // The trouser leg ends at -0.82, inside the shoe, which spans -0.8 to -0.9 and so rests on the
    // ground when the pivot is at hip height.
    leg.AddBox({0, -kHipHeight / 2 + 0.04f, 0}, {0.15f, kHipHeight - 0.08f, 0.16f}, trousers);
    leg.AddBox({0, -kHipHeight + 0.05f, 0.04f}, {0.14f, 0.1f, 0.26f}, Shade(palette::kBark, 0.5f));
    made.leg = leg.Finish();
    return made;
  }();
  return set;
}

}  // namespace hunt::content
