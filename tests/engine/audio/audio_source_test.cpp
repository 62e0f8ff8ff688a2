// An audio source on the silent backend keeps the state a player would hear: where the clip is,
// whether it plays, and when it ends.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_fixture.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/core/time.h"

namespace engine::audio_test {
namespace {

using AudioSourceTest = AudioFixture;

TEST_F(AudioSourceTest, TimeFollowsRealFramesAndANonLoopingClipEndsByItself) {
  auto* source = Source();
  source->SetClip(Clip("Sting", 1.0));
  source->Play();
  // Played during a frame, the clip has played none of it yet.
  EXPECT_TRUE(source->isPlaying());
  EXPECT_FLOAT_EQ(source->time(), 0);
  // Music and effects run on real time: a stopped game clock does not hold them.
  Time::SetTimeScale(0);
  Frames(4);
  EXPECT_NEAR(source->time(), 0.4, 1e-4);
  EXPECT_TRUE(source->isPlaying());
  Frames(6);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_FLOAT_EQ(source->time(), 0);
  EXPECT_EQ(dynamic_cast<SilentAudioBackend&>(Audio::Backend()).ActiveVoices(), 0);
}

TEST_F(AudioSourceTest, ALoopingClipWrapsAndPlaysOn) {
  auto* source = Source();
  source->SetClip(Clip("Loop", 1.0));
  source->SetLoop(true);
  source->Play();
  Frames(13);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->time(), 0.3, 1e-4);
  // Switched off mid-way, it finishes the pass it is in.
  source->SetLoop(false);
  Frames(8);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, PauseHoldsTheTimeAndStopRewinds) {
  auto* source = Source();
  source->SetClip(Clip("Music", 2.0));
  source->Play();
  Frames(3);
  source->Pause();
  Frames(5);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_TRUE(source->isPaused());
  EXPECT_NEAR(source->time(), 0.3, 1e-4);
  source->UnPause();
  Frames(2);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->time(), 0.5, 1e-4);
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_FALSE(source->isPaused());
  EXPECT_FLOAT_EQ(source->time(), 0);
  // Unpausing a stopped source plays nothing.
  source->UnPause();
  Frames(1);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, PlayRestartsAndAnotherClipReplacesWhatPlays) {
  auto* source = Source();
  auto first = Clip("First", 2.0);
  source->SetClip(first);
  source->Play();
  Frames(5);
  source->Play();
  EXPECT_FLOAT_EQ(source->time(), 0);
  Frames(1);
  EXPECT_NEAR(source->time(), 0.1, 1e-4);
  // A new clip stops the old one at once; it waits for Play.
  source->SetClip(Clip("Second", 2.0));
  EXPECT_FALSE(source->isPlaying());
  source->Play();
  EXPECT_EQ(source->clip()->name(), "Second");
  EXPECT_EQ(dynamic_cast<SilentAudioBackend&>(Audio::Backend()).ActiveVoices(), 1);
}

TEST_F(AudioSourceTest, OneShotsPlayOverTheClipAndEndOnTheirOwn) {
  auto* source = Source();
  auto music = Clip("Music", 5.0);
  source->SetClip(music);
  source->Play();
  auto shot = Clip("Shot", 0.25);
  source->PlayOneShot(shot);
  source->PlayOneShot(shot, 0.5f);
  EXPECT_EQ(source->oneShotsPlaying(), 2);
  EXPECT_EQ(source->clip(), music);
  Frames(3);
  EXPECT_EQ(source->oneShotsPlaying(), 0);
  EXPECT_TRUE(source->isPlaying());
  // Stop ends the one-shots with the clip.
  source->PlayOneShot(shot);
  source->Stop();
  EXPECT_EQ(source->oneShotsPlaying(), 0);
  EXPECT_EQ(dynamic_cast<SilentAudioBackend&>(Audio::Backend()).ActiveVoices(), 0);
}

TEST_F(AudioSourceTest, TheGlobalPauseHoldsEveryVoiceAndSilencesIt) {
  auto* music = Source("Music");
  music->SetClip(Clip("Loop", 3.0));
  music->Play();
  auto* effects = Source("Effects");
  effects->PlayOneShot(Clip("Click", 0.15));
  Frames(1);
  AudioListener::pause = true;
  Frames(10);
  EXPECT_NEAR(music->time(), 0.1, 1e-4);
  EXPECT_TRUE(music->isPlaying());  // held, not paused by the source
  EXPECT_EQ(effects->oneShotsPlaying(), 1);
  EXPECT_FLOAT_EQ(music->EffectiveVolume(), 0);
  AudioListener::pause = false;
  Frames(1);
  EXPECT_NEAR(music->time(), 0.2, 1e-4);
  EXPECT_EQ(effects->oneShotsPlaying(), 0);
  EXPECT_FLOAT_EQ(music->EffectiveVolume(), 1);
}

