// The background music as a player hears it: one menu loop across the menu screens, a cross-fade
// into the hunt's music on real time, held while the game is paused.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "flow/trace_capture.h"
#include "services/sound/sfx_fixture.h"

namespace hunt::sound_test {
namespace {

using SFXMusicTest = SFXFixture;

// What every menu screen does when it starts.
class MenuScreen : public engine::Component {
 protected:
  void Start() override { QNT_SFXController::Instance()->PlayMusicLoop(SoundType::MenusMusic); }
};

TEST_F(SFXMusicTest, MenuMusicRunsOnAcrossTheMenuScenesWithoutRestarting) {
  for (const char* scene : {"TestMenuA", "TestMenuB", "TestMenuC"}) {
    engine::SceneManager::Register(scene, [scene] { engine::GameObject::Create(scene)->AddComponent<MenuScreen>(); });
  }
  Build();
  test_support::TraceCapture trace;
  float last = -1;
  for (const char* scene : {"TestMenuA", "TestMenuB", "TestMenuC"}) {
    SCOPED_TRACE(scene);
    engine::SceneManager::LoadScene(scene);
    RunFor(1.0);
    EXPECT_EQ(engine::SceneManager::activeSceneName(), scene);
    EXPECT_EQ(ClipOn(Music()), "MenuLoop");
    EXPECT_TRUE(Music().isPlaying());
    // Never back to the start: the loop is 8 s long, so its time only grows here.
    EXPECT_GT(Music().time(), last + 0.9f);
    last = Music().time();
  }
  EXPECT_EQ(trace.Count("sound play MenusMusic"), 1);
  EXPECT_EQ(trace.Count("sound continue MenusMusic"), 2);
  auto plays = trace.Events("sound");
  ASSERT_FALSE(plays.empty());
  EXPECT_FLOAT_EQ(plays[0]["volume"].get<float>(), QNT_SFXController::Instance()->MenusMusicVolume);
}

TEST_F(SFXMusicTest, AfterStopTheMenuMusicStartsAfreshAtItsVolume) {
  auto* sound = Build();
  sound->PlayMusicLoop(SoundType::MenusMusic);
  RunFor(2.0);
  Music().SetVolume(0.1f);
  sound->StopMusicLoop();
  EXPECT_FALSE(Music().isPlaying());
  EXPECT_FALSE(sound->Initialized);
  sound->PlayMusicLoop(SoundType::MenusMusic);
  EXPECT_TRUE(Music().isPlaying());
  EXPECT_FLOAT_EQ(Music().time(), 0);
  EXPECT_FLOAT_EQ(Music().volume(), sound->MenusMusicVolume);
  EXPECT_TRUE(Music().loop());
}

TEST_F(SFXMusicTest, GameplayMusicRestartsEvenWhilePlayingAtTheVolumeItHas) {
  auto* sound = Build();
  Music().SetVolume(0.3f);
  sound->PlayMusicLoop(SoundType::GamePlayMusic);
  RunFor(1.0);
  sound->PlayMusicLoop(SoundType::GamePlayMusic);
  EXPECT_EQ(ClipOn(Music()), "GameplayLoop");
  EXPECT_FLOAT_EQ(Music().time(), 0);
  EXPECT_FLOAT_EQ(Music().volume(), 0.3f);
  EXPECT_FALSE(sound->Initialized);
}

TEST_F(SFXMusicTest, CrossFadeIntoGameplayTakesASecondOfRealTimeEvenWhilePaused) {
  auto* sound = Build();
  sound->PlayMusicLoop(SoundType::MenusMusic);
  RunFor(0.5);
  engine::Time::SetTimeScale(0.01f);
  test_support::TraceCapture trace;
  sound->CrossFadeMusicLoop(SoundType::GamePlayMusic);
  EXPECT_FALSE(sound->Initialized);

  // Frame by frame: when the new music comes in and when the fade is done, in real seconds.
  double start = engine::Time::realtimeAsDouble();
  double switched = -1, done = -1;
  std::vector<float> volumes;
  while (engine::Time::realtimeAsDouble() - start < 2 && done < 0) {
    Frame();
    volumes.push_back(Music().volume());
    if (switched < 0 && ClipOn(Music()) == "GameplayLoop") switched = engine::Time::realtimeAsDouble() - start;
    if (trace.Count("sound fade_done GamePlayMusic") == 1) done = engine::Time::realtimeAsDouble() - start;
  }
  EXPECT_NEAR(switched, 0.5, 0.05);
  EXPECT_NEAR(done, 1.0, 0.08);
  EXPECT_TRUE(Music().isPlaying());
  // The out half runs from 1 toward the gameplay volume; the in half from silence up to it.
  float target = sound->GamePlayVolume;
  ASSERT_LT(target, 1);
  EXPECT_GT(volumes.front(), target);
  EXPECT_NEAR(Music().volume(), target, 1e-5);
  float lowest = *std::min_element(volumes.begin(), volumes.end());
  EXPECT_LT(lowest, 0.1f);
  EXPECT_TRUE(test_support::CallsInOrder(trace.Calls(), {"sound crossfade GamePlayMusic", "sound fade_in GamePlayMusic",
                                                         "sound fade_done GamePlayMusic"}));

  // The hunt's controller asks for the menu music when it starts: it replaces the gameplay music.
  sound->PlayMusicLoop(SoundType::MenusMusic);
  EXPECT_EQ(ClipOn(Music()), "MenuLoop");
  EXPECT_TRUE(sound->Initialized);
}

TEST_F(SFXMusicTest, ACrossFadeToSomethingThatIsNotMusicFadesIntoSilence) {
  auto* sound = Build();
  sound->PlayMusicLoop(SoundType::MenusMusic);
  sound->CrossFadeMusicLoop(SoundType::ButtonPressed);
  // Not the gameplay music: the menu loop counts as running still.
  EXPECT_TRUE(sound->Initialized);
  RunFor(1.2);
  EXPECT_FALSE(Music().isPlaying());
  EXPECT_EQ(Music().clip(), nullptr);
}

TEST_F(SFXMusicTest, PauseHoldsTheMusicWhereItIsAndResumeGoesOn) {
  auto* sound = Build();
  sound->PlayMusicLoop(SoundType::MenusMusic);
  RunFor(1.0);
  sound->PauseMusicLoop();
  float held = Music().time();
  RunFor(1.0);
  EXPECT_FALSE(Music().isPlaying());
  EXPECT_FLOAT_EQ(Music().time(), held);
  sound->ResumMusicLoop();
  RunFor(0.5);
  EXPECT_TRUE(Music().isPlaying());
  EXPECT_NEAR(Music().time(), held + 0.5f, 0.02f);
  // Effects are not held by the music's pause.
  sound->PauseMusicSource();
  sound->PlaySingleSFX(SoundType::ButtonPressed);
  EXPECT_TRUE(Effects().isPlaying());
  sound->ResumeMusicSource();
  EXPECT_TRUE(Music().isPlaying());
}

}  // namespace
}  // namespace hunt::sound_test
