// The first-person rifle as the player sees it: its parts in the view-model pass, its clips posing
// the model (not the swaying rifle object), the flash and the thrown shells, and the scope hiding
// it.

#include <algorithm>
#include <string>
#include <vector>

#include "content/procedural/meshes/rifle_meshes.h"
#include "content/scenes/game_play/fixture.h"
#include "content/scenes/game_play/rifle_effects.h"
#include "content/scenes/world/hunt_layers.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "hunting/gun/gun.h"
#include "services/save/save_data.h"

namespace hunt {
namespace {

using engine::MeshRenderer;

class RifleViewTest : public GamePlayFixture {
 protected:
  // The practice range with the brief closed and the rifle risen to its rest place; the test
  // fires, not the auto-fire.
  void SetUp() override {
    GamePlayFixture::SetUp();
    ASSERT_NE(Open(1), nullptr);
    // Switched off before the brief closes, so that the rounds spent in these tests are the ones
    // Fire() asked for.
    SaveData::Instance()->AutoFire = false;
    ASSERT_EQ(Press("Canvas/LevelBrief/HideLevelBrief"), engine::ClickResult::Ok);
    RunFor(1);
    gun = engine::FindObjectOfType<Gun>();
    ASSERT_NE(gun, nullptr);
    ASSERT_EQ(gun->gunState, Gun::kReady);
    model = gun->transform().Find("Model");
    ASSERT_NE(model, nullptr);
    bolt = model->Find("Bolt");
    ASSERT_NE(bolt, nullptr);
  }

  // Fires and runs the shot's frame.
  void Fire() {
    // A failed ASSERT here leaves only Fire(), not the test that called it. Shoot() must take one
    // round from AmmoIn within the call itself, before the frame runs, which shows that the shot
    // was not refused.
    ASSERT_EQ(gun->gunState, Gun::kReady);
    int chambered = gun->AmmoIn;
    gun->Shoot();
    ASSERT_EQ(gun->AmmoIn, chambered - 1) << "the rifle did not fire";
    Frame();
  }

  // Inactive objects are included, so parts hidden at the moment are returned too; the scope test
  // then counts those that are active and enabled.
  std::vector<MeshRenderer*> RifleRenderers() const {
    return gun->gameObject().GetComponentsInChildren<MeshRenderer>(true);
  }
  static std::vector<engine::GameObject*> RootsNamed(const std::string& name) {
    std::vector<engine::GameObject*> found;
    for (auto& root : engine::World::Get().roots()) {
      if (root && root->IsAlive() && root->name == name) found.push_back(root.get());
    }
    return found;
  }

