#pragma once

#include <cstdint>

namespace engine::render {

// splitmix64's finaliser: every input bit reaches every output bit, so pointers and grid cells
// hash evenly.
constexpr uint64_t MixBits(uint64_t value) {
  value ^= value >> 30;
  value *= 0xbf58476d1ce4e5b9ULL;
  value ^= value >> 27;
  value *= 0x94d049bb133111ebULL;
  return value ^ (value >> 31);
}

}  // namespace engine::render
