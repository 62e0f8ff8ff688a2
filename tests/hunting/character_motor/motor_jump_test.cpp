#include <algorithm>
#include <cmath>

#include "hunting/character_motor/motor_fixture.h"

namespace hunt::motor_test {
namespace {

class MotorJumpTest : public MotorFixture {
 protected:
  // The highest the feet rise above `start_y` in a jump with the button held for `hold_steps`.
  float JumpPeak(ASKCharacterMotor* motor, int hold_steps) {
    float start_y = motor->transform().position().y;
    float peak = start_y;
    motor->inputJump = true;
    for (int i = 0; i < 120; ++i) {
      if (i == hold_steps) motor->inputJump = false;
      Steps(1);
      peak = std::max(peak, motor->transform().position().y);
    }
    return peak - start_y;
  }
};

TEST_F(MotorJumpTest, TakesOffAtTheSpeedOfTheBaseHeightStraightUpOnFlatGround) {
  Floor();
  ASKCharacterMotor* motor = Hunter({0, 0.1f, 0});
  Settle(motor);
  motor->inputJump = true;
  Steps(1);
  EXPECT_TRUE(motor->IsJumping());
  EXPECT_FALSE(motor->grounded);
  EXPECT_NEAR(motor->movement.velocity.y, std::sqrt(32.0f), 1e-3);
  EXPECT_NEAR(motor->jumping.jumpDir.y, 1, 1e-6);
  EXPECT_NEAR(Horizontal(motor->movement.velocity).Magnitude(), 0, 1e-6);
}

TEST_F(MotorJumpTest, InTheAirFallsAtTwiceTheGravityAndNoFasterThanTheFallLimit) {
  Floor(-200);
  ASKCharacterMotor* motor = Hunter({0, 0, 0});
  Steps(2);  // leaves the ground it never had
  ASSERT_FALSE(motor->grounded);
  float before = motor->movement.velocity.y;
  Steps(1);
  EXPECT_NEAR(motor->movement.velocity.y - before, -2 * motor->gravity * 0.02f, 1e-3);
  Steps(100);
  EXPECT_NEAR(motor->movement.velocity.y, -motor->maxFallSpeed, 1e-3);
}

TEST_F(MotorJumpTest, HoldingTheButtonAddsHeightForALimitedTime) {
  Floor();
  ASKCharacterMotor* tapped = Hunter({0, 0.1f, 0});
  ASKCharacterMotor* held = Hunter({5, 0.1f, 0});
  ASKCharacterMotor* held_long = Hunter({10, 0.1f, 0});
  Settle(tapped);
  Settle(held);
  Settle(held_long);
  // Each jumps alone; the other two stand still meanwhile.
  float tap = JumpPeak(tapped, 1);
  float hold = JumpPeak(held, 15);
  float hold_long = JumpPeak(held_long, 60);
  // A tap: 32 / (2 * 20) above the take-off step, under twice the gravity.
  EXPECT_NEAR(tap, 0.8f, 0.12f);
  EXPECT_GT(hold, tap + 0.3f);
  // The extra phase ends after extraHeight / sqrt(2 * baseHeight * gravity) = 0.283 s.
  EXPECT_NEAR(hold_long, hold, 0.05f);
}

TEST_F(MotorJumpTest, APressShortlyBeforeLandingJumpsOnLandingAndAnEarlierOneDoesNot) {
  Floor();
  // Drop from the same height; find the landing step first.
  ASKCharacterMotor* probe = Hunter({0, 3, 0});
  int landing = -1;
  for (int i = 1; i <= 100 && landing < 0; ++i) {
    Steps(1);
    if (probe->grounded && i > 1) landing = i;
  }
  ASSERT_GT(landing, 12);

  TearDown();
  SetUp();
  Floor();
  struct Case {
    int steps_early;  // the press, in steps before the landing step
    bool jumps;
  };
  const Case cases[] = {{7, true}, {3, true}, {13, false}};
  std::vector<ASKCharacterMotor*> motors;
  for (size_t c = 0; c < std::size(cases); ++c) motors.push_back(Hunter({5.0f * c, 3, 0}));
  for (int i = 1; i <= landing + 3; ++i) {
    for (size_t c = 0; c < std::size(cases); ++c) {
      if (i == landing - cases[c].steps_early) motors[c]->inputJump = true;
    }
    Steps(1);
  }
  for (size_t c = 0; c < std::size(cases); ++c) {
    auto names = Log(motors[c]).Names();
    bool jumped = std::find(names.begin(), names.end(), "OnJump") != names.end();
    EXPECT_EQ(jumped, cases[c].jumps) << cases[c].steps_early << " steps early";
  }
}

TEST_F(MotorJumpTest, WithoutControlItNeitherJumpsNorAccelerates) {
  Floor();
  ASKCharacterMotor* motor = Hunter({0, 0.1f, 0});
  Settle(motor);
  motor->SetControllable(false);
  motor->inputJump = true;
  motor->inputMoveDirection = {0, 0, 1};
  Steps(20);
  EXPECT_TRUE(motor->grounded);
  EXPECT_FALSE(motor->IsJumping());
  EXPECT_NEAR(motor->transform().position().z, 0, 1e-4);
  EXPECT_EQ(motor->inputMoveDirection, Vector3{});

  // Taken away in the air: it still falls and lands, and input changes nothing.
  motor->SetControllable(true);
  Steps(1);
  ASSERT_TRUE(motor->IsJumping());
  motor->SetControllable(false);
  for (int i = 0; i < 100 && !motor->grounded; ++i) {
    motor->inputMoveDirection = {1, 0, 0};
    Steps(1);
    EXPECT_EQ(Horizontal(motor->movement.velocity), Vector3{}) << i;
  }
  EXPECT_TRUE(motor->grounded);
}

TEST_F(MotorJumpTest, OnSteepGroundTheJumpLeansFullyOntoTheGroundNormal) {
  ASKCharacterMotor* motor = SlidingOnSteepRamp();
  ASSERT_TRUE(motor->IsSliding());
  Vector3 normal = motor->groundNormal;
  motor->inputJump = true;
  Steps(1);
  ASSERT_TRUE(motor->IsJumping());
  // steepPerpAmount 1.5 is clamped to 1: the whole way from up to the normal.
  EXPECT_NEAR(motor->jumping.jumpDir.x, normal.x, 1e-4);
  EXPECT_NEAR(motor->jumping.jumpDir.y, normal.y, 1e-4);
  EXPECT_NEAR(motor->jumping.jumpDir.z, normal.z, 1e-4);
  EXPECT_NEAR(normal.y, 0.5f, 1e-3);
}

TEST_F(MotorJumpTest, HittingTheCeilingEndsTheExtraHeight) {
  Floor();
  Box("Ceiling", {0, 3, 0}, {10, 1, 10});  // its underside 0.5 m above the head
  ASKCharacterMotor* motor = Hunter({0, 0.1f, 0});
  Settle(motor);
  motor->inputJump = true;
  Steps(1);
  ASSERT_TRUE(motor->jumping.holdingJumpButton);
  bool touched = false;
  for (int i = 0; i < 10 && !touched; ++i) {
    Steps(1);
    touched = motor->IsTouchingCeiling();
  }
  ASSERT_TRUE(touched);
  EXPECT_FALSE(motor->jumping.holdingJumpButton);
  EXPECT_LT(motor->movement.velocity.y, std::sqrt(32.0f) / 2);
  EXPECT_LE(motor->transform().position().y + 2, 2.5f);
  Steps(1);  // pressed against it: no more rise
  EXPECT_LE(motor->movement.velocity.y, 1e-3f);
}

}  // namespace
}  // namespace hunt::motor_test
