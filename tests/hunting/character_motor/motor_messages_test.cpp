/*
 * Checks what the motor tells its object and whether its motion can be repeated. Scripted input
 * takes a hunter off a ledge, through a jump and into a velocity set from outside, and the log on
 * the same object gives the order of the messages. A second fixture plays one script in two fresh
 * worlds and compares the paths step by step.
 */
#include <cmath>
#include <vector>

#include "hunting/character_motor/motor_fixture.h"

namespace hunt::motor_test {
namespace {

class MotorMessagesTest : public MotorFixture {};

TEST_F(MotorMessagesTest, FallLandJumpLandAndExternalVelocityArriveInOrder) {
  Box("Ledge", {0, -0.5f, 0}, {2, 1, 2});
  Floor(-1);
  ASKCharacterMotor* motor = Hunter({0, 0.1f, 0});
  motor->inputMoveDirection = {0, 0, 1};
  Steps(40);
  motor->inputMoveDirection = {};
  Steps(20);
  // Held for all 60 steps, through the landing, yet the log has just one OnJump: a held button
  // doesn't jump again.
  motor->inputJump = true;
  Steps(60);
  motor->SetVelocity({0, 4, 0});
  EXPECT_FALSE(motor->grounded);
  EXPECT_EQ(Log(motor).Names(),
            (std::vector<std::string>{"OnFall", "OnLand", "OnJump", "OnLand", "OnExternalVelocity"}));
  EXPECT_TRUE(errors_.empty());
}

TEST_F(MotorMessagesTest, AnExternalVelocityNobodyHandlesIsReportedAndStillSet) {
  Floor();
  // Built without the message log, so nothing on the object answers OnExternalVelocity.
  ASKCharacterMotor* motor = Hunter({0, 0.1f, 0}, false);
  Steps(3);
  motor->SetVelocity({2, 3, 0});
  EXPECT_TRUE(LoggedError("OnExternalVelocity"));
  EXPECT_EQ(motor->movement.velocity, (Vector3{2, 3, 0}));
  Steps(1);
  EXPECT_GT(motor->transform().position().y, 0.1f);
}

class MotorDeterminismTest : public MotorFixture {
 protected:
  // A scripted run over a terrain hill: walk, sprint, jump, turn.
  std::vector<Vector3> Run() {
    // Heights stay between 6 - 5 = 1 and 6 + 5 = 11, so a start at 14 is above the ground
    // anywhere.
    Terrain(33, 64, 12, [](float x, float z) { return 6 + 5 * std::sin(x * 0.15f) * std::cos(z * 0.11f); });
    ASKCharacterMotor* motor = Hunter({20, 14, 20});
    std::vector<Vector3> path;
    for (int i = 0; i < 300; ++i) {
      motor->inputMoveDirection = i < 150 ? Vector3{0.6f, 0, 0.8f} : Vector3{-0.8f, 0, 0.6f};
      // Switches every 50 steps, starting at 1.
      motor->boostMults = (i / 50) % 2 ? 1.7f : 1;
      motor->inputJump = i % 70 < 12;
      Steps(1);
      path.push_back(motor->transform().position());
    }
    return path;
  }
};

TEST_F(MotorDeterminismTest, TheSameScriptGivesTheSamePathBitForBit) {
  std::vector<Vector3> first = Run();
  TearDown();
  SetUp();
  std::vector<Vector3> second = Run();
  ASSERT_EQ(first.size(), second.size());
  for (size_t i = 0; i < first.size(); ++i) ASSERT_EQ(first[i], second[i]) << "step " << i;
  // The run went somewhere: over the hill and up in jumps.
  EXPECT_GT(Vector3::Distance(first.front(), first.back()), 10);
}

}  // namespace
}  // namespace hunt::motor_test