TEST_F(AudioSourceTest, PitchSetsThePlaybackRate) {
  struct Case {
    float pitch;
    float kept;    // the pitch the source holds (clamped to -3..3)
    double after;  // time after 3 frames of a 2-second clip
  };
  const Case cases[] = {{1, 1, 0.3}, {2, 2, 0.6}, {0.5f, 0.5f, 0.15}, {0, 0, 0}, {9, 3, 0.9}, {-1, -1, 1.7}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pitch);
    auto* source = Source();
    source->SetClip(Clip("Tune", 2.0));
    source->SetPitch(c.pitch);
    EXPECT_FLOAT_EQ(source->pitch(), c.kept);
    source->Play();
    Frames(3);
    EXPECT_NEAR(source->time(), c.after, 1e-4);
    EXPECT_TRUE(source->isPlaying());
    source->Stop();
  }
  // Played backwards, a clip ends at its start.
  auto* reversed = Source();
  reversed->SetClip(Clip("Tune", 0.5));
  reversed->SetPitch(-1);
  reversed->Play();
  Frames(6);
  EXPECT_FALSE(reversed->isPlaying());
}

TEST_F(AudioSourceTest, ValuesThatAreNotNumbersAreRefusedAndVolumeIsClamped) {
  auto* source = Source();
  source->SetVolume(0.4f);
  source->SetVolume(std::numeric_limits<float>::quiet_NaN());
  EXPECT_FLOAT_EQ(source->volume(), 0.4f);
  source->SetPitch(std::numeric_limits<float>::infinity());
  EXPECT_FLOAT_EQ(source->pitch(), 1);
  EXPECT_TRUE(Warned("volume nan refused"));
  EXPECT_TRUE(Warned("pitch inf refused"));
  source->SetVolume(7);
  EXPECT_FLOAT_EQ(source->volume(), 1);
  source->SetVolume(-1);
  EXPECT_FLOAT_EQ(source->volume(), 0);
}

TEST_F(AudioSourceTest, TimeSetWhileStoppedIsWhereTheNextPlayStarts) {
  auto* source = Source();
  source->SetClip(Clip("Tune", 2.0));
  source->SetTime(1.5f);
  EXPECT_FLOAT_EQ(source->time(), 1.5f);
  source->Play();
  Frames(2);
  EXPECT_NEAR(source->time(), 1.7, 1e-4);
  source->SetTime(99);  // clamped to the clip's length: it ends at the next frame
  Frames(1);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, NothingToPlayOrADisabledSourceIsLoggedAndSilent) {
  auto* source = Source();
  source->Play();
  EXPECT_TRUE(Warned("has no clip to play"));
  source->PlayOneShot(nullptr);
  EXPECT_TRUE(Warned("a one-shot needs a clip"));
  source->SetClip(Clip("Tune", 2.0));
  source->Play();
  // Switching a source off silences it.
  source->SetEnabled(false);
  EXPECT_FALSE(source->isPlaying());
  source->Play();
  EXPECT_TRUE(Warned("is disabled and cannot play"));
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(dynamic_cast<SilentAudioBackend&>(Audio::Backend()).ActiveVoices(), 0);
}

TEST_F(AudioSourceTest, ADestroyedSourceLeavesNoVoiceBehind) {
  auto* source = Source();
  source->SetClip(Clip("Tune", 2.0));
  source->SetLoop(true);
  source->Play();
  source->PlayOneShot(Clip("Shot", 1.0));
  DestroyImmediate(&source->gameObject());
  Frames(1);
  EXPECT_EQ(dynamic_cast<SilentAudioBackend&>(Audio::Backend()).ActiveVoices(), 0);
}

TEST_F(AudioSourceTest, ReportsWhatIsHeard) {
  auto* source = Source();
  source->SetClip(Clip("Tune", 2.0));
  source->SetLoop(true);
  source->SetVolume(0.5f);
  source->Play();
  Frames(2);
  nlohmann::ordered_json fields;
  source->Report(fields);
  EXPECT_EQ(fields["clip"], "Tune");
  EXPECT_EQ(fields["isPlaying"], true);
  EXPECT_NEAR(fields["time"].get<double>(), 0.2, 1e-4);
  EXPECT_EQ(fields["volume"], 0.5);
  EXPECT_EQ(fields["loop"], true);
  EXPECT_EQ(fields["outputAudioMixerGroup"], nullptr);
}

}  // namespace
}  // namespace engine::audio_test
