// Every request to the sound controller is recorded in the trace with the clip it plays, and the
// effects land on the one effect source.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "flow/trace_capture.h"
#include "services/sound/sfx_fixture.h"

namespace hunt::sound_test {
namespace {

using SFXControllerTest = SFXFixture;

// Drives the sound controller and checks it from two sides: the state of its music and effect
// sources, and the events a TraceCapture gathers. Build() gives a controller from the content
// template, with clips and a mixer, while MakeBare() adds the component alone. Music() and
// Effects() reach the sources through the controller's instance, so a test makes a controller
// before it uses them. A clip goes by two names here: the trace gives the controller's slot, such
// as ButtonPress, and the source holds the generated clip, such as Click.
TEST_F(SFXControllerTest, EffectsPlayTheirMappedClipOnTheEffectSource) {
  auto* sound = Build();
  test_support::TraceCapture trace;
  struct Case {
    SoundType type;
    const char* heard;  // the generated clip on the effect source
  };
  // The order of the last two rows matters. MenusMusic has no effect clip, so the source still
  // holds the PurchaseChime that the row before it left there.
  const Case cases[] = {{SoundType::GameSplash, "SplashSting"},  {SoundType::LevelComplete, "WinStinger"},
                        {SoundType::LevelFailed, "LoseStinger"}, {SoundType::ButtonPressed, "Click"},
                        {SoundType::CountDown, "CountdownTick"}, {SoundType::VirtualItemPurchased, "PurchaseChime"},
                        {SoundType::MenusMusic, "PurchaseChime"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(EnumName(c.type));
    sound->PlaySingleSFX(c.type);
    EXPECT_EQ(ClipOn(Effects()), c.heard);
    EXPECT_TRUE(Effects().isPlaying());
    EXPECT_FALSE(Music().isPlaying());
  }
  auto events = trace.Events("sound");
  ASSERT_EQ(events.size(), 7u);
  for (auto& event : events) {
    EXPECT_EQ(event["source"], "SFXAudioSource");
    EXPECT_EQ(event["action"], "play");
  }
  // Kept as JSON values rather than strings because the last event carries a null clip.
  std::vector<nlohmann::ordered_json> clips;
  for (auto& event : events) clips.push_back(event["clip"]);
  // A music type has no effect clip: the source plays its current clip again.
  EXPECT_EQ(clips, (std::vector<nlohmann::ordered_json>{"SplashScreen", "LevelComplete", "LevelFailed", "ButtonPress",
                                                        "CountDown", "VirtualItemPurchase", nullptr}));
}

TEST_F(SFXControllerTest, EffectsShareOneSourceAndANewOneReplacesThePlayingOne) {
  auto* sound = Build();
  sound->PlaySingleSFX(SoundType::LevelComplete);
  RunFor(0.5);
  // Half a second has run; the check at 0.4 leaves room for frame rounding and proves the stinger
  // was well under way.
  EXPECT_GT(Effects().time(), 0.4f);
  // A click over a stinger cuts the stinger off.
  sound->PlaySingleSFX(SoundType::ButtonPressed);
  EXPECT_EQ(ClipOn(Effects()), "Click");
  EXPECT_FLOAT_EQ(Effects().time(), 0);
  Frame();
  // One frame moves the click off zero, so the zero after the next request can only come from a
  // restart.
  float into_first = Effects().time();
  EXPECT_GT(into_first, 0);
  // Twice in quick succession: the click starts over.
  sound->PlaySingleSFX(SoundType::ButtonPressed);
  EXPECT_FLOAT_EQ(Effects().time(), 0);
  EXPECT_TRUE(Effects().isPlaying());
  // The click plays as the source's own clip, not as a one-shot layered on top, which is why a new
  // effect replaces the old one.
  EXPECT_EQ(Effects().oneShotsPlaying(), 0);
  // The 50 ms click ends on its own.
  RunFor(0.1);
  EXPECT_FALSE(Effects().isPlaying());
}

TEST_F(SFXControllerTest, MenuMusicCarriesOnUntilStoppedOrCrossFadedAway) {
  // No clips are set here, yet each request is still traced, so the order can be checked without
  // sound.
  auto* sound = MakeBare();
  test_support::TraceCapture trace;
  sound->PlayMusicLoop(SoundType::MenusMusic);
  sound->PlayMusicLoop(SoundType::MenusMusic);
  sound->StopMusicLoop();
  sound->PlayMusicLoop(SoundType::MenusMusic);
  // The fade to gameplay music ends the menu loop's claim to be running, so the next menu request
  // is traced as "play" and not "continue".
  sound->CrossFadeMusicLoop(SoundType::GamePlayMusic);
  sound->PlayMusicLoop(SoundType::MenusMusic);
  sound->PauseMusicSource();
  sound->ResumeMusicSource();
  // A button click is no music type: the request is traced as "none", without a clip name.
  sound->PlayMusicLoop(SoundType::ButtonPressed);
  EXPECT_EQ(trace.Calls(),
            (std::vector<std::string>{"sound play MenusMusic", "sound continue MenusMusic", "sound stop",
                                      "sound play MenusMusic", "sound crossfade GamePlayMusic", "sound play MenusMusic",
                                      "sound pause", "sound resume", "sound none"}));
  for (auto& event : trace.Events("sound")) EXPECT_EQ(event["source"], "BGAudioSource");
}

TEST_F(SFXControllerTest, ABareControllerMakesItsOwnSourcesAndLogsWhatItCannotPlay) {
  auto* sound = MakeBare();
  ASSERT_TRUE(sound->BGAudioSource);
  ASSERT_TRUE(sound->SFXAudioSource);
  EXPECT_EQ(sound->BGAudioSource->gameObject().Path(), "SFXController/BGAudioSource");
  EXPECT_TRUE(sound->BGAudioSource->loop());
  EXPECT_FALSE(sound->SFXAudioSource->loop());
  sound->PlayMusicLoop(SoundType::MenusMusic);
  EXPECT_TRUE(Logged(engine::LogLevel::Warning, "no MenusMusic clip is set; nothing plays"));
  // The menu loop still counts as running: the screens after it do not ask again.
  EXPECT_TRUE(sound->Initialized);
  sound->PlaySingleSFX(SoundType::ButtonPressed);
  EXPECT_TRUE(Logged(engine::LogLevel::Warning, "no ButtonPress clip is set"));
  sound->SetMusicVolume(0.5f);
  EXPECT_TRUE(Logged(engine::LogLevel::Warning, "has no SoundMixer; MusicVolume stays as it is"));
  EXPECT_FALSE(Music().isPlaying());
  EXPECT_FALSE(Effects().isPlaying());
}

TEST_F(SFXControllerTest, ASecondControllerIsTheCopyAndGoes) {
  auto* first = Build();
  // The return value is dropped because Build() hands back the instance, which is still the first
  // controller.
  Build();
  EXPECT_EQ(QNT_SFXController::Instance(), first);
  EXPECT_EQ(engine::FindObjectsOfType<QNT_SFXController>().size(), 1u);
  // Two sources are the first controller's own pair; the copy's sources must go with it.
  EXPECT_EQ(engine::FindObjectsOfType<engine::AudioSource>().size(), 2u);
}

TEST_F(SFXControllerTest, ContentMistakesAreLoggedAndKeepTheDefaults) {
  // The override has to be in place before Build(), which instantiates the template.
  engine::Resources::SetOverride("Content/Sound/SoundController",
                                 {{"MenusMusicVolume", 4}, {"Clips", {{"ButtonPress", "Sound/Nope"}}}});
  auto* sound = Build();
  EXPECT_FLOAT_EQ(sound->MenusMusicVolume, 1);
  EXPECT_TRUE(Logged(engine::LogLevel::Warning, "MenusMusicVolume 4 is outside 0..1"));
  EXPECT_TRUE(Logged(engine::LogLevel::Error, "no sound at \"Sound/Nope\"; ButtonPress has no clip"));
  EXPECT_EQ(sound->ButtonPress, nullptr);
  // The override names only ButtonPress, so the other clips keep their defaults.
  ASSERT_NE(sound->MenusMusic, nullptr);
  EXPECT_EQ(sound->MenusMusic->name(), "MenuLoop");
}

TEST_F(SFXControllerTest, ReportsItsStateAndTheMixersVolumes) {
  auto* sound = Build();
  sound->PlayMusicLoop(SoundType::MenusMusic);
  sound->SetSFXVolume(0.3f);
  nlohmann::ordered_json fields;
  sound->Report(fields);
  EXPECT_EQ(fields["Initialized"], true);
  EXPECT_EQ(fields["MenusMusic"], "MenuLoop");
  EXPECT_EQ(fields["BGAudioSource"], "SFXController/BGAudioSource");
  EXPECT_EQ(fields["SoundMixer"], "SoundMixer");
  EXPECT_EQ(fields["MusicVolume"], 1.0);
  // Compared as a float because 0.3 has no exact binary form, unlike the 1.0 above.
  EXPECT_FLOAT_EQ(fields["SFXVolume"].get<float>(), 0.3f);
}

}  // namespace
}  // namespace hunt::sound_test
