// Positional sources heard from the listener: quieter with distance, panned to their side, plain
// 2D sound without a listener, and every new number range-checked.

#include <gtest/gtest.h>

#include <limits>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_fixture.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"

namespace engine::audio_test {
namespace {

// Each test places sources and listeners in the world, steps frames, and then reads back what the
// audio backend holds for the source's voice, so it checks what is heard as well as the source's
// own values. Playing builds a source and runs the frame that syncs it, while Heard reads the
// result through the source's voice handle. Listener steps no frame, so one has to run after it
// before its effect can be read. The last two tests leave the listener out and check when a source
// starts by itself and which numbers its setters take.
class PositionalAudioTest : public AudioFixture {
 protected:
  // A looping source at `at`, playing and synced for one frame.
  AudioSource* Playing(Vector3 at, float blend) {
    auto* source = Source();
    source->transform().SetPosition(at);
    source->SetSpatialBlend(blend);
    source->SetClip(Clip("Hum", 1.0));
    // Looping keeps the voice active however many frames a test steps; the one-second clip could
    // otherwise end before Heard reads it.
    source->SetLoop(true);
    source->Play();
    Frames(1);
    return source;
  }
  // Needs a source that has been played, since it looks the settings up by voice handle; they are
  // as fresh as the last synced frame.
  static VoiceSettings Heard(const AudioSource& source) { return Audio::Backend().State(source.voice()).settings; }
  AudioListener* Listener(Vector3 at = {}, float yaw = 0) {
    auto* object = GameObject::Create("Ears");
    object->transform().SetPosition(at);
    object->transform().SetRotation(Quaternion::Euler(0, yaw, 0));
    return object->AddComponent<AudioListener>();
  }
};

struct Placement {
  const char* what;
  Vector3 source;
  float blend;
  float yaw;  // the listener's, degrees
  // minDistance / distance, mixed with 1 by the blend: at 10 units the roll-off gives 0.1, and
  // half positional that is 0.5 * 1 + 0.5 * 0.1 = 0.55.
  float gain;
  // The sideways part of the unit direction to the source, scaled by the blend: for (4, 0, 4) it
  // is 4 / 5.657 = 0.7071.
  float pan;
};

TEST_F(PositionalAudioTest, GainFallsWithDistanceAndPanFollowsTheListenersRight) {
  // Inverse-distance roll-off from minDistance 1 to maxDistance 150.
  const Placement kCases[] = {
      {"in front", {0, 0, 10}, 1, 0, 0.1f, 0},
      {"to the right", {10, 0, 0}, 1, 0, 0.1f, 1},
      {"to the left", {-5, 0, 0}, 1, 0, 0.2f, -1},
      {"behind", {0, 0, -10}, 1, 0, 0.1f, 0},
      {"ahead and right", {4, 0, 4}, 1, 0, 0.1767767f, 0.7071068f},
      {"at min distance", {0, 0, 1}, 1, 0, 1, 0},
      {"inside min distance, off to the side", {0.5f, 0, 0}, 1, 0, 1, 1},
      {"beyond max distance", {151, 0, 0}, 1, 0, 0, 1},
      {"2D, far to the right", {100, 0, 0}, 0, 0, 1, 0},
      {"half positional, to the right", {10, 0, 0}, 0.5f, 0, 0.55f, 0.5f},
      {"listener turned right: the old behind is its right", {0, 0, -10}, 1, 90, 0.1f, 1},
  };
  for (const auto& placement : kCases) {
    SCOPED_TRACE(placement.what);
    // Each case gets an empty world, so the listener and source of the case before cannot be heard
    // in it.
    World::Get().Reset();
    World::Get().Step();
    // The listener must exist before Playing, whose single frame does the sync that is checked
    // below.
    Listener({}, placement.yaw);
    auto* source = Playing(placement.source, placement.blend);
    EXPECT_NEAR(Heard(*source).gain, placement.gain, 1e-5);
    EXPECT_NEAR(Heard(*source).pan, placement.pan, 1e-5);
    EXPECT_NEAR(source->EffectiveVolume(), placement.gain, 1e-5);
    EXPECT_NEAR(source->pan(), placement.pan, 1e-5);
  }
}

TEST_F(PositionalAudioTest, WithoutAListenerPositionalSourcesPlayAsPlainSound) {
  auto* source = Playing({30, 0, 0}, 1);
  source->SetVolume(0.8f);
  Frames(1);
  EXPECT_FLOAT_EQ(Heard(*source).gain, 0.8f);
  EXPECT_FLOAT_EQ(Heard(*source).pan, 0);

  // A listener is heard through from the next frame on; switched off, the sound is plain again.
  auto* listener = Listener({30, 0, -8});
  Frames(1);
  // The source is now 8 units straight ahead, so its volume of 0.8 is scaled by 1/8.
  EXPECT_NEAR(Heard(*source).gain, 0.1f, 1e-5);
  listener->SetEnabled(false);
  Frames(1);
  EXPECT_FLOAT_EQ(Heard(*source).gain, 0.8f);
  listener->SetEnabled(true);
  Frames(1);
  EXPECT_NEAR(Heard(*source).gain, 0.1f, 1e-5);
  Destroy(&listener->gameObject());
  // A destroyed object lives until the end of the frame, so the second frame is the one sure to
  // sync without the listener.
  Frames(2);
  EXPECT_FLOAT_EQ(Heard(*source).gain, 0.8f);
}

TEST_F(PositionalAudioTest, OneShotsAndTheMixerGroupAreHeardThroughTheSameRollOff) {
  Listener();
  auto mixer = AudioMixer::Create("Mixer");
  auto* source = Playing({0, 0, 4}, 1);
  source->outputAudioMixerGroup = mixer->AddGroup("SFX", "SFXVolume");
  source->PlayOneShot(Clip("Step", 0.5), 0.5f);
  mixer->SetFloat("SFXVolume", 0.5f);
  Frames(1);
  // Distance 4 gives 0.25 and the group halves it to 0.125; the one-shot's own scale of 0.5 brings
  // its voice to 0.0625.
  EXPECT_NEAR(Heard(*source).gain, 0.125f, 1e-5);
  EXPECT_NEAR(source->EffectiveVolume(), 0.125f, 1e-5);
  // Every voice of the source is configured: the one-shot is the voice after the main one.
  EXPECT_NEAR(Audio::Backend().State(source->voice() + 1).settings.gain, 0.0625f, 1e-5);
  mixer->SetFloat("SFXVolume", 0);
  Frames(1);
  EXPECT_EQ(source->EffectiveVolume(), 0);
  EXPECT_EQ(Heard(*source).gain, 0);
}

TEST_F(PositionalAudioTest, PlayOnAwakeStartsTheClipWhenTheSourceIsShownAgain) {
  auto* source = Source();
  source->SetClip(Clip("Wind", 1.0));
  source->SetLoop(true);
  source->playOnAwake = true;
  EXPECT_FALSE(source->isPlaying()) << "enabled before it had a clip";
  // Setting the flag starts nothing by itself. Hiding and showing the object enables the source
  // again, this time with a clip to play.
  source->gameObject().SetActive(false);
  source->gameObject().SetActive(true);
  EXPECT_TRUE(source->isPlaying());
  source->playOnAwake = false;
  // Disabling ends the playback, and with the flag off enabling does not bring it back.
  source->SetEnabled(false);
  source->SetEnabled(true);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(PositionalAudioTest, BadSpatialNumbersAreRefusedWithAWarning) {
  auto* source = Source();
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  constexpr float kInfinity = std::numeric_limits<float>::infinity();
  source->SetSpatialBlend(kNaN);
  EXPECT_EQ(source->spatialBlend(), 0);
  EXPECT_TRUE(Warned("spatial blend nan refused"));
  source->SetSpatialBlend(7);
  EXPECT_EQ(source->spatialBlend(), 1) << "clamped like the volume";
  source->SetSpatialBlend(-1);
  EXPECT_EQ(source->spatialBlend(), 0);

  // The minimum must be finite, above zero and no larger than the maximum, which is still 150
  // here, so 200 is refused too. A refused value leaves the old one in place.
  for (float bad : {kNaN, -1.0f, 0.0f, kInfinity, 200.0f}) {
    // Cleared for each value, so the warning found below was raised by this one.
    warnings_.clear();
    source->SetMinDistance(bad);
    EXPECT_EQ(source->minDistance(), 1) << bad;
    EXPECT_TRUE(Warned("minDistance")) << bad;
  }
  // 0.5 is a valid distance in itself but lies below the current minimum of 1.
  for (float bad : {kNaN, -5.0f, 0.5f, kInfinity}) {
    warnings_.clear();
    source->SetMaxDistance(bad);
    EXPECT_EQ(source->maxDistance(), 150) << bad;
    EXPECT_TRUE(Warned("maxDistance")) << bad;
  }
  source->SetMaxDistance(40);
  source->SetMinDistance(2);
  EXPECT_EQ(source->maxDistance(), 40);
  EXPECT_EQ(source->minDistance(), 2);
  // The minimum may meet the maximum, not pass it.
  source->SetMinDistance(40);
  EXPECT_EQ(source->minDistance(), 40);
}

}  // namespace
}  // namespace engine::audio_test
