/*
 * Builds checked, immutable sample buffers and keeps a process-wide table of clips by path.
 * Generate evaluates a function at each sample time and hands the result to FromSamples, which
 * does the final checks and cleaning. Register stores a factory, and Load runs it on first demand
 * and then shares the result.
 */
#include "engine/audio/audio_clip.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include <fmt/format.h>

#include "engine/core/debug.h"

namespace engine {
namespace {

constexpr int kMinFrequency = 8000;
constexpr int kMaxFrequency = 192000;

bool FrequencyAccepted(std::string_view name, int frequency) {
  if (frequency >= kMinFrequency && frequency <= kMaxFrequency) return true;
  Debug::LogError(fmt::format("AudioClip \"{}\": frequency {} is outside {}..{}; no clip made.", name, frequency,
                              kMinFrequency, kMaxFrequency));
  return false;
}

struct Registry {
  std::map<std::string, AudioClips::Factory, std::less<>> factories;
  std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> made;
};

Registry& Clips() {
  // Constructed on the first call, so clips can be registered during static initialisation.
  static Registry registry;
  return registry;
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, std::vector<float> samples, int frequency) {
  if (!FrequencyAccepted(name, frequency)) return nullptr;
  if (samples.empty() || static_cast<double>(samples.size()) / frequency > kMaxLength) {
    Debug::LogError(fmt::format("AudioClip \"{}\": {} samples is no clip of 0..{} seconds; no clip made.", name,
                                samples.size(), kMaxLength));
    return nullptr;
  }
  // The finite test comes first because std::clamp would let NaN through; an infinity becomes
  // silence, not full scale.
  for (float& sample : samples) sample = std::isfinite(sample) ? std::clamp(sample, -1.0f, 1.0f) : 0.0f;
  return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), std::move(samples), frequency));
}

std::shared_ptr<AudioClip> AudioClip::Generate(std::string name, double length, const Generator& generator,
                                               int frequency) {
  if (!FrequencyAccepted(name, frequency)) return nullptr;
  // Written as a negated range so that a NaN length is refused too. Checking here also bounds the
  // allocation below.
  if (!(length > 0 && length <= kMaxLength) || !generator) {
    Debug::LogError(
        fmt::format("AudioClip \"{}\": a length of {} seconds (or no generator) makes no clip.", name, length));
    return nullptr;
  }
  // Rounds up so a short clip keeps its last partial step: 0.0001 s at 22050 Hz is 2.205, giving 3
  // samples.
  auto count = static_cast<size_t>(std::ceil(length * frequency));
  std::vector<float> samples(count);
  for (size_t i = 0; i < count; ++i) samples[i] = generator(static_cast<double>(i) / frequency);
  return FromSamples(std::move(name), std::move(samples), frequency);
}

void AudioClips::Register(std::string path, Factory factory) {
  auto& registry = Clips();
  // Drops the cached clip so the next Load uses the new factory. This must precede the move of
  // path below.
  registry.made.erase(path);
  registry.factories[std::move(path)] = std::move(factory);
}

std::shared_ptr<AudioClip> AudioClips::Load(std::string_view path) {
  auto& registry = Clips();
  if (auto made = registry.made.find(path); made != registry.made.end()) return made->second;
  auto factory = registry.factories.find(path);
  if (factory == registry.factories.end()) return nullptr;
  auto clip = factory->second();
  // A null from the factory is cached as well, so it is not run again until the path is registered
  // anew.
  registry.made.emplace(std::string(path), clip);
  return clip;
}

}  // namespace engine
