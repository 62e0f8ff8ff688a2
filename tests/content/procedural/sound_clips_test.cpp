// The generated sounds: each one there, audible, within range, the same every run, and the music
// loops joining without a jump.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "content/procedural/sound_clips.h"
#include "engine/audio/audio_clip.h"

namespace hunt::content {
namespace {

std::shared_ptr<engine::AudioClip> Load(std::string_view name) {
  return engine::AudioClips::Load(std::string("Sound/") + std::string(name));
}

TEST(SoundClips, EveryClipIsAudibleAndWithinRange) {
  RegisterSoundClips();
  ASSERT_EQ(SoundClipNames().size(), 9u);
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

TEST(SoundClips, MusicLoopsJoinWithoutAJump) {
  RegisterSoundClips();
  for (const char* name : {"MenuLoop", "GameplayLoop"}) {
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

}  // namespace
}  // namespace hunt::content
