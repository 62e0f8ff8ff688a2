// The weapon holder on a rig with two rifles: collection, selection and the relays.

#include <gtest/gtest.h>

#include "rifle_rig.h"

namespace hunt::test_rifle {
namespace {

using WeaponHolderTest = RifleRig;

TEST_F(WeaponHolderTest, CollectsItsRiflesHandsThemTheCameraAndSelectsTheFirst) {
  Gun* second = nullptr;
  // The second rifle is added under the first one's parent, the holder object, while the build is
  // still open, so the holder finds both when it wakes.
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
  // Relays reach the selected rifle only; the other keeps its zero offset.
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

  // With two rifles the selection wraps, going from 0 to 1 and back to 0.
  holder->SwitchWeapon();
  EXPECT_EQ(holder->CurrentWeapon, 0);
  EXPECT_TRUE(first->Active);
}

TEST_F(WeaponHolderTest, WithoutASelectedRifleEveryRelayDoesNothing) {
  Gun* gun = BuildRig();
  gun->SetActive(false);
  // An index of -1 stands for no selection. SwitchWeapon has to leave it that way too, as the null
  // active weapon at the end confirms.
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

TEST_F(WeaponHolderTest, AHolderBesideTheFirstPersonControllerFindsTheCameraBelowIt) {
  engine::World::Get().BeginBuild();
  auto* hunter = engine::GameObject::Create("Hunter");
  hunter->AddComponent<weapon_kit::FPSController>();
  // The holder sits on the root here, so both the camera and the rifle, which is two levels down,
  // must be found by searching below it.
  auto* root_holder = hunter->AddComponent<weapon_kit::WeaponHolder>();
  auto* eye = engine::GameObject::Create("Camera", &hunter->transform());
  auto* lens = eye->AddComponent<engine::Camera>();
  // Unlike the 60 seen on the other rig, 55 shows that the rifle's starting view was read from
  // this very camera.
  lens->fieldOfView = 55;
  Gun* gun = AddRifle("Rifle", *eye);
  engine::World::Get().EndBuild();
  Frame();
  EXPECT_EQ(root_holder->ActiveWeapon(), gun);
  EXPECT_EQ(gun->NormalCamera.Get(), lens);
  EXPECT_FLOAT_EQ(gun->fovTemp, 55);
}

}  // namespace
}  // namespace hunt::test_rifle
