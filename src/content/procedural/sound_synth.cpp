/*
 * Supplies the oscillators, envelope, noise and filters that clips are composed from. Tone and
 * Note read tables built on their first call and constant afterwards. Bell layers two Tones, while
 * LowPass and Normalize rewrite a sample buffer such as the one Noise returns.
 */
#include "content/procedural/sound_synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <random>

namespace hunt::content::synth {

double Tone(double hz, double t) {
  constexpr size_t kSize = 4096;
  // std::sin per sample made start-up slow.
  static const auto kTable = [] {
    // The extra entry lets index + 1 be read when index is 4095.
    std::array<double, kSize + 1> table{};
    for (size_t i = 0; i <= kSize; ++i) table[i] = std::sin(2 * std::numbers::pi * static_cast<double>(i) / kSize);
    return table;
  }();
  double cycles = hz * t;
  // Only the fraction of a cycle matters: 2.25 cycles gives 0.25 * 4096 = 1024, the sine's peak.
  double at = (cycles - std::floor(cycles)) * kSize;
  auto index = static_cast<size_t>(at);
  double frac = at - static_cast<double>(index);
  return kTable[index] + (kTable[index + 1] - kTable[index]) * frac;
}

double Bell(double hz, double t) { return 0.7 * Tone(hz, t) + 0.3 * Tone(hz * 2.76, t) * std::exp(-6 * t); }

double Note(int midi) {
  static const auto kTable = [] {
    std::array<double, 128> table{};
    for (int i = 0; i < 128; ++i) table[static_cast<size_t>(i)] = 440.0 * std::pow(2.0, (i - 69) / 12.0);
    return table;
  }();
  return kTable[static_cast<size_t>(std::clamp(midi, 0, 127))];
}

double Pluck(double t, double attack, double decay) {
  if (t < 0) return 0;
  // Measuring the decay from the end of the attack makes the value exactly 1 at t = attack. An
  // attack of 0 skips the division.
  return (t < attack ? t / attack : 1.0) * std::exp(-(t - attack) / decay);
}

std::vector<float> Noise(double seconds, uint32_t seed) {
  std::mt19937 generator(seed);
  std::vector<float> samples(static_cast<size_t>(seconds * kRate));
  // The raw generator output, so it is the same with every standard library.
  for (auto& sample : samples) sample = static_cast<float>(generator() / 4294967295.0 * 2 - 1);
  return samples;
}

void LowPass(std::vector<float>& samples, double openness) {
  double state = 0;
  for (auto& sample : samples) {
    // A steady input of 1 at openness 0.5 gives 0.5, 0.75, 0.875.
    state += openness * (sample - state);
    sample = static_cast<float>(state);
  }
}

void Normalize(std::vector<float>& samples, double peak) {
  float largest = 0;
  for (float sample : samples) largest = std::max(largest, std::fabs(sample));
  // An empty or silent buffer leaves largest at 0, which must not reach the division.
  if (!(largest > 0)) return;
  auto scale = static_cast<float>(peak / largest);
  for (auto& sample : samples) sample *= scale;
}

}  // namespace hunt::content::synth
