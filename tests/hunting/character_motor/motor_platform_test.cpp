#include <cmath>

#include "hunting/character_motor/motor_fixture.h"

namespace hunt::motor_test {
namespace {

class MotorPlatformTest : public MotorFixture {
 protected:
  // A fresh world: a hunter on a platform of `size` moving along x at 3 m/s, a floor below.
  ASKCharacterMotor* FreshRider(Vector3 size, MovementTransferOnJump transfer, float floor_top) {
    TearDown();
    SetUp();
    Floor(floor_top);
    Platform({0, -0.5f, 0}, size, {3, 0, 0});
    ASKCharacterMotor* motor = Hunter({0, 0.1f, 0});
    motor->movingPlatform.movementTransfer = transfer;
    return motor;
  }

  // The hunter's speed along x over the next `steps` steps.
  float SpeedAlongX(ASKCharacterMotor* motor, int steps) {
    float x = motor->transform().position().x;
    Steps(steps);
    return (motor->transform().position().x - x) / (static_cast<float>(steps) * static_cast<float>(kStep));
  }
};

TEST_F(MotorPlatformTest, ARiderIsCarriedByTheMovingPlatform) {
  GameObject* platform = Platform({0, -0.5f, 0}, {6, 1, 6}, {1.5f, 0, 0});
  ASKCharacterMotor* motor = Hunter({0, 0.1f, 0});
  Steps(5);
  ASSERT_EQ(motor->movingPlatform.activePlatform.Get(), &platform->transform());
  Vector3 offset = motor->transform().position() - platform->transform().position();
  Steps(50);
  Vector3 now = motor->transform().position() - platform->transform().position();
  EXPECT_NEAR(now.x, offset.x, 0.02f);
  EXPECT_NEAR(now.z, offset.z, 0.02f);
  EXPECT_TRUE(motor->grounded);
  EXPECT_NEAR(motor->movingPlatform.platformVelocity.x, 1.5f, 1e-3);
  nlohmann::ordered_json fields;
  motor->Report(fields);
  EXPECT_EQ(fields["activePlatform"], "Platform");
  EXPECT_EQ(fields["grounded"], true);
}

TEST_F(MotorPlatformTest, ATurningPlatformTurnsItsRider) {
  Platform({0, -0.5f, 0}, {8, 1, 8}, {})->GetComponent<Mover>()->yawPerSecond = 45;
  ASKCharacterMotor* motor = Hunter({2, 0.1f, 0});
  Steps(5);
  float yaw_before = motor->transform().rotation().EulerAngles().y;
  Steps(50);
  float turned = motor->transform().rotation().EulerAngles().y - yaw_before;
  EXPECT_NEAR(turned, 45, 1.5f);
  // Carried around the axis: still 2 m out from it.
  Vector3 p = motor->transform().position();
  EXPECT_NEAR(std::sqrt(p.x * p.x + p.z * p.z), 2, 0.05f);
}

TEST_F(MotorPlatformTest, JumpingOffKeepsThePlatformsVelocityUntilTheNextGround) {
  struct Case {
    MovementTransferOnJump transfer;
    float air_speed;  // along the platform's motion, while in the air
  };
  const Case cases[] = {
      {MovementTransferOnJump::PermaTransfer, 3},
      {MovementTransferOnJump::InitTransfer, 3},  // air acceleration pulls it back toward the input
      {MovementTransferOnJump::None, 0},
      {MovementTransferOnJump::PermaLocked, 3},  // carried by the platform itself, even in the air
  };
  for (const Case& c : cases) {
    ASKCharacterMotor* motor = FreshRider({6, 1, 6}, c.transfer, -3);
    Steps(10);
    motor->inputJump = true;
    Steps(2);
    ASSERT_TRUE(motor->IsJumping());
    float speed = SpeedAlongX(motor, 4);
    if (c.transfer == MovementTransferOnJump::InitTransfer) {
      // Taken at the jump, then eased off by the air acceleration (20 per second).
      EXPECT_LT(speed, 3 - 0.5f);
      EXPECT_GT(speed, 1);
    } else {
      EXPECT_NEAR(speed, c.air_speed, 0.05f) << static_cast<int>(c.transfer);
    }
  }
}

TEST_F(MotorPlatformTest, WalkingOffKeepsThePlatformsVelocityInTheAir) {
  struct Case {
    MovementTransferOnJump transfer;
    float air_speed;  // along the platform's motion
  };
  const Case cases[] = {{MovementTransferOnJump::PermaTransfer, 3}, {MovementTransferOnJump::None, 0}};
  for (const Case& c : cases) {
    ASKCharacterMotor* motor = FreshRider({3, 1, 3}, c.transfer, -6);
    Steps(5);
    motor->inputMoveDirection = {0, 0, -1};
    for (int i = 0; i < 100 && motor->grounded; ++i) Steps(1);
    ASSERT_EQ(Log(motor).Names(), std::vector<std::string>{"OnFall"});
    motor->inputMoveDirection = {};
    EXPECT_NEAR(SpeedAlongX(motor, 5), c.air_speed, 0.05f) << static_cast<int>(c.transfer);
  }
}

TEST_F(MotorPlatformTest, LandingBackOnTheSamePlatformDropsTheCarriedVelocityAtOnce) {
  GameObject* platform = Platform({0, -0.5f, 0}, {8, 1, 8}, {3, 0, 0});
  ASKCharacterMotor* motor = Hunter({0, 0.1f, 0});
  Steps(10);
  float take_off = motor->transform().position().x - platform->transform().position().x;
  motor->inputJump = true;
  Steps(2);
  motor->inputJump = false;
  for (int i = 0; i < 100 && Log(motor).Names().size() < 2; ++i) Steps(1);
  ASSERT_EQ(Log(motor).Names(), (std::vector<std::string>{"OnJump", "OnLand"}));
  float landed = motor->transform().position().x - platform->transform().position().x;
  // The jump carried the platform's speed, so it comes down where it left.
  EXPECT_NEAR(landed, take_off, 0.1f);
  EXPECT_NEAR(motor->movement.velocity.x, 0, 0.05f);
  Steps(20);
  EXPECT_NEAR(motor->transform().position().x - platform->transform().position().x, landed, 0.03f);
}

TEST_F(MotorPlatformTest, LandingOnANewPlatformTakesItsVelocityOffOnlyAfterTwoPhysicsSteps) {
  GameObject* platform = Platform({0, -0.5f, 0}, {8, 1, 8}, {3, 0, 0});
  ASKCharacterMotor* motor = Hunter({0, 1.5f, 0});
  for (int i = 0; i < 100 && Log(motor).Names().size() < 2; ++i) Steps(1);
  ASSERT_EQ(Log(motor).Names(), (std::vector<std::string>{"OnFall", "OnLand"}));
  ASSERT_EQ(motor->movingPlatform.activePlatform.Get(), &platform->transform());
  std::vector<float> own;  // the hunter's own velocity along x, step by step after landing
  for (int i = 0; i < 4; ++i) {
    own.push_back(motor->movement.velocity.x);
    Steps(1);
  }
  EXPECT_NEAR(own[0], 0, 1e-3);
  EXPECT_NEAR(own[1], 0, 1e-3);
  EXPECT_LT(own[2] + own[3], -2.5f);  // the correction arrived after the two steps
}

}  // namespace
}  // namespace hunt::motor_test
