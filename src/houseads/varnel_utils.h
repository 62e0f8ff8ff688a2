#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace hunt {

// The house-ad library's small helpers: seeded shuffles (the same seed, the same order, on every
// run and machine) and the made-up store rating shown on the views.
class VarnelUtils {
 public:
  // Fisher-Yates forwards: for each i, j uniform in [i, count-1], swap. Its own generator, so the
  // game's global random sequence is untouched.
  template <class T>
  static void Shuffle(std::vector<T>& list, int32_t seed);
  template <class T>
  static void Swap(std::vector<T>& list, size_t i, size_t j) {
    std::swap(list[i], list[j]);
  }
  // Uniform in [0.85, 0.95]: the star bar's fill.
  static float GetAppRatingFill();
  // "(" + a number from 1.0 to 99.9 with one decimal + "K)", e.g. "(45.6K)".
  static std::string GetAppRatingValue();

 private:
  // Deterministic across standard libraries (std::uniform_int_distribution is not).
  static size_t DrawBetween(std::mt19937& generator, size_t low, size_t high);
};

template <class T>
void VarnelUtils::Shuffle(std::vector<T>& list, int32_t seed) {
  std::mt19937 generator(static_cast<uint32_t>(seed));
  for (size_t i = 0; i + 1 < list.size(); ++i) Swap(list, i, DrawBetween(generator, i, list.size() - 1));
}

}  // namespace hunt
