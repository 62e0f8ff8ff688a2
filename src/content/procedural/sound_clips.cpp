#include "content/procedural/sound_clips.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "content/procedural/sound_synth.h"
#include "content/procedural/world_sound_clips.h"
#include "engine/audio/audio_clip.h"

namespace hunt::content {
namespace {

using synth::Bell;
using synth::kRate;
using synth::Noise;
using synth::Note;
using synth::Pluck;
using synth::Tone;

// Notes one after another: each starts `step` seconds after the last and rings with `decay`.
double Arpeggio(const std::vector<int>& notes, double step, double decay, double t) {
  double sum = 0;
  for (size_t i = 0; i < notes.size(); ++i) {
    double local = t - step * static_cast<double>(i);
    if (local >= 0) sum += Bell(Note(notes[i]), local) * Pluck(local, 0.005, decay);
  }
  return sum / 2;
}

std::shared_ptr<engine::AudioClip> Click() {
  auto noise = Noise(0.05, 11);
  std::vector<float> samples(noise.size());
  for (size_t i = 0; i < samples.size(); ++i) {
    double t = static_cast<double>(i) / kRate;
    samples[i] = static_cast<float>((0.6 * Tone(1800, t) + 0.3 * noise[i]) * std::exp(-t / 0.008));
  }
  return engine::AudioClip::FromSamples("Click", std::move(samples));
}

// A crack of noise through a one-pole low-pass that closes as it fades, and a low thump.
std::shared_ptr<engine::AudioClip> GunShot() {
  auto samples = Noise(0.4, 29);
  double filtered = 0;
  for (size_t i = 0; i < samples.size(); ++i) {
    double t = static_cast<double>(i) / kRate;
    double openness = 0.05 + 0.9 * std::exp(-t / 0.03);
    filtered += openness * (samples[i] - filtered);
    double thump = Tone(60 + 90 * std::exp(-t / 0.02), t) * std::exp(-t / 0.08);
    samples[i] = static_cast<float>(0.55 * filtered * std::exp(-t / 0.09) + 0.35 * thump);
  }
  return engine::AudioClip::FromSamples("GunShot", std::move(samples));
}

using Synth = std::function<double(double)>;

struct Generated {
  std::string_view name;
  double seconds;
  Synth synth;
};

// The menu loop: A minor, F, C, G, two seconds each, a soft pad under a slow arpeggio. Every
// note fades out before the loop's end, so the loop joins without a click.
double MenuLoop(double t) {
  static const int kChords[4][3] = {{57, 60, 64}, {53, 57, 60}, {48, 52, 55}, {55, 59, 62}};
  int bar = static_cast<int>(t / 2) % 4;
  double local = std::fmod(t, 2.0);
  double fade = std::min({1.0, local / 0.05, (2 - local) / 0.05});
  double pad = 0;
  for (int note : kChords[bar]) pad += Tone(Note(note), t) + 0.2 * Tone(Note(note + 12), t);
  double step = std::fmod(local, 0.25);
  int which = static_cast<int>(local / 0.25) % 3;
  double arp = Bell(Note(kChords[bar][which] + 12), step) * Pluck(step, 0.004, 0.06);
  return 0.12 * pad * fade + 0.3 * arp * fade;
}

// The hunting loop: 120 beats a minute in D minor, a kick on each beat, an eighth-note bass and
// a ticking hat off the beat.
double GameplayLoop(double t) {
  static const int kBass[4] = {38, 38, 41, 36};
  double beat = std::fmod(t, 0.5);
  double kick = Tone(50 + 80 * std::exp(-beat / 0.03), beat) * std::exp(-beat / 0.12);
  double eighth = std::fmod(t, 0.25);
  int bar = static_cast<int>(t / 2) % 4;
  double bass = Tone(Note(kBass[bar]), t) * Pluck(eighth, 0.005, 0.09);
  // A hash of the sample index stands for noise: no state, so the loop is a pure function of t.
  double off = std::fmod(t + 0.25, 0.5);
  uint32_t hash = static_cast<uint32_t>(t * kRate) * 2654435761u;
  double hat = (hash / 4294967295.0 * 2 - 1) * std::exp(-off / 0.015);
  return 0.5 * kick + 0.35 * bass + 0.12 * hat;
}

const std::vector<Generated>& Synthesised() {
  static const std::vector<Generated> clips = {
      {"SplashSting", 1.6,
       [](double t) {
         double chord = Tone(Note(57), t) + Tone(Note(61), t) + Tone(Note(64), t) + Tone(Note(69), t);
         return 0.2 * chord * Pluck(t, 0.4, 0.5);
       }},
      {"PurchaseChime", 0.7,
       [](double t) {
         return Arpeggio({88, 95}, 0.09, 0.18, t);
       }},
      {"WinStinger", 1.3,
       [](double t) {
         return Arpeggio({72, 76, 79, 84}, 0.14, 0.35, t);
       }},
      {"LoseStinger", 1.5,
       [](double t) {
         static const int kNotes[4] = {67, 66, 65, 64};
         int index = std::min(3, static_cast<int>(t / 0.3));
         double local = t - 0.3 * index;
         double tone = Tone(Note(kNotes[index] - 12), t);
         // A soft square-ish edge: the tone pushed through a gentle clip.
         return 0.35 * std::tanh(3 * tone) * Pluck(local, 0.01, index == 3 ? 0.4 : 0.15);
       }},
      {"CountdownTick", 0.12, [](double t) { return 0.6 * Tone(1000, t) * Pluck(t, 0.002, 0.02); }},
      {"MenuLoop", 8.0, MenuLoop},
      {"GameplayLoop", 8.0, GameplayLoop},
  };
  return clips;
}

}  // namespace

const std::vector<std::string_view>& SoundClipNames() {
  static const std::vector<std::string_view> names = [] {
    std::vector<std::string_view> all{"Click", "GunShot"};
    for (auto& clip : Synthesised()) all.push_back(clip.name);
    for (auto& clip : WorldSoundClips()) all.push_back(clip.name);
    return all;
  }();
  return names;
}

void RegisterSoundClips() {
  engine::AudioClips::Register("Sound/Click", Click);
  engine::AudioClips::Register("Sound/GunShot", GunShot);
  for (auto& clip : Synthesised()) {
    engine::AudioClips::Register(fmt::format("Sound/{}", clip.name), [&clip] {
      return engine::AudioClip::Generate(std::string(clip.name), clip.seconds,
                                         [&clip](double t) { return static_cast<float>(clip.synth(t)); });
    });
  }
  for (auto& clip : WorldSoundClips()) {
    engine::AudioClips::Register(fmt::format("Sound/{}", clip.name), [&clip] {
      return engine::AudioClip::FromSamples(std::string(clip.name), clip.make());
    });
  }
}

}  // namespace hunt::content
