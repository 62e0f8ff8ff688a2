#include "foundation/json_members.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace hunt {
namespace {

using Json = nlohmann::ordered_json;
constexpr float kLargest = std::numeric_limits<float>::max();

TEST(JsonMembers, FloatsReadWhenTheyRoundToAFiniteFloat) {
  struct Case {
    const char* text;
    bool read;
    float value;
  };
  const Case cases[] = {
      {"3.4028235e+38", true, kLargest},  // the writer's text of the largest float
      {"-3.4028235e+38", true, -kLargest},
      {"3.4028235677973362e+38", true, kLargest},  // just below the half-way point to infinity
      {"3.4028235677973366e+38", false, 0},        // the half-way point rounds to infinity
      {"3.5e+38", false, 0},
      {"1e300", false, 0},
      {"1e-46", true, 0.0f},  // below the smallest float: zero, still finite
      {"1e-45", true, std::numeric_limits<float>::denorm_min()},
      {"7", true, 7.0f},
      {"\"7\"", false, 0},
      {"null", false, 0},
  };
  for (const auto& c : cases) {
    float out = -1.0f;
    EXPECT_EQ(ReadValue(Json::parse(c.text), out), c.read) << c.text;
    EXPECT_EQ(out, c.read ? c.value : -1.0f) << c.text;  // untouched when refused
  }
}

TEST(JsonMembers, WrittenFloatsReadBackExactly) {
  const float values[] = {kLargest,
                          std::numeric_limits<float>::lowest(),
                          std::numeric_limits<float>::min(),
                          std::numeric_limits<float>::denorm_min(),
                          -0.0f,
                          0.7f,
                          1.0f / 3.0f};
  for (float value : values) {
    float out = 1.0f;
    ASSERT_TRUE(ReadValue(Json::parse(ToJsonValue(value).dump()), out)) << value;
    EXPECT_EQ(out, value);
    EXPECT_EQ(std::signbit(out), std::signbit(value)) << value;
  }
}

}  // namespace
}  // namespace hunt
