/*
 * Formats numbers on decimal digit text instead of by float arithmetic, so results don't depend on
 * the platform's printf rounding. FormatFixed reduces the value to seven significant digits,
 * rounds those to the wanted decimals, then writes sign, whole part and fraction.
 */
#include "foundation/cs_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

namespace hunt {
namespace {

constexpr int kFloatSignificantDigits = 7;

// A decimal number as digits d1 d2 ... with the decimal point after `point` digits
// (point may be zero or negative: 0.00d1d2... for point = -2).
struct DecimalDigits {
  std::string digits;
  int point = 0;
};

DecimalDigits SignificantDigits(float magnitude) {
  // Scientific form with 7 significant digits: "d.dddddde+XX".
  char buffer[32];
  // Float to double is exact, so the only rounding here is to seven digits. 45.6f gives
  // "4.560000e+01", hence digits 4560000 and point 2.
  auto result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(magnitude),
                              std::chars_format::scientific, kFloatSignificantDigits - 1);
  std::string_view text(buffer, static_cast<size_t>(result.ptr - buffer));
  size_t exponent_at = text.find('e');
  DecimalDigits number;
  for (char c : text.substr(0, exponent_at)) {
    if (c != '.') number.digits.push_back(c);
  }
  int exponent = 0;
  std::string_view exponent_text = text.substr(exponent_at + 1);
  // from_chars doesn't accept a leading '+', so it is dropped first.
  if (!exponent_text.empty() && exponent_text.front() == '+') exponent_text.remove_prefix(1);
  std::from_chars(exponent_text.data(), exponent_text.data() + exponent_text.size(), exponent);
  number.point = exponent + 1;
  return number;
}

// Keeps `decimals` digits after the point, rounding half away from zero on the digit text.
void RoundToDecimals(DecimalDigits& number, int decimals) {
  // Counts the digits that survive. 1.005f has digits 1005000 and point 1; two decimals keep 3,
  // and the next digit, 5, rounds 100 up to 101, giving "1.01".
  int keep = number.point + decimals;
  if (keep >= static_cast<int>(number.digits.size())) return;
  // Too small to reach even the rounding digit: 0.004 with one decimal has keep -1 and becomes
  // zero. At keep 0 the first digit still decides, so 0.06 becomes 0.1.
  if (keep < 0) {
    number.digits.clear();
    return;
  }
  bool round_up = number.digits[static_cast<size_t>(keep)] >= '5';
  number.digits.resize(static_cast<size_t>(keep));
  if (!round_up) return;
  int i = keep - 1;
  for (; i >= 0; --i) {
    char& digit = number.digits[static_cast<size_t>(i)];
    if (digit == '9') {
      digit = '0';
    } else {
      ++digit;
      break;
    }
  }
  // The carry ran past the front: 9.96 with one decimal turns 99 into 00, then 100 with point 2,
  // so "10.0".
  if (i < 0) {
    number.digits.insert(number.digits.begin(), '1');
    ++number.point;
  }
}

// Positions outside the stored digits read as zero, which supplies both the zeros after a small
// number's point and the tail of a large one.
char DigitAt(const DecimalDigits& number, int index) {
  if (index < 0 || index >= static_cast<int>(number.digits.size())) return '0';
  return number.digits[static_cast<size_t>(index)];
}

}  // namespace

std::string FormatTwoDigits(int32_t value) {
  // Widened first, because the magnitude of the lowest int32_t doesn't fit in 32 bits.
  int64_t magnitude = std::llabs(static_cast<int64_t>(value));
  std::string text;
  if (value < 0) text.push_back('-');
  if (magnitude < 10) text.push_back('0');
  text += std::to_string(magnitude);
  return text;
}

std::string FormatMinutesSeconds(int32_t minutes, int32_t seconds) {
  return FormatTwoDigits(minutes) + ":" + FormatTwoDigits(seconds);
}

std::string FormatFixed(float value, int decimals) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
  decimals = std::clamp(decimals, 0, 9);

  DecimalDigits number;
  if (value != 0.0f) {
    number = SignificantDigits(std::fabs(value));
    RoundToDecimals(number, decimals);
  }
  // Also true for an empty digit list, which covers a zero input and values rounded away; it
  // suppresses the minus sign.
  bool is_zero = std::all_of(number.digits.begin(), number.digits.end(), [](char c) { return c == '0'; });

  std::string text;
  if (value < 0 && !is_zero) text.push_back('-');
  if (number.point <= 0 || is_zero) {
    text.push_back('0');
  } else {
    for (int i = 0; i < number.point; ++i) text.push_back(DigitAt(number, i));
  }
  if (decimals > 0) {
    text.push_back('.');
    for (int i = 0; i < decimals; ++i) text.push_back(is_zero ? '0' : DigitAt(number, number.point + i));
  }
  return text;
}

std::string FormatThousandsInParentheses(float value) {
  std::string text(1, '(');
  text += FormatFixed(value, 1);
  text += "K)";
  return text;
}

}  // namespace hunt
