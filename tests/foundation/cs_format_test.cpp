/*
 * Pins down the exact text of the number formatters for padded integers, minutes with seconds,
 * fixed decimals and thousands. The expected strings are the specification: sign placement,
 * rounding and non-finite symbols differ from what printf gives, so replacing a formatter with a
 * printf pattern would break cases here.
 */
#include "foundation/cs_format.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace hunt {
namespace {

// The minus sign does not count towards the two digits: -1 gives -01, where printf's %02d gives
// -1. The smallest int32_t is included because its negation does not fit the type.
TEST(CsFormat, TwoDigitsKeepsTheSignInFront) {
  struct Case {
    int32_t value;
    const char* text;
  };
  for (const auto& c :
       {Case{0, "00"}, Case{5, "05"}, Case{-1, "-01"}, Case{-10, "-10"}, Case{59, "59"}, Case{123, "123"},
        Case{-123, "-123"}, Case{std::numeric_limits<int32_t>::min(), "-2147483648"}}) {
    EXPECT_EQ(FormatTwoDigits(c.value), c.text) << c.value;
  }
}

TEST(CsFormat, MinutesAndSeconds) {
  EXPECT_EQ(FormatMinutesSeconds(0, 0), "00:00");
  EXPECT_EQ(FormatMinutesSeconds(2, 5), "02:05");
  EXPECT_EQ(FormatMinutesSeconds(125, 59), "125:59");
  // C++ division truncates towards zero, so -1 / 60 is 0 and -1 % 60 is -1; the sign therefore
  // shows up in the seconds only.
  EXPECT_EQ(FormatMinutesSeconds(-1 / 60, -1 % 60), "00:-01");  // a countdown one tick past zero
}

TEST(CsFormat, FixedPatternsRoundLikeTheEngineRuntime) {
  struct Case {
    float value;
    int decimals;
    const char* text;
  };
  // Rounding happens twice, first to 7 significant digits and then to the decimals. The float
  // nearest 9.995 lies just below it, but 7 digits make it 9.995000 and the second step gives
  // 10.00. A result whose digits are all zero loses its minus sign, as -0.04 does with one
  // decimal.
  const Case cases[] = {
      {0.0f, 0, "0"},
      {0.0f, 2, "0.00"},
      {-0.0f, 1, "0.0"},
      {2.0f, 0, "2"},
      {1.5f, 1, "1.5"},
      {1.5f, 0, "2"},
      {2.5f, 0, "3"},
      {-2.5f, 0, "-3"},  // half away from zero
      {1.234f, 2, "1.23"},
      {1.05f, 2, "1.05"},
      {1.005f, 2, "1.01"},  // 7 digits first: 1.005000
      {0.125f, 2, "0.13"},
      {9.995f, 2, "10.00"},
      {999.999f, 2, "1000.00"},
      {0.05f, 1, "0.1"},
      {0.04f, 1, "0.0"},
      {-0.04f, 1, "0.0"},
      {-0.05f, 1, "-0.1"},
      {-1.26f, 1, "-1.3"},
      {0.004f, 2, "0.00"},
      {0.0004f, 2, "0.00"},
      {45.6f, 1, "45.6"},
      {123456789.0f, 0, "123456800"},  // only 7 significant digits survive
      {2.1474836e9f, 2, "2147484000.00"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatFixed(c.value, c.decimals), c.text) << c.value << " with " << c.decimals << " decimals";
  }
}

TEST(CsFormat, NonFiniteValuesUseTheRuntimeSymbols) {
  EXPECT_EQ(FormatFixed(std::nanf(""), 1), "NaN");
  EXPECT_EQ(FormatFixed(std::numeric_limits<float>::infinity(), 1), "Infinity");
  EXPECT_EQ(FormatFixed(-std::numeric_limits<float>::infinity(), 0), "-Infinity");
}

TEST(CsFormat, ThousandsInParentheses) {
  // The value is already in thousands and is not divided: 45.6 keeps its one decimal and only
  // gains the K and the parentheses.
  EXPECT_EQ(FormatThousandsInParentheses(45.6f), "(45.6K)");
  EXPECT_EQ(FormatThousandsInParentheses(1.0f), "(1.0K)");
  EXPECT_EQ(FormatThousandsInParentheses(99.9f), "(99.9K)");
}

}  // namespace
}  // namespace hunt
