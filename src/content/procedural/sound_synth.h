#pragma once

#include <cstdint>
#include <vector>

#include "engine/audio/audio_clip.h"

// The building blocks the generated clips are made of. Pure functions of their arguments and
// seeds, so every run makes the same samples.
namespace hunt::content::synth {

inline constexpr int kRate = engine::AudioClip::kDefaultFrequency;

// A sine of `hz` at `t` seconds, from a table (several are needed a sample).
double Tone(double hz, double t);
// A bell-like tone: the fundamental with a quieter, faster-fading upper partial.
double Bell(double hz, double t);
// Note number to frequency (69 = A4 = 440 Hz).
double Note(int midi);
// Rises over `attack` seconds and falls away with time constant `decay`; 0 before t = 0.
double Pluck(double t, double attack, double decay);
// White noise in -1..1, `seconds` long at kRate, from a fixed seed.
std::vector<float> Noise(double seconds, uint32_t seed);
// A one-pole low-pass over `samples` in place; `openness` 0..1 is how much of each step gets
// through (1 passes all).
void LowPass(std::vector<float>& samples, double openness);
// Scales `samples` so their largest magnitude is `peak` (silence stays silent).
void Normalize(std::vector<float>& samples, double peak);
// The time of sample `index` at kRate.
inline double At(size_t index) { return static_cast<double>(index) / kRate; }

}  // namespace hunt::content::synth
