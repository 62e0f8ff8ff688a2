/*
 * Drives a character motor in fixed steps over flat ground, a hill, a steep ramp, a wall and a
 * ledge, and checks how it moves. Speeds are mostly measured from the distance travelled, so they
 * cover what the collisions let through and not just what was requested. Tests on walkable ground
 * first let the hunter settle, since a new motor counts as standing before it has touched
 * anything. A step lasts 0.02 s, which is where the divisors 0.2 and 0.1 come from.
 */
#include <algorithm>
#include <cmath>

#include "hunting/character_motor/motor_fixture.h"
#include "hunting/character_motor/motor_vectors.h"

namespace hunt::motor_test {
namespace {

class MotorGroundTest : public MotorFixture {};

// With the base speed of 5, a multiplier of 1.7 gives 5 * 1.7 * 1.7 * 1.7 = 24.565 along z but
// only 5 * 1.7 = 8.5 along x.
TEST_F(MotorGroundTest, TopSpeedsLieOnAnEllipseStretchedByTheSprintMultiplier) {
  struct Case {
    Vector3 input;
    float boost;
    float speed;
  };
  const Case cases[] = {
      {{0, 0, 1}, 1.7f, 24.565f},  // forward and backward by the cube of the multiplier
      {{1, 0, 0}, 1.7f, 8.5f},     // sideways by the multiplier
      {{0, 0, -1}, 1.7f, 24.565f},
      {{0, 0, 1}, 1, 5},
  };
  for (const Case& c : cases) {
    // Each case gets a fresh world, so no hunter or field from the case before is left in the way.
    // Pointers from an earlier case must not be kept across this.
    TearDown();
    SetUp();
    Box("Field", {0, -0.5f, 0}, {400, 1, 400});
    ASKCharacterMotor* motor = Hunter({0, 0.1f, 0});
    Settle(motor);
    motor->boostMults = c.boost;
    motor->inputMoveDirection = c.input;
    // Time to reach top speed before measuring. Even at 24.565 m/s all 70 steps cover under 35 m,
    // well inside the 200 m from the centre to the field's edge.
    Steps(60);
    Vector3 start = motor->transform().position();
    Steps(10);
    Vector3 travelled = motor->transform().position() - start;
    // Ten steps last 0.2 s, so the fastest case should cover about 4.91 m.
    EXPECT_NEAR(travelled.Magnitude() / 0.2f, c.speed, 0.02f) << c.input.x << "," << c.input.z << " x" << c.boost;
    // The magnitude has no sign; this rules out moving at the right speed the wrong way.
    EXPECT_GT(Vector3::Dot(travelled, c.input), 0);
  }
}

TEST_F(MotorGroundTest, SlowsUphillByTheCurveAndKeepsFullSpeedDownhill) {
  // A terrain hill rising along z at 30 degrees (under the 45 degree limit).
  const float rise = std::tan(30 * 3.14159265f / 180);
  Terrain(65, 64, 64 * rise, [&](float, float z) { return z * rise; });
  // The ground at z = 32 is 32 * 0.577 = 18.5 high, and both hunters start 0.1 above it. They
  // stand 20 m apart in x so that they don't meet.
  ASKCharacterMotor* up = Hunter({20, 32 * rise + 0.1f, 32});
  ASKCharacterMotor* down = Hunter({40, 32 * rise + 0.1f, 32});
  Settle(up);
  Settle(down);
  up->inputMoveDirection = {0, 0, 1};
  down->inputMoveDirection = {0, 0, -1};
  Steps(40);
  Vector3 up_start = up->transform().position(), down_start = down->transform().position();
  Steps(10);
  // The full distance is used, height included, so this is the speed along the slope. The
  // horizontal part alone would be smaller by cos 30, about 0.87.
  float up_speed = (up->transform().position() - up_start).Magnitude() / 0.2f;
  float down_speed = (down->transform().position() - down_start).Magnitude() / 0.2f;
  EXPECT_FALSE(up->IsSliding());
  // The curve between (0, 1) and (90, 0) with flat tangents at 30 degrees: 1 - 0.259.
  EXPECT_NEAR(up_speed, 5 * 0.7407f, 0.15f);
  // The slope curve slows only the climb; going down the same 30 degrees keeps the flat-ground
  // speed of 5.
  EXPECT_NEAR(down_speed, 5, 0.1f);
}

TEST_F(MotorGroundTest, SlidesDownGroundSteeperThanTheSlopeLimit) {
  struct Case {
    Vector3 input;      // in world space; the slope falls toward -z
    Vector3 requested;  // the horizontal velocity asked of the slide
  };
  // The slide itself asks for 15 downhill. Full uphill input takes off 0.4 * 15 = 6, leaving 9, so
  // it slows the slide but can't stop it. Across input adds a full 15 sideways, for about 21.2 in
  // all.
  const Case cases[] = {
      {{0, 0, 0}, {0, 0, -15}},
      {{0, 0, 1}, {0, 0, -15 * 0.6f}},  // uphill input counts 0.4 of itself
      {{1, 0, 0}, {15, 0, -15}},        // across input counts fully
  };
  for (const Case& c : cases) {
    TearDown();
    SetUp();
    ASKCharacterMotor* motor = SlidingOnSteepRamp();
    ASSERT_TRUE(motor->IsSliding());
    motor->inputMoveDirection = c.input;
    Steps(80);
    // Checked again because the input has now acted for 80 steps; had it ended the slide, the
    // speeds below would measure something else.
    ASSERT_TRUE(motor->IsSliding());
    nlohmann::ordered_json fields;
    motor->Report(fields);
    EXPECT_EQ(fields["sliding"], true);
    Vector3 start = motor->transform().position();
    Steps(5);
    Vector3 v = (motor->transform().position() - start) * (1 / 0.1f);
    // Heading where asked, at the asked speed tilted into the ground plane.
    EXPECT_NEAR(Vector3::Cross(Horizontal(v), c.requested).Magnitude() / c.requested.Magnitude(), 0, 0.1f);
    // The cross product is also zero for the exact opposite direction, so the sign needs its own
    // check.
    EXPECT_GT(Vector3::Dot(v, c.requested), 0);
    EXPECT_NEAR(v.Magnitude(), c.requested.Magnitude(), 0.3f) << c.input.x << "," << c.input.z;
  }
}

TEST_F(MotorGroundTest, IntoAWallTheStoredVelocityIsTheAchievedShareOfTheRequestedNeverReversed) {
  Floor();
  Box("Wall", {0, 1.5f, 2}, {20, 3, 1});
  ASKCharacterMotor* straight = Hunter({-5, 0.1f, 0});
  ASKCharacterMotor* slanted = Hunter({5, 0.1f, 0});
  Settle(straight);
  Settle(slanted);
  straight->inputMoveDirection = {0, 0, 1};
  // Scaled to length 1, so the slanted hunter asks for no more speed than the straight one. It
  // meets the wall at 45 degrees.
  Vector3 slant = Vector3{1, 0, 1} * (1 / std::sqrt(2.0f));
  slanted->inputMoveDirection = slant;
  // The last step is taken apart so that the stored velocity going into it is known.
  Steps(59);
  float before = Horizontal(slanted->movement.velocity).Magnitude();
  Steps(1);
  ASSERT_TRUE(straight->movement.collisionFlags & engine::CollisionSides);
  ASSERT_TRUE(slanted->movement.collisionFlags & engine::CollisionSides);
  Vector3 stopped = Horizontal(straight->movement.velocity);
  // Being pushed back out of the wall must not turn into a stored velocity away from it.
  EXPECT_GE(stopped.z, -1e-4f);
  EXPECT_NEAR(stopped.Magnitude(), 0, 0.05f);
  Vector3 kept = Horizontal(slanted->movement.velocity);
  // Along the requested direction (last step's plus one step of acceleration), shortened to the
  // half that sliding along the wall achieved.
  EXPECT_NEAR(Vector3::Cross(kept, slant).Magnitude(), 0, 1e-3);
  EXPECT_GT(Vector3::Dot(kept, slant), 0);
  // Sliding keeps cos 45 of the request along the wall, and projecting that back onto the request
  // takes cos 45 again: 0.707 * 0.707 = 0.5.
  EXPECT_NEAR(kept.Magnitude(), 0.5f * (before + slanted->maxGroundAcceleration * 0.02f), 1e-3);
}

TEST_F(MotorGroundTest, OffALedgeItFallsOnceAndUndoesThatStepsPushDown) {
  Box("Ledge", {0, -0.5f, 0}, {4, 1, 4});
  Box("Below", {0, -1.5f, 0}, {100, 1, 100});
  ASKCharacterMotor* motor = Hunter({0, 0.1f, 0});
  Settle(motor);
  motor->inputMoveDirection = {0, 0, 1};
  float before = 0;
  for (int i = 0; i < 100 && Log(motor).entries.empty(); ++i) {
    // Read before every step, so when the loop ends it holds the height from just before the step
    // that left the ledge.
    before = motor->transform().position().y;
    Steps(1);
  }
  ASSERT_EQ(Log(motor).Names(), std::vector<std::string>{"OnFall"});
  // Pressed down by the step offset, then raised back: only the step's own fall remains.
  EXPECT_NEAR(motor->transform().position().y, before, 0.02f);
  // The log records the position at the moment of the message. OnFall is sent while the hunter is
  // still pressed down, before the step raises it back.
  EXPECT_LT(Log(motor).entries[0].position.y, before - 0.2f);
  Steps(30);
  EXPECT_EQ(Log(motor).Names(), (std::vector<std::string>{"OnFall", "OnLand"}));
}

TEST_F(MotorGroundTest, InPerFrameModeItStepsEachFrameAndStandsStillWhileTimeIsStopped) {
  Floor();
  ASKCharacterMotor* motor = Hunter({0, 0.1f, 0});
  motor->SetUseFixedUpdate(false);
  Settle(motor);
  motor->inputMoveDirection = {0, 0, 1};
  Steps(50);
  Vector3 moving = motor->transform().position();
  // Fifty steps are 1 s, so at 5 m/s it covers just under 5 m, less what speeding up costs.
  EXPECT_GT(moving.z, 3.5f);
  engine::Time::SetTimeScale(0);
  Steps(5);
  engine::Time::SetTimeScale(1);
  EXPECT_EQ(motor->transform().position(), moving);
  // With time stopped the frame time is zero, and a velocity worked out by dividing a distance by
  // it would not be finite.
  EXPECT_TRUE(motor_vectors::IsFinite(motor->movement.velocity));
  nlohmann::ordered_json fields;
  motor->Report(fields);
  EXPECT_EQ(fields["grounded"], true);
  EXPECT_EQ(fields["jumping"], false);
  EXPECT_EQ(fields["sliding"], false);
  EXPECT_NEAR(fields["velocity"][2].get<float>(), 5, 1e-3);
}

TEST_F(MotorGroundTest, ANonFiniteInputOrSettingIsLoggedOnceAndMovesNothing) {
  Floor();
  ASKCharacterMotor* motor = Hunter({0, 0.1f, 0});
  Settle(motor);
  Vector3 standing = motor->transform().position();
  motor->inputMoveDirection = {std::nanf(""), 0, 1};
  Steps(3);
  motor->inputMoveDirection = {};
  motor->boostMults = 0;  // sideways top speed 0: the ellipse has no axes
  motor->maxSidewaysSpeed = 0;
  motor->inputMoveDirection = {0, 0, 1};
  Steps(3);
  EXPECT_EQ(motor->transform().position(), standing);
  EXPECT_TRUE(motor_vectors::IsFinite(motor->movement.velocity));
  // Six bad steps with two different causes still leave a single error, so a lasting fault doesn't
  // flood the log.
  EXPECT_EQ(errors_.size(), 1u);
  EXPECT_TRUE(LoggedError("not finite"));
  // Sound values again: it walks.
  motor->boostMults = 1;
  motor->maxSidewaysSpeed = 5;
  // Walking again also shows that no NaN stayed behind in the stored velocity, where it would
  // spoil every later step.
  Steps(10);
  EXPECT_GT(motor->transform().position().z, standing.z + 0.2f);
}

}  // namespace
}  // namespace hunt::motor_test
