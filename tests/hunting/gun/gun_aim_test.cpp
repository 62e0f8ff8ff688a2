// Where the rifle's bullets fly, its scope steps on the real camera, its sway, and auto-fire on
// real colliders.

#include <gtest/gtest.h>

#include <cmath>

#include "rifle_rig.h"

namespace hunt::test_rifle {
namespace {

using GunAimTest = RifleRig;

// The bullets alive now.
std::vector<weapon_kit::Bullet*> Bullets() { return engine::FindObjectsOfType<weapon_kit::Bullet>(); }

// Divides by the vector's own length, so the input must not be zero. The expected direction {0,
// 0.001, 1} is slightly longer than 1 and has to be normalised before it is compared with a
// forward vector.
engine::Vector3 Unit(engine::Vector3 v) { return v * (1 / v.Magnitude()); }

TEST_F(GunAimTest, BulletsLeaveTheScreenCentreAlongTheCameraTiltedByTheOffset) {
  // No kick: the recoil would lift the camera before the second shot.
  Gun* gun = BuildRig([](Gun& g) {
    g.SemiAuto = true;
    g.KickPower = 0;
  });
  gun->Shoot();
  ASSERT_EQ(Bullets().size(), 1u);
  ExpectNear(Bullets()[0]->transform().position(), camera->transform().position());
  ExpectNear(Bullets()[0]->transform().forward(), camera->transform().forward());

  // One unit of offset tilts the shot by a thousandth of the forward length, so {0, 1} turns the
  // level direction {0, 0, 1} into {0, 0.001, 1} before normalising.
  gun->OffsetAdjust({0, 1});
  EXPECT_EQ(gun->Offset, (engine::Vector2{0, 1}));
  // Long enough to clear the semi-automatic fire-rate window; a second shot fired too early would
  // be refused and no second bullet would appear.
  Advance(0.25);
  gun->Shoot();
  // Both bullets must still be alive here, since the lookup finds living ones, and index 1 is
  // taken to be the later shot.
  ASSERT_EQ(Bullets().size(), 2u);
  // The tilt is only 0.001, so the default tolerance of 1e-4 would let a tenth of it go wrong
  // unnoticed.
  ExpectNear(Bullets()[1]->transform().forward(), Unit({0, 0.001f, 1}), 1e-6f);
}

TEST_F(GunAimTest, SpreadScattersEachBulletWithinItsThousandths) {
  Gun* gun = BuildRig([](Gun& g) {
    g.SemiAuto = true;
    g.BulletNum = 8;
    g.Spread = 20;
  });
  gun->Shoot();
  auto bullets = Bullets();
  ASSERT_EQ(bullets.size(), 8u);
  bool scattered = false;
  for (auto* bullet : bullets) {
    engine::Vector3 f = bullet->transform().forward();
    // At most 0.020 sideways or up against at least 0.980 forward.
    EXPECT_LE(std::abs(f.x / f.z), 0.02f / 0.98f + 1e-5f);
    // Dividing by z removes the effect of normalising, leaving the plain sideways ratio: 0.02 /
    // 0.98 is about 0.0204.
    EXPECT_LE(std::abs(f.y / f.z), 0.02f / 0.98f + 1e-5f);
    // A rifle that ignored Spread would pass both bounds with eight parallel bullets, so at least
    // one has to leave the centre line.
    scattered = scattered || std::abs(f.x) > 1e-5f;
  }
  EXPECT_TRUE(scattered);
  EXPECT_EQ(gun->Clip, 29);  // one cartridge for the whole shot
}

struct ZoomStep {
  const char* operation;
  int index;
  bool zooming;
};

TEST_F(GunAimTest, ScopeStepsCycleAndTheCameraApproachesEachStepsFieldOfView) {
  Gun* gun = BuildRig();
  EXPECT_FLOAT_EQ(gun->fovTemp, 60);
  // With three steps in the list, the index runs from 0 to 2. Toggling wraps from 2 back to 0 and
  // only then drops the zoom flag. A delta moves one step whatever its size, so 5 takes 0 to 1,
  // stops at 2, and 0 counts as a step out. Deltas leave the flag alone, while Zoom flips the flag
  // and keeps the index.
  const ZoomStep steps[] = {{"toggle", 1, true},   {"toggle", 2, true},   {"toggle", 0, false}, {"delta+5", 1, false},
                            {"delta+5", 2, false}, {"delta+5", 2, false}, {"delta0", 1, false}, {"zoom", 1, true}};
  for (const auto& step : steps) {
    std::string op = step.operation;
    if (op == "toggle") gun->ZoomToggle();
    if (op == "delta+5") gun->ZoomDelta(5);
    if (op == "delta0") gun->ZoomDelta(0);
    if (op == "zoom") gun->Zoom();
    EXPECT_EQ(gun->IndexZoom, step.index) << op;
    EXPECT_EQ(gun->Zooming, step.zooming) << op;
  }
  // A tenth of the way per frame: one frame in, then settled.
  Frame();
  // Index 1 selects 20 from {40, 20, 10}, so the first frame goes from 60 to 56.
  EXPECT_NEAR(camera->fieldOfView, 60 + (20 - 60) / 10.0f, 1e-4f);
  // The gap of 40 shrinks by a tenth each frame and falls below 0.01 after about 79 frames.
  Advance(2);
  EXPECT_NEAR(camera->fieldOfView, 20, 0.01f);
  // Sensitivity follows the step's field of view: 0.16 / 10 * 20 gives 0.32.
  EXPECT_NEAR(gun->MouseSensitiveZoom, 1 * 0.16f / 10 * 20, 1e-6f);
  EXPECT_FLOAT_EQ(fps->sensitivityXMult, gun->MouseSensitiveZoom);
  EXPECT_TRUE(fps->Noise);

  // A second Zoom call lowers the scope, which must restore both the view and the normal look
  // sensitivity.
  gun->Zoom();
  Advance(2);
  EXPECT_NEAR(camera->fieldOfView, 60, 0.01f);
  EXPECT_FLOAT_EQ(fps->sensitivityYMult, 1);
  EXPECT_FALSE(fps->Noise);
}

TEST_F(GunAimTest, WithoutScopeStepsZoomLeavesTheFieldOfViewAlone) {
  // AddRifle has already filled the list, so it is emptied in the configure step, before the rifle
  // wakes.
  Gun* gun = BuildRig([](Gun& g) { g.ZoomFOVLists.clear(); });
  gun->Zoom();
  gun->ZoomDelta(1);
  Advance(0.5);
  EXPECT_EQ(gun->IndexZoom, 0);
  EXPECT_FLOAT_EQ(camera->fieldOfView, 60);
}

TEST_F(GunAimTest, TheScopeOverlayAndGunViewFollowTheZoom) {
  auto crosshair = std::make_shared<engine::Texture2D>();
  engine::GameObject* scope = nullptr;
  engine::GameObject* gun_view = nullptr;
  // The objects are created inside the build and captured by reference, so the rifle has its
  // overlay when it wakes and the test can still inspect both afterwards.
  Gun* gun = BuildRig([&](Gun& g) {
    scope = engine::GameObject::Create("ScopeImage");
    gun_view = engine::GameObject::Create("GunCamera");
    g.ScopeImage = scope;
    g.CrosshairImg = crosshair;
    g.CrosshairZoom = crosshair;
  });
  fps->GunViewCamera = gun_view;
  Frame();
  EXPECT_FALSE(scope->activeSelf());
  EXPECT_TRUE(gun_view->activeSelf());
  gun->ZoomToggle();
  Frame();
  EXPECT_TRUE(scope->activeSelf());
  EXPECT_FALSE(gun_view->activeSelf());
  // Two more toggles take the index from 1 to 2 and then to 0; only the return to 0 ends the zoom
  // and brings the gun view back.
  gun->ZoomToggle();
  gun->ZoomToggle();
  Frame();
  EXPECT_FALSE(scope->activeSelf());
  EXPECT_TRUE(gun_view->activeSelf());
}

TEST_F(GunAimTest, AtRestTheRifleRisesToItsPoseAndTiltsWithSidewaysMovement) {
  Gun* gun = BuildRig();
  // Created one unit below the rest pose, it rises back through the sway smoothing.
  Advance(4);
  engine::Vector3 rest = gun->positionTemp;
  // The resting rifle sits 0.05 * 0.3 = 0.015 above its stored pose, hence the small upward term.
  ExpectNear(gun->transform().localPosition, rest + engine::Vector3{0, 0.05f * 0.3f, 0}, 1e-3f);

  fps->Move({1, 0, 0});
  Advance(4);
  EXPECT_NEAR(gun->transform().localRotation.EulerAngles().z, 7, 0.1f);
}

TEST_F(GunAimTest, AtTimeScaleAQuarterGunSoundsPlayAtHalfPitch) {
  Gun* gun = BuildRig();
  // A plain copy of the time scale would give a pitch of 0.25, so 0.5 shows the two are related
  // but not equal.
  engine::Time::SetTimeScale(0.25f);
  Frame();
  EXPECT_FLOAT_EQ(gun->audiosource->pitch(), 0.5f);
  engine::Time::SetTimeScale(1);
  Frame();
  EXPECT_FLOAT_EQ(gun->audiosource->pitch(), 1);
}

class GunAutoFireTest : public RifleRig {
 protected:
  void SetUp() override {
    RifleRig::SetUp();
    // The base SetUp installs a new save with auto-fire off, so this has to come after it or the
    // setting would be lost.
    SaveData::Instance()->AutoFire = true;
  }
  // Shot times over `seconds` with the centre resting on whatever is ahead.
  std::vector<double> ShotTimes(double seconds) {
    std::vector<double> times;
    int seen = spawned;
    // The predicate returns false every time, so the run lasts the full duration. A shot is
    // noticed by the bullet count changing between frames, which means several bullets in one
    // frame give one entry.
    AdvanceUntil(seconds, [&] {
      if (spawned != seen) times.push_back(engine::Time::timeAsDouble());
      seen = spawned;
      return false;
    });
    return times;
  }
};

TEST_F(GunAutoFireTest, FiresAtAPracticeTargetOncePerBoltCycle) {
  Gun* gun = BuildRig();
  // A standing target: a hit does not knock it out of the line of fire.
  AddTarget("Targets", 100000, {0, 1.6f, 20}, Body::Static);
  auto times = ShotTimes(4);
  ASSERT_GE(times.size(), 2u);
  // Each shot waits out the 0.8 s cool-down and the bolt (0.9 of a 1 s clip).
  for (size_t i = 1; i < times.size(); ++i) EXPECT_GE(times[i] - times[i - 1], 0.8 + 0.9 - 1e-6);
  // Each shot costs one cartridge, but the magazine gives it up only when the bolt starts. Three
  // shots with the last still cooling down leave 30 - 3 + 1 = 28. The clip drops before the
  // chamber fills, so the run must not end while the bolt is moving.
  EXPECT_EQ(gun->Clip, 30 - static_cast<int>(times.size()) + (gun->AmmoIn == 0 ? 1 : 0));
}

TEST_F(GunAutoFireTest, SemiAutoFiresAtALiveBirdEveryFifthOfASecondAtMost) {
  BuildRig([](Gun& g) { g.SemiAuto = true; });
  // The large hit-point total keeps the bird alive under repeated hits of 100, so the run measures
  // the fire rate alone.
  DamageManager* bird = AddTarget("Bird", 100000);
  bird->gameObject().GetComponent<engine::Rigidbody>()->SetUseGravity(false);
  auto times = ShotTimes(1.05);
  // Shots 0.2 s apart fit at most six times into 1.05 s; asking for four leaves room for rounding
  // to whole frames.
  ASSERT_GE(times.size(), 4u);
  for (size_t i = 1; i < times.size(); ++i) EXPECT_GT(times[i] - times[i - 1], 0.2 - 1e-6);
}

TEST_F(GunAutoFireTest, HoldsFireOnADeadBirdOnOtherObjectsAndWhenSwitchedOff) {
  BuildRig([](Gun& g) { g.SemiAuto = true; });
  DamageManager* bird = AddTarget("Bird");
  bird->isDead = true;
  EXPECT_TRUE(ShotTimes(0.5).empty());

  bird->isDead = false;
  bird->gameObject().tag = "Untagged";
  EXPECT_TRUE(ShotTimes(0.5).empty());

  bird->gameObject().tag = "Bird";
  SaveData::Instance()->AutoFire = false;
  EXPECT_TRUE(ShotTimes(0.5).empty());
  // The same bird draws fire once every condition is met again, which proves that the earlier
  // silence came from the conditions and not from a bad line of fire.
  SaveData::Instance()->AutoFire = true;
  EXPECT_FALSE(ShotTimes(0.5).empty());
}

}  // namespace
}  // namespace hunt::test_rifle
