// The weapon kit's first-person controller on a hunter with a real character motor: movement
// handed to the motor, look, recoil, breath and aim noise, and the rifle's sway while walking.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/character_controller.h"
#include "hunting/character_motor/ask_character_motor.h"
#include "hunting/gun/hunter_motor_link.h"
#include "rifle_rig.h"

namespace hunt::test_rifle {
namespace {

class FirstPersonTest : public RifleRig {
 protected:
  // The rig standing on a floor with its character controller, motor and motor link.
  Gun* BuildWalkingRig() {
    engine::World::Get().BeginBuild();
    auto* floor = engine::GameObject::Create("Floor");
    floor->transform().localPosition = {0, -0.5f, 0};
    floor->AddComponent<engine::BoxCollider>()->size = {200, 1, 200};
    engine::World::Get().EndBuild();
    return BuildRig([this](Gun&) {
      auto& hunter = fps->gameObject();
      hunter.AddComponent<engine::CharacterController>()->center = {0, 1, 0};
      motor = hunter.AddComponent<ASKCharacterMotor>();
      hunter.AddComponent<HunterMotorLink>();
    });
  }

  ASKCharacterMotor* motor = nullptr;
  bool moving = false;
};

TEST_F(FirstPersonTest, MovementIsShapedTurnedByTheHeadingAndHandedToTheMotor) {
  BuildWalkingRig();
  fps->Move({0, 0, 0.5f});
  ExpectNear(motor->inputMoveDirection, {0, 0, 0.25f});  // length min(1, 0.5)²
  fps->Move({0, 0, 3});
  ExpectNear(motor->inputMoveDirection, {0, 0, 1});

  fps->Aim(90 / fps->sensitivityX, 0);  // a quarter turn to the right
  Frame();
  fps->Move({0, 0, 1});
  ExpectNear(motor->inputMoveDirection, {1, 0, 0});
  engine::Vector3 start = fps->transform().position();
  for (int i = 0; i < 60; ++i) {
    fps->Move({0, 0, 1});
    Frame();
  }
  engine::Vector3 walked = fps->transform().position() - start;
  EXPECT_GT(walked.x, 2);
  EXPECT_NEAR(walked.z, 0, 0.05f);
}

TEST_F(FirstPersonTest, ASprintBoostNotHeldAgainEasesBackToOne) {
  BuildWalkingRig();
  motor->boostMults = 1.7f;
  Advance(0.1);
  EXPECT_LT(motor->boostMults, 1.7f);
  EXPECT_GT(motor->boostMults, 1.5f);
  Advance(3);
  EXPECT_NEAR(motor->boostMults, 1, 0.01f);
}

TEST_F(FirstPersonTest, BulletsAndAutoFireSeePastTheHuntersOwnBody) {
  Gun* gun = BuildWalkingRig();
  DamageManager* target = AddTarget("Targets", 1000, {0, 1.6f, 20}, Body::Static);
  gun->Shoot();
  Advance(0.2);
  EXPECT_EQ(target->hp, 900);
  SaveData::Instance()->AutoFire = true;
  EXPECT_TRUE(AdvanceUntil(3, [&] { return target->hp < 900; }));
}

TEST_F(FirstPersonTest, LookTurnsTheHunterAndPitchesTheCameraWithinItsLimits) {
  BuildWalkingRig();
  fps->sensitivityXMult = 0.5f;
  fps->Aim(2, 0);
  EXPECT_FLOAT_EQ(fps->rotationX, 2 * 15 * 0.5f);
  EXPECT_FLOAT_EQ(fps->rotationDelta.y, 15);
  fps->Aim(0, 100);
  EXPECT_FLOAT_EQ(fps->rotationY, fps->maximumY);
  fps->Aim(NAN, 1);
  EXPECT_FLOAT_EQ(fps->rotationY, fps->maximumY);
  Frame();
  // Looking up: the camera's forward rises.
  EXPECT_GT(camera->transform().forward().y, 0.9f);
}

TEST_F(FirstPersonTest, RecoilKicksTheViewUpAndDecays) {
  Gun* gun = BuildWalkingRig();
  gun->Shoot();
  Frame();
  float kicked = camera->transform().forward().y;
  EXPECT_GT(kicked, std::sin(5 * 3.14159f / 180));
  Advance(1);
  EXPECT_LT(fps->Recoil, 0.01f);
  EXPECT_NEAR(camera->transform().forward().y, 0, 1e-3f);
}

TEST_F(FirstPersonTest, HoldingTheBreathCalmsTheAimNoiseOfTheScope) {
  Gun* gun = BuildWalkingRig();
  gun->ZoomToggle();
  // The widest sideways wander of the view over two seconds.
  auto wander = [&] {
    float widest = 0;
    for (int i = 0; i < 120; ++i) {
      Frame();
      widest = std::max(widest, std::abs(camera->transform().forward().x));
    }
    return widest;
  };
  float breathing = wander();
  EXPECT_TRUE(fps->Noise);
  EXPECT_GT(breathing, 0.01f);
  fps->BreathHoldTarget = 0;
  Advance(2);
  EXPECT_LT(fps->Breath, 0.01f);
  float held = wander();
  EXPECT_LT(held, breathing * 0.5f);
}

TEST_F(FirstPersonTest, TheRifleSwaysWhileTheHunterRunsAndStaysStillAtRest) {
  Gun* gun = BuildWalkingRig();
  Advance(4);
  engine::Vector3 rest = gun->positionTemp;
  auto sideways = [&] {
    float widest = 0;
    for (int i = 0; i < 120; ++i) {
      fps->Move(moving ? engine::Vector3{0, 0, 1} : engine::Vector3{});
      Frame();
      widest = std::max(widest, std::abs(gun->transform().localPosition.x - rest.x));
    }
    return widest;
  };
  moving = false;
  EXPECT_LT(sideways(), 1e-3f);
  moving = true;
  float swing = sideways();
  EXPECT_GT(fps->MotorVelocity().Magnitude(), 4);
  // Running (speed above 2): amplitude 0.2, so up to 0.04 sideways once it has built up.
  EXPECT_GT(swing, 0.02f);
  EXPECT_LT(swing, 0.045f);
}

}  // namespace
}  // namespace hunt::test_rifle
