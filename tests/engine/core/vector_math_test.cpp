/*
 * Checks cross and dot products, normalizing and one rotation against values worked out by hand.
 * The products compare exactly, as small whole numbers are exact in a float; the others allow for
 * rounding.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/math.h"

namespace engine::test {
namespace {

TEST(VectorMath, CrossFollowsTheAxesAndDotTheirLengths) {
  struct Case {
    Vector3 a, b, cross;
    float dot;
  };
  // Swapping the operands flips the sign of the cross product, and parallel vectors give zero. For
  // (2,3,4) and (5,6,7), x is 3*7 - 4*6 = -3 and the dot product is 10 + 18 + 28 = 56.
  const std::vector<Case> cases{
      {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, 0},    {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}, 0},
      {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}, 0},    {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}, 0},
      {{2, 3, 4}, {5, 6, 7}, {-3, 6, -3}, 56}, {{1, 2, 3}, {2, 4, 6}, {0, 0, 0}, 28},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.a.x << "," << c.a.y << "," << c.a.z);
    EXPECT_EQ(Vector3::Cross(c.a, c.b), c.cross);
    EXPECT_EQ(Vector3::Dot(c.a, c.b), c.dot);
  }
}

TEST(VectorMath, NormalizedIsUnitLengthOrZeroForNoDirection) {
  struct Case {
    std::string name;
    Vector3 v, expected;
  };
  // The slanted vector has length 5, which gives 0.6 and -0.8. The limit for "no direction" lies
  // between 1e-10 and 1e-6.
  const std::vector<Case> cases{
      {"long", {0, 0, 250}, {0, 0, 1}},
      {"slanted", {3, 0, -4}, {0.6f, 0, -0.8f}},
      {"short but a direction", {0, -1e-6f, 0}, {0, -1, 0}},
      {"zero", {0, 0, 0}, {0, 0, 0}},
      {"too short", {1e-10f, 0, 0}, {0, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Vector3 unit = Vector3::Normalized(c.v);
    EXPECT_NEAR(unit.x, c.expected.x, 1e-6f);
    EXPECT_NEAR(unit.y, c.expected.y, 1e-6f);
    EXPECT_NEAR(unit.z, c.expected.z, 1e-6f);
  }
}

// The rotation of a vector is built on the cross product: a quarter turn about y takes +z to +x.
TEST(VectorMath, AQuarterTurnAboutUpTakesForwardToRight) {
  // The angles are degrees, in the order x, y, z.
  Vector3 turned = Quaternion::Euler(0, 90, 0) * Vector3{0, 0, 1};
  EXPECT_NEAR(turned.x, 1, 1e-5f);
  EXPECT_NEAR(turned.y, 0, 1e-5f);
  EXPECT_NEAR(turned.z, 0, 1e-5f);
}

}  // namespace
}  // namespace engine::test
