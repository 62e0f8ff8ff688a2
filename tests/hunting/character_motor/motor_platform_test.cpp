#include <cmath>

#include "hunting/character_motor/motor_fixture.h"

namespace hunt::motor_test {
namespace {

class MotorPlatformTest : public MotorFixture {};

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
  };
  for (const Case& c : cases) {
    TearDown();
    SetUp();
    Floor(-3);
    Platform({0, -0.5f, 0}, {6, 1, 6}, {3, 0, 0});
    ASKCharacterMotor* motor = Hunter({0, 0.1f, 0});
    motor->movingPlatform.movementTransfer = c.transfer;
    Steps(10);
    motor->inputJump = true;
    Steps(2);
    ASSERT_TRUE(motor->IsJumping());
    float x = motor->transform().position().x;
    Steps(4);
    float speed = (motor->transform().position().x - x) / (4 * 0.02f);
    if (c.transfer == MovementTransferOnJump::InitTransfer) {
      // Taken at the jump, then eased off by the air acceleration (20 per second).
      EXPECT_LT(speed, 3 - 0.5f);
      EXPECT_GT(speed, 1);
    } else {
      EXPECT_NEAR(speed, c.air_speed, 0.05f) << static_cast<int>(c.transfer);
    }
  }
}

}  // namespace
}  // namespace hunt::motor_test
