// The generated sounds: each one there, audible, within range, the same every run, and the music
// loops joining without a jump.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "content/procedural/sound_clips.h"
#include "content/procedural/world_sound_clips.h"
#include "engine/audio/audio_clip.h"

namespace hunt::content {
namespace {

std::shared_ptr<engine::AudioClip> Load(std::string_view name) {
  return engine::AudioClips::Load(std::string("Sound/") + std::string(name));
}

TEST(SoundClips, EveryClipIsAudibleAndWithinRange) {
  RegisterSoundClips();
  ASSERT_EQ(SoundClipNames().size(), 24u);
  for (auto name : SoundClipNames()) {
    SCOPED_TRACE(std::string(name));
    auto clip = Load(name);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), name);
    EXPECT_GT(clip->length(), 0.04);
    float peak = 0;
    for (float sample : clip->data()) peak = std::max(peak, std::fabs(sample));
    // Heard, and not clipped flat against the limits.
    EXPECT_GT(peak, 0.1f);
    EXPECT_LT(peak, 1.0f);
  }
}

TEST(SoundClips, TheSameSamplesEveryTimeTheyAreMade) {
  RegisterSoundClips();
  std::vector<std::vector<float>> first;
  for (auto name : SoundClipNames()) first.push_back(Load(name)->data());
  RegisterSoundClips();  // forgets what was made
  size_t i = 0;
  for (auto name : SoundClipNames()) EXPECT_EQ(Load(name)->data(), first[i++]) << name;
}

TEST(SoundClips, LoopsJoinWithoutAJump) {
  RegisterSoundClips();
  for (const char* name : {"MenuLoop", "GameplayLoop", "WindLoop"}) {
    SCOPED_TRACE(name);
    auto clip = Load(name);
    ASSERT_NE(clip, nullptr);
    EXPECT_NEAR(clip->length(), 8.0, 1e-3);
    const auto& data = clip->data();
    // From the last sample back to the first, the step is no bigger than a step inside the loop.
    float largest = 0;
    for (size_t i = 1; i < data.size(); ++i) largest = std::max(largest, std::fabs(data[i] - data[i - 1]));
    EXPECT_LE(std::fabs(data.front() - data.back()), largest);
    EXPECT_LT(std::fabs(data.front() - data.back()), 0.1f);
  }
}

TEST(SoundClips, WorldSoundsHaveTheirLengthAndStartAtOnce) {
  RegisterSoundClips();
  struct Expected {
    const char* name;
    double low, high;  // seconds
  };
  const Expected kLengths[] = {
      {"RifleShot", 1.0, 2.0},       {"BoltOpen", 0.2, 0.5},        {"BoltClose", 0.2, 0.5},
      {"MagazineOut", 0.2, 0.5},     {"MagazineIn", 0.2, 0.5},      {"WingFlaps", 0.3, 1.0},
      {"BirdCall1", 0.3, 0.8},       {"BirdCall2", 0.3, 0.8},       {"BirdCall3", 0.3, 0.8},
      {"BulletHit", 0.2, 0.5},       {"FootstepGrass1", 0.15, 0.4}, {"FootstepGrass2", 0.15, 0.4},
      {"FootstepGrass3", 0.15, 0.4}, {"FootstepGrass4", 0.15, 0.4},
  };
  for (const auto& expected : kLengths) {
    SCOPED_TRACE(expected.name);
    auto clip = Load(expected.name);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->frequency(), engine::AudioClip::kDefaultFrequency);
    EXPECT_GE(clip->length(), expected.low);
    EXPECT_LE(clip->length(), expected.high);
    // A one-shot is heard within its first tenth of a second, and the loops' and one-shots' last
    // sample is quiet, so nothing ends on a click.
    const auto& data = clip->data();
    float early = 0;
    for (size_t i = 0; i < data.size() && i < static_cast<size_t>(clip->frequency() / 10); ++i) {
      early = std::max(early, std::fabs(data[i]));
    }
    EXPECT_GT(early, 0.05f);
    EXPECT_LT(std::fabs(data.back()), 0.02f);
  }
}

TEST(SoundClips, FootstepVariantsDifferFromEachOther) {
  RegisterSoundClips();
  for (int i = 1; i < kFootstepVariants; ++i) {
    auto one = Load("FootstepGrass" + std::to_string(i));
    auto next = Load("FootstepGrass" + std::to_string(i + 1));
    EXPECT_NE(one->data(), next->data()) << i;
  }
}

// Peak and root-mean-square level over the clip's first `seconds`.
std::pair<float, float> Levels(const engine::AudioClip& clip, double seconds) {
  float peak = 0;
  double energy = 0;
  auto count = std::min(clip.data().size(), static_cast<size_t>(seconds * clip.frequency()));
  for (size_t i = 0; i < count; ++i) {
    peak = std::max(peak, std::fabs(clip.data()[i]));
    energy += clip.data()[i] * clip.data()[i];
  }
  return {peak, static_cast<float>(std::sqrt(energy / static_cast<double>(count)))};
}

TEST(SoundClips, TheShotIsLouderAndSharperThanAFootstep) {
  RegisterSoundClips();
  auto [shot_peak, shot_rms] = Levels(*Load("RifleShot"), 0.25);
  for (int i = 1; i <= kFootstepVariants; ++i) {
    SCOPED_TRACE(i);
    auto [step_peak, step_rms] = Levels(*Load("FootstepGrass" + std::to_string(i)), 0.25);
    EXPECT_GT(shot_peak, 2 * step_peak);
    EXPECT_GT(shot_rms, step_rms);
    // Peakier: the crack stands further above the shot's own level than a rustle does.
    EXPECT_GT(shot_peak / shot_rms, step_peak / step_rms);
  }
}

}  // namespace
}  // namespace hunt::content
