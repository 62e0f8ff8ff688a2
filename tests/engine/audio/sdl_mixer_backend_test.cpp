/*
 * Tests the SDL_mixer backend on the dummy audio driver, so no sound hardware is needed. The first
 * test sends the same calls to this backend and to the silent one and compares their voice states
 * after each step, which makes the silent backend the reference for timing. The next two look at
 * the mixer's channels: whether they sound, how loud, and how they are panned. The last two go
 * through InstallDeviceAudio and ordinary sources, once with a working driver and once without;
 * they close the fixture's own mixer first.
 */
#include "engine/audio/sdl_mixer_backend.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_fixture.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"

namespace engine::audio_test {
namespace {

using Voice = AudioBackend::Voice;

// A clip that is not silence, so a converted chunk carries real samples.
std::shared_ptr<AudioClip> Tone(const std::string& name, double seconds) {
  // The argument of the sine is in radians, so 2200 per second is a tone of about 350 Hz.
  return AudioClip::Generate(name, seconds, [](double t) { return static_cast<float>(std::sin(t * 2200)); });
}

class SdlMixerBackendTest : public AudioFixture {
 protected:
  void SetUp() override {
    AudioFixture::SetUp();
    mixer_ = SdlMixerBackend::Open();
    ASSERT_TRUE(mixer_) << "the dummy audio driver opens as a device";
  }
  void TearDown() override {
    // The mixer goes before the base fixture is torn down, the reverse of the order in SetUp.
    mixer_.reset();
    AudioFixture::TearDown();
  }

  // Runs the same call on both backends and checks that their states of every voice agree.
  void Both(const std::function<void(AudioBackend&, const std::vector<Voice>&)>& call) {
    // Each backend gets its own handles, paired by index, so a call must pick its voice from the
    // list it is given and not keep a handle from the other backend.
    call(silent_, silent_voices_);
    call(*mixer_, mixer_voices_);
    ASSERT_EQ(silent_voices_.size(), mixer_voices_.size());
    // Gain and pan are not compared here; the channel tests below check them through the mixer.
    for (size_t i = 0; i < silent_voices_.size(); ++i) {
      auto expected = silent_.State(silent_voices_[i]);
      auto actual = mixer_->State(mixer_voices_[i]);
      EXPECT_EQ(actual.active, expected.active) << "voice " << i;
      EXPECT_EQ(actual.paused, expected.paused) << "voice " << i;
      EXPECT_DOUBLE_EQ(actual.position, expected.position) << "voice " << i;
      EXPECT_EQ(actual.settings.pitch, expected.settings.pitch) << "voice " << i;
      EXPECT_EQ(actual.settings.loop, expected.settings.loop) << "voice " << i;
    }
  }
  void StartBoth(std::shared_ptr<const AudioClip> clip, double offset, VoiceSettings settings) {
    silent_voices_.push_back(silent_.Start(clip, offset, settings));
    mixer_voices_.push_back(mixer_->Start(clip, offset, settings));
    // The empty call changes nothing and just runs the comparison, so a wrong starting state shows
    // up before time moves.
    Both([](AudioBackend&, const std::vector<Voice>&) {});
  }

