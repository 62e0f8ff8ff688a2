// The rifle's action on a real rig: fire rate, the bolt and semi-automatic cycles, reloading with
// finite and infinite ammunition.

#include <gtest/gtest.h>

#include "rifle_rig.h"

namespace hunt::test_rifle {
namespace {

using GunActionTest = RifleRig;

TEST_F(GunActionTest, TwoShotsATenthOfASecondApartFireOnce) {
  Gun* gun = BuildRig([](Gun& g) { g.SemiAuto = true; });
  gun->Shoot();
  Advance(0.1);
  gun->Shoot();
  EXPECT_EQ(spawned, 1);
  EXPECT_EQ(gun->Clip, 29);
  Advance(0.11);
  gun->Shoot();
  EXPECT_EQ(spawned, 2);
  EXPECT_EQ(gun->Clip, 28);
}

TEST_F(GunActionTest, BoltActionCoolsDownThenWorksTheBoltFromTheMagazine) {
  Gun* gun = BuildRig([](Gun& g) { g.Shell = kShell; });
  ShellSpawnOn(*gun);
  gun->Shoot();
  EXPECT_EQ(spawned, 1);
  EXPECT_EQ(gun->AmmoIn, 0);
  EXPECT_EQ(gun->gunState, Gun::kCoolDown);
  EXPECT_FLOAT_EQ(fps->Recoil, gun->KickPower);

  // A shot during the cool-down is refused.
  Advance(0.5);
  gun->Shoot();
  EXPECT_EQ(spawned, 1);
  EXPECT_EQ(gun->gunState, Gun::kCoolDown);

  ASSERT_TRUE(AdvanceUntil(0.4, [&] { return gun->gunState == Gun::kWorkingBolt; }));
  EXPECT_NEAR(engine::Time::timeAsDouble() - gun->cooldowntime, 0.8, 2.0 / 60);
  EXPECT_EQ(gun->Clip, 29);
  EXPECT_EQ(gun->AmmoIn, 0);
  EXPECT_EQ(shells, 0);

  ASSERT_TRUE(AdvanceUntil(2, [&] { return gun->gunState == Gun::kReady; }));
  EXPECT_EQ(gun->AmmoIn, 1);
  EXPECT_EQ(gun->Clip, 29);
  EXPECT_EQ(shells, 1);  // ejected once, part-way through the bolt
  EXPECT_TRUE(gun->boltout);
  gun->Shoot();
  EXPECT_EQ(spawned, 2);
}

TEST_F(GunActionTest, SemiAutoEmptyMagazineReloadsWithoutABoltCycle) {
  Gun* gun = BuildRig([](Gun& g) {
    g.SemiAuto = true;
    g.Clip = 1;
  });
  gun->ZoomToggle();
  gun->Shoot();
  EXPECT_EQ(gun->Clip, 0);
  EXPECT_EQ(gun->AmmoIn, 1);
  EXPECT_EQ(gun->gunState, Gun::kReloadRequested);

  Frame();
  EXPECT_EQ(gun->gunState, Gun::kReloading);
  EXPECT_FALSE(gun->Zooming);  // reloading lowers the scope
  gun->Shoot();
  EXPECT_EQ(spawned, 1);

  ASSERT_TRUE(AdvanceUntil(3, [&] { return gun->gunState == Gun::kReady; }));
  EXPECT_EQ(gun->Clip, 30);
  EXPECT_EQ(gun->AmmoIn, 1);
  EXPECT_EQ(gun->AmmoPack, 90);  // infinite ammunition leaves the reserve alone
  Frame();
  EXPECT_EQ(gun->gunState, Gun::kReady);  // the chamber is loaded: no bolt follows
  gun->Shoot();
  EXPECT_EQ(spawned, 2);
}

TEST_F(GunActionTest, FiniteReserveFillsWhatItHasThenTheRifleFallsSilent) {
  Gun* gun = BuildRig([](Gun& g) {
    g.InfinityAmmo = false;
    g.AmmoPack = 12;
  });
  gun->Reload();
  EXPECT_EQ(gun->Clip, 0);
  EXPECT_EQ(gun->AmmoIn, 0);
  ASSERT_TRUE(AdvanceUntil(3, [&] { return gun->gunState == Gun::kReady; }));
  EXPECT_EQ(gun->Clip, 12);
  EXPECT_EQ(gun->AmmoPack, 0);
  // The reload leaves the chamber empty, so the bolt follows at once.
  ASSERT_TRUE(AdvanceUntil(2, [&] { return gun->AmmoIn == 1; }));
  EXPECT_EQ(gun->Clip, 11);

  // Nothing left anywhere: the state only flips between ready and reload, and nothing fires.
  gun->Reload();
  std::vector<int> states;
  for (int i = 0; i < 4; ++i) {
    Frame();
    states.push_back(gun->gunState);
  }
  EXPECT_EQ(states, (std::vector<int>{Gun::kReady, Gun::kReloadRequested, Gun::kReady, Gun::kReloadRequested}));
  for (int i = 0; i < 30; ++i) {
    gun->Shoot();
    Frame();
  }
  EXPECT_EQ(spawned, 0);
  EXPECT_EQ(gun->Clip, 0);
  EXPECT_EQ(gun->AmmoIn, 0);
}

TEST_F(GunActionTest, ReloadIsRefusedWhileTheActionIsBusy) {
  Gun* gun = BuildRig();
  gun->Shoot();
  gun->Reload();
  EXPECT_EQ(gun->gunState, Gun::kCoolDown);
  EXPECT_EQ(gun->Clip, 30);
}

TEST_F(GunActionTest, AnInactiveRifleIgnoresShotsAndZoomSteps) {
  Gun* gun = BuildRig();
  gun->SetActive(false);
  gun->Shoot();
  gun->ZoomDelta(1);
  EXPECT_EQ(spawned, 0);
  EXPECT_EQ(gun->IndexZoom, 0);
  EXPECT_FALSE(gun->gameObject().activeSelf());
}

}  // namespace
}  // namespace hunt::test_rifle
