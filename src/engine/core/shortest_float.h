#pragma once

#include <charconv>
#include <cmath>

namespace engine {

// A 32-bit float as the double with its shortest decimal text (0.7f gives 0.7, not
// 0.699999988079071), so files and traces stay readable and the same value always writes the same
// text. Non-finite values pass through.
inline double ShortestDecimal(float value) {
  if (!std::isfinite(value)) return static_cast<double>(value);
  char buffer[32];
  auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
  double shortest = 0;
  std::from_chars(buffer, written.ptr, shortest);
  return shortest;
}

}  // namespace engine
