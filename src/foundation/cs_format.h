#pragma once

// The display formats the kit was written with, reproduced exactly as the engine's runtime
// (Mono / .NET Framework number formatting) prints them, so that texts match the shipped game.
// The decimal separator is always '.'.

#include <cstdint>
#include <string>

namespace hunt {

// Pattern "00": at least two digits, the sign in front (5 -> "05", -1 -> "-01", 123 -> "123").
std::string FormatTwoDigits(int32_t value);

// "{0:00}:{1:00}" of minutes and seconds (0, -1 -> "00:-01").
std::string FormatMinutesSeconds(int32_t minutes, int32_t seconds);

// Custom patterns "0", "0.0", "0.00" (decimals 0, 1, 2; up to 9 accepted) of a 32-bit float.
// The float is first rounded to 7 significant digits, then rounded half away from zero to the
// pattern's decimals (so 1.005f gives "1.01"). A negative value that rounds to zero prints without
// a minus sign ("-0.04" with "0.0" gives "0.0"), as .NET Framework and Mono do; .NET Core 3.0 and
// later would print "-0.0". Non-finite values print "NaN", "Infinity", "-Infinity".
std::string FormatFixed(float value, int decimals);

// "({0:0.0}K)": one decimal inside "(" and "K)" (45.6f -> "(45.6K)").
std::string FormatThousandsInParentheses(float value);

}  // namespace hunt
