#pragma once

#include <cmath>
#include <cstdint>
#include <random>

namespace engine {

// The game's one seedable generator (`--seed`). Seeded shuffles keep generators of their own.
class Random {
 public:
  static void InitState(uint64_t seed);
  // [min, max] for floats; [min, max) for integers, as the game's designers expect.
  static float Range(float min, float max);
  static int Range(int min, int max);
  static float value();  // [0, 1]
  static std::mt19937_64& generator();
};

}  // namespace engine
