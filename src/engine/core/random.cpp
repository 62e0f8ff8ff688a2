/*
 * Draws from one shared generator with a fixed starting seed, so equal call sequences give equal
 * numbers until InitState reseeds it.
 */
#include "engine/core/random.h"

#include <algorithm>
#include <utility>

namespace engine {
namespace {
std::mt19937_64& Engine() {
  static std::mt19937_64 engine(12345);
  return engine;
}
}  // namespace

void Random::InitState(uint64_t seed) { Engine().seed(seed); }

float Random::Range(float min, float max) {
  if (max < min) std::swap(min, max);
  // The distribution leaves out its upper bound, so the bound sits one float above max to let max
  // come up.
  std::uniform_real_distribution<float> d(min, std::nextafter(max, max + 1.0f));
  return std::min(d(Engine()), max);
}

int Random::Range(int min, int max) {
  if (max <= min) return min;
  std::uniform_int_distribution<int> d(min, max - 1);
  return d(Engine());
}

float Random::value() { return Range(0.0f, 1.0f); }

std::mt19937_64& Random::generator() { return Engine(); }

}  // namespace engine
