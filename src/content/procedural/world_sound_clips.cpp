#include "content/procedural/world_sound_clips.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <numbers>

#include "content/procedural/sound_synth.h"

namespace hunt::content {
namespace {

using synth::At;
using synth::kRate;
using synth::Noise;
using synth::Normalize;
using synth::Tone;

// A tone whose pitch moves: the phase is summed sample by sample, so a sweep has no jumps.
class Sweep {
 public:
  double Next(double hz) {
    phase_ += hz / kRate;
    phase_ -= std::floor(phase_);
    return Tone(1, phase_);
  }

 private:
  double phase_ = 0;
};

// A rise and fall over `length` seconds from `start`: zero outside it, smooth at both ends.
double Window(double t, double start, double length) {
  double local = (t - start) / length;
  if (local <= 0 || local >= 1) return 0;
  double s = std::sin(std::numbers::pi * local);
  return s * s;
}

// A struck piece of steel at `t` seconds after the blow: inharmonic partials over `base` Hz that
// ring for about `decay` seconds. Zero before the blow.
double Clack(double t, double base, double decay) {
  if (t < 0) return 0;
  static constexpr double kPartials[4][2] = {{1.0, 1.0}, {1.59, 0.7}, {2.14, 0.5}, {2.83, 0.35}};
  double sum = 0;
  for (const auto& [ratio, level] : kPartials) sum += level * Tone(base * ratio, t) * std::exp(-t * ratio / decay);
  return sum * std::min(1.0, t / 0.0005);
}

// Noise with its low part taken away: the hiss of a crack or a rustle.
std::vector<float> HighNoise(double seconds, uint32_t seed, double openness) {
  auto noise = Noise(seconds, seed);
  auto low = noise;
  synth::LowPass(low, openness);
  for (size_t i = 0; i < noise.size(); ++i) noise[i] -= low[i];
  return noise;
}

std::vector<float> LowNoise(double seconds, uint32_t seed, double openness) {
  auto noise = Noise(seconds, seed);
  synth::LowPass(noise, openness);
  Normalize(noise, 1);
  return noise;
}

// The last `fade` seconds fall to silence, so a one-shot never ends on a click.
void FadeOut(std::vector<float>& samples, double fade) {
  double length = At(samples.size());
  for (size_t i = 0; i < samples.size(); ++i) samples[i] *= static_cast<float>(std::min(1.0, (length - At(i)) / fade));
}

std::vector<float> Finish(std::vector<float> samples, double peak) {
  FadeOut(samples, 0.02);
  Normalize(samples, peak);
  return samples;
}

// A sharp supersonic crack over the muzzle's blast, then the low boom rolling away.
std::vector<float> RifleShot() {
  constexpr double kLength = 1.4;
  auto crack = HighNoise(kLength, 101, 0.2);
  auto blast = LowNoise(kLength, 102, 0.08);
  auto rumble = LowNoise(kLength, 103, 0.004);
  Sweep boom;
  std::vector<float> samples(crack.size());
  for (size_t i = 0; i < samples.size(); ++i) {
    double t = At(i);
    double tail = boom.Next(42 + 70 * std::exp(-t / 0.05)) * std::exp(-t / 0.3);
    samples[i] = static_cast<float>(1.6 * crack[i] * std::exp(-t / 0.005) + 0.5 * blast[i] * std::exp(-t / 0.06) +
                                    0.45 * tail + 0.35 * rumble[i] * std::exp(-t / 0.45));
  }
  return Finish(std::move(samples), 0.95);
}

// Metal sliding on metal between `start` and `start + length`.
double Scrape(const std::vector<float>& hiss, size_t i, double start, double length) {
  return hiss[i] * Window(At(i), start, length);
}

struct MetalHit {
  double at;
  double base;
  double decay;
  double level;
};
struct MetalSlide {
  double at;
  double length;
  double level;
};

// Clacks and slides of the rifle's action, mixed and brought to `peak`.
std::vector<float> Action(double seconds, uint32_t seed, std::initializer_list<MetalHit> hits,
                          std::initializer_list<MetalSlide> slides, double peak) {
  auto hiss = HighNoise(seconds, seed, 0.5);
  std::vector<float> samples(hiss.size());
  for (size_t i = 0; i < samples.size(); ++i) {
    double sum = 0;
    for (const auto& hit : hits) sum += hit.level * Clack(At(i) - hit.at, hit.base, hit.decay);
    for (const auto& slide : slides) sum += slide.level * Scrape(hiss, i, slide.at, slide.length);
    samples[i] = static_cast<float>(sum);
  }
  return Finish(std::move(samples), peak);
}

// The handle lifts with a clack, the bolt slides back and stops against its catch.
std::vector<float> BoltOpen() {
  return Action(0.32, 201, {{0, 1900, 0.012, 1}, {0.22, 2600, 0.01, 0.8}}, {{0.04, 0.18, 0.5}}, 0.7);
}
// The bolt runs forward and locks: a heavy clack and the handle dropping.
std::vector<float> BoltClose() {
  return Action(0.3, 202, {{0.12, 1500, 0.02, 1}, {0.2, 2200, 0.01, 0.6}}, {{0, 0.12, 0.45}}, 0.75);
}
// The catch clicks and the magazine slides out into the hand.
std::vector<float> MagazineOut() {
  return Action(0.36, 203, {{0, 3000, 0.006, 1}, {0.28, 1200, 0.015, 0.5}}, {{0.03, 0.22, 0.4}}, 0.6);
}
// The magazine slides home and seats with a solid clack and a click.
std::vector<float> MagazineIn() {
  return Action(0.36, 204, {{0.16, 900, 0.03, 1}, {0.23, 3200, 0.006, 0.5}}, {{0, 0.15, 0.4}}, 0.7);
}

// Four soft wing beats of air. Each beat fades in and out inside its own quarter, so the loop
// joins without a click.
std::vector<float> WingFlaps() {
  constexpr double kBeat = 0.12;
  auto air = LowNoise(4 * kBeat, 301, 0.15);
  std::vector<float> samples(air.size());
  for (size_t i = 0; i < samples.size(); ++i) {
    double t = At(i);
    double local = std::fmod(t, kBeat);
    double beat = Window(local, 0, 0.09);
    samples[i] = static_cast<float>(beat * (0.8 * air[i] + 0.3 * Tone(140, local)));
  }
  Normalize(samples, 0.5);
  return samples;
}

struct Chirp {
  double at;
  double length;
  double from_hz;
  double to_hz;
  double vibrato_hz;  // 0 for none
};

// Whistled notes, each sliding from one pitch to another, with a faint overtone.
std::vector<float> Call(double seconds, std::initializer_list<Chirp> chirps) {
  std::vector<float> samples(static_cast<size_t>(seconds * kRate));
  for (const auto& chirp : chirps) {
    Sweep voice;
    Sweep overtone;
    auto first = static_cast<size_t>(chirp.at * kRate);
    auto last = std::min(samples.size(), static_cast<size_t>((chirp.at + chirp.length) * kRate));
    for (size_t i = first; i < last; ++i) {
      double t = At(i);
      double along = (t - chirp.at) / chirp.length;
      double hz = chirp.from_hz + (chirp.to_hz - chirp.from_hz) * along;
      if (chirp.vibrato_hz > 0) hz += 120 * Tone(chirp.vibrato_hz, t);
      double level = Window(t, chirp.at, chirp.length);
      samples[i] += static_cast<float>(level * (voice.Next(hz) + 0.2 * overtone.Next(2 * hz)));
    }
  }
  Normalize(samples, 0.55);
  return samples;
}

std::vector<float> BirdCall(int variant) {
  switch (variant) {
    case 1:  // two quick rising chirps
      return Call(0.45, {{0, 0.12, 2600, 4200, 0}, {0.2, 0.12, 2700, 4400, 0}});
    case 2:  // a falling whistle with a warble
      return Call(0.6, {{0.02, 0.5, 3800, 2300, 28}});
    default:  // a short trill
      return Call(0.5, {{0, 0.05, 3100, 3200, 0},
                        {0.07, 0.05, 3500, 3600, 0},
                        {0.14, 0.05, 3100, 3200, 0},
                        {0.21, 0.05, 3500, 3600, 0},
                        {0.28, 0.05, 3100, 3200, 0},
                        {0.35, 0.06, 3400, 3000, 0}});
  }
}

// A round striking flesh or a plate's backing: a dull low thump with a short burst of noise.
std::vector<float> BulletHit() {
  auto burst = LowNoise(0.35, 401, 0.1);
  Sweep thump;
  std::vector<float> samples(burst.size());
  for (size_t i = 0; i < samples.size(); ++i) {
    double t = At(i);
    double body = thump.Next(50 + 60 * std::exp(-t / 0.03)) * std::exp(-t / 0.07);
    samples[i] = static_cast<float>(body + 0.6 * burst[i] * std::exp(-t / 0.025));
  }
  return Finish(std::move(samples), 0.8);
}

// A boot pressing into grass: a rustle of blades, a second smaller one as the weight rolls over,
// and a soft thud. Each variant differs a little so a walk does not repeat itself.
std::vector<float> FootstepGrass(int variant) {
  double shift = 0.01 * variant;
  auto rustle = HighNoise(0.28, 500 + static_cast<uint32_t>(variant), 0.3);
  std::vector<float> samples(rustle.size());
  for (size_t i = 0; i < samples.size(); ++i) {
    double t = At(i);
    double first = synth::Pluck(t, 0.012, 0.045 + shift);
    double second = 0.5 * synth::Pluck(t - 0.07 - shift, 0.01, 0.035);
    double thud = Tone(70 + 6 * variant, t) * std::exp(-t / 0.03);
    samples[i] = static_cast<float>(rustle[i] * (first + second) + 0.4 * thud);
  }
  return Finish(std::move(samples), 0.3 + 0.02 * variant);
}

// A low-pass run round the buffer as if it were a ring: the pass starts from the state the end
// leaves, so the filtered loop joins at its seam.
void RingLowPass(std::vector<float>& samples, double openness) {
  double state = 0;
  for (float sample : samples) state += openness * (sample - state);
  for (auto& sample : samples) {
    state += openness * (sample - state);
    sample = static_cast<float>(state);
  }
}

// Filtered noise in slow gusts; the gusts repeat every loop, so it joins without a seam.
std::vector<float> WindLoop() {
  constexpr double kLength = 8;
  auto samples = Noise(kLength, 601);
  RingLowPass(samples, 0.03);
  RingLowPass(samples, 0.05);
  for (size_t i = 0; i < samples.size(); ++i) {
    double t = At(i);
    double gust = 0.6 + 0.25 * Tone(1 / kLength, t) + 0.15 * Tone(3 / kLength, t + 0.7);
    samples[i] = static_cast<float>(samples[i] * gust);
  }
  Normalize(samples, 0.4);
  return samples;
}

}  // namespace

const std::vector<WorldSoundClip>& WorldSoundClips() {
  static const std::vector<WorldSoundClip> clips = [] {
    std::vector<WorldSoundClip> all{
        {"RifleShot", RifleShot},   {"BoltOpen", BoltOpen},   {"BoltClose", BoltClose}, {"MagazineOut", MagazineOut},
        {"MagazineIn", MagazineIn}, {"WingFlaps", WingFlaps}, {"BulletHit", BulletHit}, {"WindLoop", WindLoop},
    };
    static constexpr std::string_view kCalls[kBirdCallVariants] = {"BirdCall1", "BirdCall2", "BirdCall3"};
    for (int i = 0; i < kBirdCallVariants; ++i) all.push_back({kCalls[i], [i] { return BirdCall(i + 1); }});
    static constexpr std::string_view kSteps[kFootstepVariants] = {"FootstepGrass1", "FootstepGrass2", "FootstepGrass3",
                                                                   "FootstepGrass4"};
    for (int i = 0; i < kFootstepVariants; ++i) all.push_back({kSteps[i], [i] { return FootstepGrass(i + 1); }});
    return all;
  }();
  return clips;
}

}  // namespace hunt::content
