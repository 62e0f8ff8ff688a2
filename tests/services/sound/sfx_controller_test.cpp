// Every request to the sound controller is recorded in the trace with the clip it plays.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "flow/trace_capture.h"
#include "services/sound/qnt_sfx_controller.h"
#include "support/game_fixture.h"

namespace hunt {
namespace {

class SFXControllerTest : public test_support::GameFixture {
 protected:
  QNT_SFXController* Make() { return engine::GameObject::Create("SFXController")->AddComponent<QNT_SFXController>(); }
};

TEST_F(SFXControllerTest, EffectsPlayTheirMappedClipOnTheEffectSource) {
  auto* sound = Make();
  test_support::TraceCapture trace;
  for (auto type : {SoundType::GameSplash, SoundType::LevelComplete, SoundType::LevelFailed, SoundType::ButtonPressed,
                    SoundType::CountDown, SoundType::VirtualItemPurchased, SoundType::MenusMusic}) {
    sound->PlaySingleSFX(type);
  }
  auto events = trace.Events("sound");
  ASSERT_EQ(events.size(), 7u);
  for (auto& event : events) {
    EXPECT_EQ(event["source"], "SFXAudioSource");
    EXPECT_EQ(event["action"], "play");
  }
  std::vector<nlohmann::ordered_json> clips;
  for (auto& event : events) clips.push_back(event["clip"]);
  // A music type has no effect clip: the source plays its current clip again.
  EXPECT_EQ(clips, (std::vector<nlohmann::ordered_json>{"SplashScreen", "LevelComplete", "LevelFailed", "ButtonPress",
                                                        "CountDown", "VirtualItemPurchase", nullptr}));
}

TEST_F(SFXControllerTest, MenuMusicCarriesOnUntilStoppedOrCrossFadedAway) {
  auto* sound = Make();
  test_support::TraceCapture trace;
  sound->PlayMusicLoop(SoundType::MenusMusic);
  sound->PlayMusicLoop(SoundType::MenusMusic);
  sound->StopMusicLoop();
  sound->PlayMusicLoop(SoundType::MenusMusic);
  sound->CrossFadeMusicLoop(SoundType::GamePlayMusic);
  sound->PlayMusicLoop(SoundType::MenusMusic);
  sound->PauseMusicSource();
  sound->ResumeMusicSource();
  EXPECT_EQ(trace.Calls(), (std::vector<std::string>{"sound play MenusMusic", "sound continue MenusMusic", "sound stop",
                                                     "sound play MenusMusic", "sound crossfade GamePlayMusic",
                                                     "sound play MenusMusic", "sound pause", "sound resume"}));
  for (auto& event : trace.Events("sound")) EXPECT_EQ(event["source"], "BGAudioSource");
}

}  // namespace
}  // namespace hunt
