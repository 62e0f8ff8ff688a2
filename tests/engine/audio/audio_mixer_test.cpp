// The mixer's exposed parameters are what the volume sliders move; sources routed into a group
// are heard at their volume times the group's gain.

#include <gtest/gtest.h>

#include <limits>

#include "engine/audio/audio_fixture.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_mixer.h"
#include "flow/trace_capture.h"

namespace engine::audio_test {
namespace {

using AudioMixerTest = AudioFixture;

TEST_F(AudioMixerTest, ExposedParametersAreSetReadAndTraced) {
  auto mixer = AudioMixer::Create("SoundMixer");
  mixer->AddGroup("Music", "MusicVolume");
  mixer->AddGroup("SFX", "SFXVolume", 0.5f);
  EXPECT_EQ(mixer->exposedParameters(), (std::vector<std::string>{"MusicVolume", "SFXVolume"}));
  float value = -1;
  ASSERT_TRUE(mixer->GetFloat("SFXVolume", value));
  EXPECT_FLOAT_EQ(value, 0.5f);

  test_support::TraceCapture trace;
  EXPECT_TRUE(mixer->SetFloat("MusicVolume", 0.25f));
  EXPECT_TRUE(mixer->GetFloat("MusicVolume", value));
  EXPECT_FLOAT_EQ(value, 0.25f);
  // Refused: no such parameter, or not a number; the value stays and nothing is traced.
  EXPECT_FALSE(mixer->SetFloat("MasterVolume", 0.5f));
  EXPECT_FALSE(mixer->SetFloat("MusicVolume", std::numeric_limits<float>::quiet_NaN()));
  EXPECT_TRUE(Warned("exposes no parameter \"MasterVolume\""));
  EXPECT_TRUE(Warned("is no value for \"MusicVolume\""));
  EXPECT_TRUE(mixer->GetFloat("MusicVolume", value));
  EXPECT_FLOAT_EQ(value, 0.25f);
  value = 9;
  EXPECT_FALSE(mixer->GetFloat("MasterVolume", value));
  EXPECT_FLOAT_EQ(value, 9);
  auto events = trace.Events("mixer");
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0]["parameter"], "MusicVolume");
  EXPECT_EQ(events[0]["value"], 0.25);
}

TEST_F(AudioMixerTest, AGroupsGainScalesItsSourcesAndIsClamped) {
  auto mixer = AudioMixer::Create("SoundMixer");
  auto music = mixer->AddGroup("Music", "MusicVolume");
  EXPECT_EQ(mixer->AddGroup("Music", "Other"), music);
  EXPECT_EQ(mixer->FindGroup("Music"), music);
  EXPECT_EQ(mixer->FindGroup("Voice"), nullptr);

  auto* source = Source();
  source->outputAudioMixerGroup = music;
  source->SetClip(Clip("Loop", 2.0));
  source->SetVolume(0.8f);
  source->Play();
  mixer->SetFloat("MusicVolume", 0.5f);
  EXPECT_FLOAT_EQ(source->EffectiveVolume(), 0.4f);
  // The backend's voice takes the new gain at the next frame.
  Frames(1);
  EXPECT_FLOAT_EQ(Audio::Backend().State(source->voice()).settings.gain, 0.4f);
  // Values beyond 0..1 are kept as given; what is heard stays within it.
  mixer->SetFloat("MusicVolume", 3);
  EXPECT_FLOAT_EQ(music->Gain(), 1);
  mixer->SetFloat("MusicVolume", -2);
  EXPECT_FLOAT_EQ(music->Gain(), 0);
  Frames(1);
  EXPECT_FLOAT_EQ(Audio::Backend().State(source->voice()).settings.gain, 0);
  // A group outliving its mixer passes sound through unchanged.
  mixer.reset();
  EXPECT_FLOAT_EQ(music->Gain(), 1);
}

TEST_F(AudioMixerTest, ClipsAreCheckedWhenMadeAndSharedOnceRegistered) {
  EXPECT_EQ(AudioClip::FromSamples("Empty", {}), nullptr);
  EXPECT_EQ(AudioClip::FromSamples("Slow", {0.1f}, 100), nullptr);
  EXPECT_EQ(AudioClip::Generate("Endless", 1e9, [](double) { return 0.0f; }), nullptr);
  EXPECT_EQ(AudioClip::Generate("Nothing", std::numeric_limits<double>::quiet_NaN(), [](double) { return 0.0f; }),
            nullptr);
  EXPECT_TRUE(Warned("frequency 100 is outside"));

  auto odd = AudioClip::FromSamples("Odd", {std::numeric_limits<float>::quiet_NaN(), 4, -4, 0.5f}, 8000);
  ASSERT_NE(odd, nullptr);
  EXPECT_EQ(odd->data(), (std::vector<float>{0, 1, -1, 0.5f}));
  auto tone = AudioClip::Generate(
      "Tone", 0.5, [](double t) { return static_cast<float>(t); }, 8000);
  ASSERT_NE(tone, nullptr);
  EXPECT_EQ(tone->samples(), 4000);
  EXPECT_DOUBLE_EQ(tone->length(), 0.5);
  EXPECT_FLOAT_EQ(tone->data()[8], 0.001f);

  int made = 0;
  AudioClips::Register("Test/Tone", [&] {
    ++made;
    return AudioClip::Generate(
        "Tone", 0.1, [](double) { return 0.0f; }, 8000);
  });
  auto first = AudioClips::Load("Test/Tone");
  EXPECT_EQ(AudioClips::Load("Test/Tone"), first);
  EXPECT_EQ(made, 1);
  EXPECT_EQ(AudioClips::Load("Test/Missing"), nullptr);
}

}  // namespace
}  // namespace engine::audio_test