  SilentAudioBackend silent_;
  std::unique_ptr<SdlMixerBackend> mixer_;
  // Entry i here and entry i of mixer_voices_ stand for the same voice, in the order of the
  // StartBoth calls. Entries stay after a voice ends, so finished voices are still compared.
  std::vector<Voice> silent_voices_;
  std::vector<Voice> mixer_voices_;
};

TEST_F(SdlMixerBackendTest, StatesMatchTheSilentBackendThroughEveryKindOfCall) {
  auto music = Tone("music", 4);
  auto shot = Tone("shot", 1);
  StartBoth(music, 1.0, {0.8f, 1, true});
  StartBoth(shot, 0, {1, 1, false});
  StartBoth(shot, 0.5, {1, -1, false});  // backwards from the middle
  StartBoth(music, 0, {0.5f, 2, false});

  // Voice 0 moves from 1.0 to 1.4, voice 1 to 0.4, and voice 3, at double rate, to 0.8.
  Both([](AudioBackend& b, auto&) { b.Advance(0.4, false); });
  Both([](AudioBackend& b, auto& v) { b.SetPaused(v[1], true); });
  Both([](AudioBackend& b, auto&) { b.Advance(0.3, false); });
  Both([](AudioBackend& b, auto& v) { b.Configure(v[0], {0.2f, 1.5f, true}); });
  Both([](AudioBackend& b, auto&) { b.Advance(0.25, true); });  // the global pause holds them all
  // The clip is four seconds long, so this position lies past its end; both backends have to place
  // it alike.
  Both([](AudioBackend& b, auto& v) { b.Seek(v[3], 7.5); });
  Both([](AudioBackend& b, auto&) { b.Advance(0.3, false); });  // voice 2 runs off its start
  Both([](AudioBackend& b, auto& v) { b.SetPaused(v[1], false); });
  // Voice 1 would go from 0.4 to 2.4 in a one-second clip. Voice 3 covers four seconds at double
  // rate, its clip's whole length, so it ends wherever the seek left it.
  Both([](AudioBackend& b, auto&) { b.Advance(2.0, false); });  // the shot and the sped-up music end
  // At rate 1.5 voice 0 moves 4.65 seconds here, more than one full pass of its four-second clip.
  Both([](AudioBackend& b, auto&) { b.Advance(3.1, false); });  // the loop wraps
  Both([](AudioBackend& b, auto& v) { b.Stop(v[0]); });

  EXPECT_FALSE(mixer_->State(mixer_voices_[0]).active);
  EXPECT_EQ(mixer_->State(mixer_voices_[0]).position, 0);
}

TEST_F(SdlMixerBackendTest, ChannelsFollowPauseTheGlobalPauseGainAndTheVoicesEnd) {
  auto clip = Tone("loop", 10);
  Voice music = mixer_->Start(clip, 0, {0.5f, 1, true});
  // Half a second of the clip is left. The globally paused step below uses none of it, the next
  // step takes it to 9.6, and the last step of 0.5 carries it past the end.
  Voice effect = mixer_->Start(clip, 9.5, {1, 1, false});
  EXPECT_TRUE(mixer_->Audible(music));
  EXPECT_TRUE(mixer_->Audible(effect));
  // SDL_mixer's volume runs from 0 to 128, so a gain of 0.5 is 64 and one of 0.25 is 32.
  EXPECT_EQ(mixer_->ChannelVolume(music), 64);

  mixer_->Configure(music, {0.25f, 1, true});
  EXPECT_EQ(mixer_->ChannelVolume(music), 32);

  mixer_->SetPaused(music, true);
  EXPECT_FALSE(mixer_->Audible(music));
  // The global pause arrives with Advance, so channels follow it at that call and not before.
  mixer_->Advance(0.1, true);
  EXPECT_FALSE(mixer_->Audible(effect)) << "the global pause silences every channel";
  mixer_->Advance(0.1, false);
  EXPECT_TRUE(mixer_->Audible(effect));
  EXPECT_FALSE(mixer_->Audible(music)) << "a voice paused by itself stays paused after the global pause";
  mixer_->SetPaused(music, false);
  EXPECT_TRUE(mixer_->Audible(music));

  // A backwards rate and a new position remake the chunk; the voice plays on.
  mixer_->Configure(music, {0.25f, -0.5f, true});
  EXPECT_TRUE(mixer_->Audible(music));
  mixer_->Seek(music, 3);
  EXPECT_TRUE(mixer_->Audible(music));
  // A rate too slow to hear keeps the voice but holds its channel silent.
  mixer_->Configure(music, {0.25f, 0, true});
  EXPECT_FALSE(mixer_->Audible(music));
  // Being silent is not being finished: the voice keeps its state, so a later rate could make it
  // sound again.
  EXPECT_TRUE(mixer_->State(music).active);

  mixer_->Advance(0.5, false);  // the effect runs off its clip's end
  EXPECT_FALSE(mixer_->State(effect).active);
  EXPECT_EQ(mixer_->ChannelVolume(effect), -1) << "a finished voice gives its channel back";
  mixer_->StopAll();
  EXPECT_FALSE(mixer_->State(music).active);
  EXPECT_FALSE(mixer_->Audible(music));
}

TEST_F(SdlMixerBackendTest, ChannelsArePannedAndKeepTheirPanWhenTheChunkIsRemade) {
  auto clip = Tone("bird", 4);
  Voice voice = mixer_->Start(clip, 0, {1, 1, true, 1});
  // The pair is left then right, each up to 255. Panning lowers the far side and keeps the near
  // one full: at -0.5 the right is 255 * 0.5, rounded to 128.
  EXPECT_EQ(mixer_->ChannelPanning(voice), std::make_pair(0, 255)) << "hard right";
  mixer_->Configure(voice, {1, 1, true, -0.5f});
  EXPECT_EQ(mixer_->ChannelPanning(voice), std::make_pair(255, 128));
  // A new rate makes a new chunk, and a new chunk drops the channel's effects: set again.
  mixer_->Configure(voice, {1, 1.5f, true, -0.5f});
  EXPECT_TRUE(mixer_->Audible(voice));
  EXPECT_EQ(mixer_->ChannelPanning(voice), std::make_pair(255, 128));
  mixer_->Configure(voice, {1, 1.5f, true, 0});
  EXPECT_EQ(mixer_->ChannelPanning(voice), std::make_pair(255, 255)) << "centred is full on both sides";
  mixer_->Configure(voice, {1, 1.5f, true, std::nanf("")});
  EXPECT_EQ(mixer_->ChannelPanning(voice), std::make_pair(255, 255)) << "a broken pan is centred";
  mixer_->Stop(voice);
  // The voice has no channel any more, which reads as -1 on both sides, unlike a silent side,
  // which is 0.
  EXPECT_EQ(mixer_->ChannelPanning(voice), std::make_pair(-1, -1));
}

TEST_F(SdlMixerBackendTest, SourcesPlayThroughTheInstalledDeviceBackend) {
  mixer_.reset();  // InstallDeviceAudio opens its own
  ASSERT_TRUE(InstallDeviceAudio());
  // The cast tells the device backend from the silent one, which would also play the source below
  // without an error.
  auto* device = dynamic_cast<SdlMixerBackend*>(&Audio::Backend());
  ASSERT_NE(device, nullptr);
  EXPECT_TRUE(InstallDeviceAudio()) << "a second call keeps the open device";
  EXPECT_EQ(&Audio::Backend(), device);

  auto* source = Source();
  source->SetClip(Tone("theme", 2));
  source->Play();
  Frames(5);
  // Five frames make 0.5 seconds, so a frame of this fixture lasts 0.1.
  EXPECT_NEAR(source->time(), 0.5, 1e-9);
  source->Pause();
  Frames(3);
  EXPECT_NEAR(source->time(), 0.5, 1e-9);
  source->UnPause();
  // Twenty frames are 2 seconds, more than the 1.5 left of the clip.
  Frames(20);
  EXPECT_FALSE(source->isPlaying()) << "a non-looping clip ends by the frame clock";
  // The installed backend is global, so the test takes it out again instead of leaving it to the
  // next one.
  Audio::SetBackend(nullptr);
}

TEST_F(SdlMixerBackendTest, NoAudioDeviceLeavesTheSilentBackendWithOneWarning) {
  mixer_.reset();
  const char* before = std::getenv("SDL_AUDIODRIVER");
  // Copied because setenv may change or free the text that getenv pointed to. The pointer itself
  // serves below just to tell an unset variable from an empty one.
  std::string saved = before ? before : "";
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  warnings_.clear();
  bool installed = InstallDeviceAudio();
  // The variable is put back before anything is checked, since a failing ASSERT leaves the test at
  // once and would pass the bad driver name on to later tests.
  if (before) {
    setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
  } else {
    unsetenv("SDL_AUDIODRIVER");
  }
  EXPECT_FALSE(installed);
  EXPECT_NE(dynamic_cast<SilentAudioBackend*>(&Audio::Backend()), nullptr);
  ASSERT_EQ(warnings_.size(), 1u);
  EXPECT_TRUE(Warned("no audio device"));

  auto* source = Source();
  source->SetClip(Tone("theme", 2));
  source->Play();
  Frames(2);
  EXPECT_TRUE(source->isPlaying()) << "the game plays on silently";
}

}  // namespace
}  // namespace engine::audio_test
