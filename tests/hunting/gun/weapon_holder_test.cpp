// The weapon holder on a rig with two rifles: collection, selection and the relays.

#include <gtest/gtest.h>

#include "rifle_rig.h"

namespace hunt::test_rifle {
namespace {

using WeaponHolderTest = RifleRig;

TEST_F(WeaponHolderTest, CollectsItsRiflesHandsThemTheCameraAndSelectsTheFirst) {
  Gun* second = nullptr;
  Gun* first = BuildRig([&](Gun& g) { second = AddRifle("Carbine", g.transform().parent()->gameObject()); });
  ASSERT_EQ(holder->WeaponLists.size(), 2u);
  EXPECT_EQ(holder->CurrentWeapon, 0);
  EXPECT_TRUE(first->Active);
  EXPECT_FALSE(second->Active);
  EXPECT_FALSE(second->gameObject().activeSelf());
  EXPECT_EQ(second->NormalCamera.Get(), camera);
  EXPECT_FLOAT_EQ(second->fovTemp, 60);

  holder->ZoomToggle();
  holder->OffsetAdjust({1, 0});
  EXPECT_TRUE(first->Zooming);
  EXPECT_EQ(first->Offset, (engine::Vector2{1, 0}));
  EXPECT_EQ(second->Offset, (engine::Vector2{}));

  holder->SwitchWeapon();
  EXPECT_EQ(holder->CurrentWeapon, 1);
  EXPECT_FALSE(first->Active);
  EXPECT_FALSE(first->Zooming);  // deselecting lowers the scope
  EXPECT_TRUE(second->gameObject().activeSelf());
  holder->ZoomAdjust(1);
  EXPECT_EQ(second->IndexZoom, 1);
  holder->Shoot();
  EXPECT_EQ(spawned, 1);
  EXPECT_EQ(second->AmmoIn, 0);

  holder->SwitchWeapon();
  EXPECT_EQ(holder->CurrentWeapon, 0);
  EXPECT_TRUE(first->Active);
}

TEST_F(WeaponHolderTest, WithoutASelectedRifleEveryRelayDoesNothing) {
  Gun* gun = BuildRig();
  gun->SetActive(false);
  holder->CurrentWeapon = -1;
  holder->Shoot();
  holder->Zoom();
  holder->Reload();
  holder->SwitchWeapon();
  EXPECT_EQ(spawned, 0);
  EXPECT_FALSE(gun->Zooming);
  EXPECT_EQ(gun->gunState, Gun::kReady);
  EXPECT_EQ(holder->ActiveWeapon(), nullptr);
}

}  // namespace
}  // namespace hunt::test_rifle