  Gun* gun = nullptr;
  engine::Transform* model = nullptr;
  engine::Transform* bolt = nullptr;
};

TEST_F(RifleViewTest, EveryPartIsASoundMeshDrawnInTheViewModelPassWithoutShadow) {
  auto renderers = RifleRenderers();
  ASSERT_GE(renderers.size(), 5u);
  std::vector<std::string> parts;
  for (auto* renderer : renderers) {
    SCOPED_TRACE(renderer->gameObject().Path());
    ASSERT_NE(renderer->mesh, nullptr);
    EXPECT_GT(renderer->mesh->indices.size(), 0u);
    EXPECT_EQ(renderer->mesh->BadTriangles(), 0);
    EXPECT_EQ(renderer->pass, MeshRenderer::Pass::ViewModel);
    EXPECT_FALSE(renderer->castShadows);
    parts.push_back(renderer->gameObject().name);
  }
  for (const char* part : {"Stock", "Receiver", "Scope", "Bolt", "Magazine"}) {
    EXPECT_NE(std::find(parts.begin(), parts.end(), part), parts.end()) << part;
  }
  for (const auto& mesh : {content::MuzzleFlashMesh(), content::ShellMesh()}) {
    EXPECT_EQ(mesh->BadTriangles(), 0) << mesh->name;
  }
  // Lower right of the view, muzzle ahead: clear of the crosshair at the screen centre.
  engine::Vector3 muzzle = gun->NormalCamera->transform().rotation().Inverse() *
                           (gun->MuzzlePoint->position() - gun->NormalCamera->transform().position());
  // The offset was turned by the inverse of the camera's rotation, so its axes are the view's: x
  // to the right, y up and z ahead, whichever way the hunter faces.
  EXPECT_GT(muzzle.x, 0.1f);
  EXPECT_LT(muzzle.y, -0.1f);
  EXPECT_GT(muzzle.z, 0.8f);
}

TEST_F(RifleViewTest, TheShootClipKicksTheModelBackAndUpThenSettles) {
  // The model rests at the rifle's origin (the idle bob moves it by millimetres).
  EXPECT_LT(model->localPosition.Magnitude(), 0.005f);
  const engine::Vector3 rest{};
  Fire();
  float back = 0, up = 0;
  // Keeps the peaks, as the kick is over within moments. Backward is -z: a model at z = -0.05
  // gives back = 0.05, above the 0.04 asked for.
  for (int i = 0; i < 8; ++i) {
    back = std::max(back, rest.z - model->localPosition.z);
    up = std::max(up, model->localPosition.y - rest.y);
    Frame();
  }
  EXPECT_GT(back, 0.04f);
  EXPECT_GT(up, 0.006f);
  RunFor(0.3);
  EXPECT_NEAR(model->localPosition.z, rest.z, 1e-3f);
  EXPECT_NEAR(model->localPosition.y, rest.y, 1e-3f);
}

TEST_F(RifleViewTest, TheBoltHandleTravelsWhileTheBoltIsWorked) {
  engine::Vector3 rest = bolt->localPosition;
  Fire();
  float travel = 0;
  bool worked = false;
  // The bolt must be seen at work before a ready state ends the loop, as the gun could still be
  // ready from before. The cap of 180 frames keeps a gun that never gets there from hanging the
  // test. The largest distance is kept because the bolt comes back to where it started.
  for (int i = 0; i < 180 && !(worked && gun->gunState == Gun::kReady); ++i) {
    Frame();
    if (gun->gunState != Gun::kWorkingBolt) continue;
    worked = true;
    travel = std::max(travel, engine::Vector3::Distance(bolt->localPosition, rest));
  }
  ASSERT_TRUE(worked);
  EXPECT_EQ(gun->AmmoIn, 1);
  EXPECT_GT(travel, 0.05f);
  RunFor(0.2);
  EXPECT_NEAR(engine::Vector3::Distance(bolt->localPosition, rest), 0, 1e-3f);
}

TEST_F(RifleViewTest, TheFlashShowsAtTheMuzzleForAFewFramesOnly) {
  Fire();
  ASSERT_EQ(gun->MuzzlePoint->childCount(), 1);
  auto& flash = gun->MuzzlePoint->GetChild(0)->gameObject();
  EXPECT_NE(flash.GetComponent<content::MuzzleFlash>(), nullptr);
  auto* look = flash.GetComponent<MeshRenderer>();
  ASSERT_NE(look, nullptr);
  EXPECT_EQ(look->blend, MeshRenderer::Blend::Additive);
  EXPECT_EQ(look->shading, MeshRenderer::Shading::Unlit);
  EXPECT_EQ(look->pass, MeshRenderer::Pass::ViewModel);
  RunFor(0.1);
  // The flash object has to be gone, not just hidden, so that flashes do not pile up under the
  // muzzle point from shot to shot.
  EXPECT_EQ(gun->MuzzlePoint->childCount(), 0);
}

TEST_F(RifleViewTest, EachShotThrowsOneShellRightAndUpThatNeitherHunterNorRayMeets) {
  const engine::Transform& eye = gun->NormalCamera->transform();
  // The counts asked for are 1 and then 2, so the first shell must still exist when the second
  // flies, and a shot that threw two would fail.
  for (int shot = 1; shot <= 2; ++shot) {
    SCOPED_TRACE(shot);
    Fire();
    // The shell flies once the bolt is back.
    for (int i = 0; i < 180 && RootsNamed("Shell").size() < static_cast<size_t>(shot); ++i) Frame();
    auto shells = RootsNamed("Shell");
    ASSERT_EQ(shells.size(), static_cast<size_t>(shot));
    // The last match is taken as the newest shell, which relies on new roots being added at the
    // end of the world's list.
    engine::GameObject* shell = shells.back();
    EXPECT_EQ(shell->layer, content::kShellLayer);
    EXPECT_TRUE(engine::Physics::GetIgnoreLayerCollision(content::kHunterLayer, shell->layer));
    // No shared bit means that a raycast with the default layers passes through the shell instead
    // of stopping at it.
    EXPECT_EQ(engine::layers::kDefaultRaycastLayers & engine::layers::Mask(shell->layer), 0u);
    auto* renderer = shell->GetComponent<MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->pass, MeshRenderer::Pass::World);
    Frame();
    Frame();
    // The velocity is turned into the view's axes too, so right and up are the hunter's and not
    // the world's.
    engine::Vector3 thrown = eye.rotation().Inverse() * shell->GetComponent<engine::Rigidbody>()->velocity();
    EXPECT_GT(thrown.x, 0.5f);
    EXPECT_GT(thrown.y, 0.5f);
    while (gun->gunState != Gun::kReady) Frame();
    RunFor(0.3);
  }
  RunFor(6);
  EXPECT_TRUE(RootsNamed("Shell").empty());
}

TEST_F(RifleViewTest, TheScopeHidesEveryRifleRendererUntilItComesDown) {
  auto shown = [&] {
    int count = 0;
    for (auto* renderer : RifleRenderers()) count += renderer->isActiveAndEnabled();
    return count;
  };
  // Measured rather than fixed, because a part may be hidden even without the scope; lowering it
  // must bring back the same number.
  int all = shown();
  ASSERT_GT(all, 0);
  ASSERT_TRUE(gun->HideGunWhileZooming);
  // Zoom() toggles: this call raises the scope and the next one lowers it.
  gun->Zoom();
  Frame();
  EXPECT_EQ(shown(), 0);
  gun->Zoom();
  Frame();
  EXPECT_EQ(shown(), all);
}

}  // namespace
}  // namespace hunt
