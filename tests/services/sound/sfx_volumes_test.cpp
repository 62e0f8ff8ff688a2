// The music and effect volumes: stored in the save record, set on the mixer, heard on the sources.

#include <gtest/gtest.h>

#include <limits>

#include "flow/trace_capture.h"
#include "services/sound/sfx_fixture.h"

namespace hunt::sound_test {
namespace {

using SFXVolumesTest = SFXFixture;

float MixerValue(const char* parameter) {
  float value = -1;
  EXPECT_TRUE(QNT_SFXController::Instance()->SoundMixer->GetFloat(parameter, value));
  return value;
}

TEST_F(SFXVolumesTest, TheSaveRecordsVolumesReachTheMixerAndWhatIsHeard) {
  SaveData::Instance()->MusicVolume = 0.25f;
  SaveData::Instance()->SFXVolume = 0.5f;
  auto* sound = Build();
  test_support::TraceCapture trace;
  sound->Initialize();
  EXPECT_FLOAT_EQ(MixerValue("MusicVolume"), 0.25f);
  EXPECT_FLOAT_EQ(MixerValue("SFXVolume"), 0.5f);
  sound->PlayMusicLoop(SoundType::MenusMusic);
  sound->PlaySingleSFX(SoundType::ButtonPressed);
  EXPECT_FLOAT_EQ(Music().EffectiveVolume(), sound->MenusMusicVolume * 0.25f);
  EXPECT_FLOAT_EQ(Effects().EffectiveVolume(), 0.5f);

  auto mixer = trace.Events("mixer");
  ASSERT_EQ(mixer.size(), 2u);
  EXPECT_EQ(mixer[0]["parameter"], "MusicVolume");
  EXPECT_EQ(mixer[0]["value"], 0.25);
  EXPECT_EQ(mixer[1]["parameter"], "SFXVolume");
  EXPECT_EQ(mixer[1]["value"], 0.5);
  EXPECT_TRUE(test_support::CallsInOrder(trace.Calls(), {"sound load_volumes", "sound play MenusMusic"}));
}

TEST_F(SFXVolumesTest, SliderValuesGoToTheMixerUnchanged) {
  auto* sound = Build();
  test_support::TraceCapture trace;
  sound->SetMusicVolume(0.7f);
  sound->SetSFXVolume(0);
  EXPECT_FLOAT_EQ(MixerValue("MusicVolume"), 0.7f);
  EXPECT_FLOAT_EQ(MixerValue("SFXVolume"), 0);
  // The record is the settings panel's to write; a preview leaves it.
  EXPECT_FLOAT_EQ(SaveData::Instance()->MusicVolume, 1);
  auto events = trace.Events("sound");
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0]["action"], "music_volume");
  EXPECT_EQ(events[0]["volume"], 0.7);  // as written, not as the float's binary value
  EXPECT_EQ(events[1]["action"], "sfx_volume");
  // A value that is not a number is refused by the mixer and changes nothing.
  sound->SetMusicVolume(std::numeric_limits<float>::quiet_NaN());
  EXPECT_FLOAT_EQ(MixerValue("MusicVolume"), 0.7f);
  EXPECT_TRUE(Logged(engine::LogLevel::Warning, "is no value for \"MusicVolume\""));
}

TEST_F(SFXVolumesTest, WithoutASaveRecordTheVolumesStayAndItIsSaid) {
  auto* sound = Build();
  sound->SetMusicVolume(0.4f);
  SaveData::ResetInstance();
  sound->LoadDefaultVolumes();
  EXPECT_TRUE(Logged(engine::LogLevel::Warning, "no save record is loaded"));
  EXPECT_FLOAT_EQ(MixerValue("MusicVolume"), 0.4f);
}

}  // namespace
}  // namespace hunt::sound_test
