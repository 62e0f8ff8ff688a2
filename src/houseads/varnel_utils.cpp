#include "houseads/varnel_utils.h"

#include <fmt/format.h>

#include "engine/core/random.h"

namespace hunt {

size_t VarnelUtils::DrawBetween(std::mt19937& generator, size_t low, size_t high) {
  // Rejection sampling on the raw 32-bit draws: the same draws give the same index everywhere.
  const uint64_t span = static_cast<uint64_t>(high - low) + 1;
  const uint64_t range = uint64_t{std::mt19937::max()} + 1;
  const uint64_t limit = range - range % span;
  uint64_t draw = generator();
  while (draw >= limit) draw = generator();
  return low + static_cast<size_t>(draw % span);
}

float VarnelUtils::GetAppRatingFill() { return engine::Random::Range(0.85f, 0.95f); }

std::string VarnelUtils::GetAppRatingValue() {
  // n in [1000, 99999]; truncating n / 1000 to one decimal is n / 100 in tenths.
  const int tenths = engine::Random::Range(1000, 100000) / 100;
  return fmt::format("({}.{}K)", tenths / 10, tenths % 10);
}

}  // namespace hunt
