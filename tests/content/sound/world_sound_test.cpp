// The hunting world heard in the real gameplay scene: the hunter's steps follow his walk, a
// flying bird beats its wings until it is shot, a bullet thumps where it strikes, and the sound
// switch silences every world sound with the other effects.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "content/scenes/game_play/fixture.h"
#include "content/sound/bird_voice.h"
#include "content/sound/footsteps.h"
#include "content/sound/hit_sound.h"
#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/core/resources.h"
#include "hunting/character_motor/ask_character_motor.h"
#include "hunting/damage/damage_manager.h"
#include "hunting/input/fps_input_controller.h"
#include "hunting/pickups/the_player.h"
#include "hunting/the_game_manager.h"
#include "packages/weapon_kit/bullet.h"
#include "services/sound/qnt_sfx_controller.h"

namespace hunt::content {
namespace {

float Across(engine::Vector3 from, engine::Vector3 to) { return std::hypot(to.x - from.x, to.z - from.z); }

class WorldSoundTest : public GamePlayFixture {
 protected:
  // The bird-hunting level, briefing closed.
  void Play() {
    ASSERT_NE(Open(2), nullptr);
    ASSERT_EQ(Press("Canvas/LevelBrief/HideLevelBrief"), engine::ClickResult::Ok);
    Frame();
    hunter = engine::FindObjectOfType<ThePlayer>();
    ASSERT_NE(hunter, nullptr);
    motor = hunter->GetComponent<ASKCharacterMotor>();
    steps = hunter->GetComponent<Footsteps>();
    ASSERT_NE(steps, nullptr);
    // The test drives the motor itself, as the input controller would.
    hunter->GetComponent<FPSInputController>()->SetEnabled(false);
  }
  // Walks forward for `seconds`; returns how far he got over the ground.
  float Walk(double seconds, float boost = 1) {
    engine::Vector3 from = hunter->transform().position();
    double until = engine::Time::realtimeAsDouble() + seconds;
    while (engine::Time::realtimeAsDouble() + 1e-9 < until) {
      motor->inputMoveDirection = {0, 0, 1};
      motor->boostMults = boost;
      Frame();
    }
    motor->inputMoveDirection = {};
    return Across(from, hunter->transform().position());
  }
  // The shipped sources that play into the effects group: every one but the music's.
  static std::vector<engine::AudioSource*> WorldSources() {
    std::vector<engine::AudioSource*> found;
    for (auto* source : engine::FindObjectsOfType<engine::AudioSource>()) {
      if (source->gameObject().name != "BGAudioSource" && source->gameObject().name != "SFXAudioSource") {
        found.push_back(source);
      }
    }
    return found;
  }
  // A round fired at `aim` from a few metres off.
  static void Fire(engine::Vector3 aim) {
    auto* round = engine::Resources::Instantiate("Hunting/Bullet");
    ASSERT_NE(round, nullptr);
    round->transform().SetPosition(aim + engine::Vector3{6, 0.5f, 0});
    round->GetComponent<weapon_kit::Bullet>()->SetForward(aim - round->transform().position());
  }

  ThePlayer* hunter = nullptr;
  ASKCharacterMotor* motor = nullptr;
  Footsteps* steps = nullptr;
};

TEST_F(WorldSoundTest, TheHuntersStepsFollowHisWalkAndStopWhenHeStandsOrFlies) {
  Play();
  RunFor(2);
  EXPECT_EQ(steps->steps(), 0) << "standing makes no steps";

  float walked = Walk(4);
  ASSERT_GT(walked, 6) << "he walked";
  int walking = steps->steps();
  // One step a stride, the first half a stride in.
  EXPECT_NEAR(walking, std::floor(walked / steps->strideLength + 0.5f), 1.0);
  auto* source = hunter->GetComponent<engine::AudioSource>();
  ASSERT_NE(source, nullptr);
  EXPECT_EQ(source->spatialBlend(), 0) << "his own feet are plain sound";

  RunFor(2);
  EXPECT_EQ(steps->steps(), walking) << "standing again, no more steps";

  float sprinted = Walk(4, FPSInputController::kSprintBoost);
  int sprinting = steps->steps() - walking;
  EXPECT_GT(sprinted, walked * 1.2f);
  EXPECT_GT(sprinting, walking) << "a sprint steps faster";
  EXPECT_LE(sprinting, 4 * steps->fastestCadence + 1) << "but never faster than feet can";

  // Lifted well above the ground and walking on through the fall: no steps in the air.
  hunter->transform().SetPosition(hunter->transform().position() + engine::Vector3{0, 25, 0});
  Frame();
  int before_fall = steps->steps();
  Walk(1.2);
  EXPECT_FALSE(motor->IsGrounded());
  EXPECT_EQ(steps->steps(), before_fall);
}

TEST_F(WorldSoundTest, AFlyingBirdBeatsItsWingsWhereItIsUntilAShotKillsIt) {
  Play();
  auto* director = TheGameManager::Instance();
  ASSERT_TRUE(director->CurrentTask);
  RunFor(0.5);
  engine::GameObject& bird = director->CurrentTask->transform().GetChild(0)->gameObject();
  auto* voice = bird.GetComponent<BirdVoice>();
  auto* wings = bird.GetComponent<engine::AudioSource>();
  ASSERT_NE(voice, nullptr);
  ASSERT_NE(wings, nullptr);
  ASSERT_NE(wings->clip(), nullptr);
  EXPECT_EQ(wings->clip()->name(), "WingFlaps");
  EXPECT_TRUE(wings->isPlaying());
  EXPECT_TRUE(wings->loop());
  EXPECT_EQ(wings->spatialBlend(), 1);
  auto* listener = engine::AudioListener::Current();
  ASSERT_NE(listener, nullptr);
  EXPECT_TRUE(listener->transform().IsChildOf(hunter->transform())) << "heard from the hunter's camera";
  // Far birds are quieter than the same bird close by.
  float far = wings->EffectiveVolume();
  EXPECT_GT(far, 0);
  // It calls now and then.
  RunFor(12);
  EXPECT_GT(voice->callsMade(), 0);
  // The pause screen stills the flock, and its wings with it.
  engine::Time::SetTimeScale(0.01f);
  Frame();
  EXPECT_TRUE(wings->isPaused());
  engine::Time::SetTimeScale(1);
  Frame();
  EXPECT_TRUE(wings->isPlaying());

  auto* hits = bird.GetComponent<HitSound>();
  ASSERT_NE(hits, nullptr);
  Fire(bird.transform().position());
  RunFor(0.2);
  EXPECT_TRUE(bird.GetComponent<DamageManager>()->isDead);
  EXPECT_TRUE(voice->silenced());
  EXPECT_FALSE(wings->isPlaying());
  EXPECT_EQ(wings->oneShotsPlaying(), 0);
  EXPECT_EQ(hits->hits(), 1);
  // The thump rings where the bird was hit, on its own object.
  auto* thump = At("HitSound");
  ASSERT_NE(thump, nullptr);
  auto* thump_source = thump->GetComponent<engine::AudioSource>();
  ASSERT_NE(thump_source, nullptr);
  EXPECT_EQ(thump_source->oneShotsPlaying(), 1);
  EXPECT_EQ(thump_source->spatialBlend(), 1);
  RunFor(2);
  EXPECT_FALSE(wings->isPlaying()) << "a fallen bird stays silent";
  EXPECT_EQ(At("HitSound"), nullptr) << "the thump's object goes once it has rung";
}

TEST_F(WorldSoundTest, WanderingDeerStepWhereTheyWalk) {
  Play();
  RunFor(15);
  int stepping = 0;
  for (int i = 1; i <= 3; ++i) {
    auto* deer = At("Level2/Deer" + std::to_string(i));
    ASSERT_NE(deer, nullptr) << i;
    auto* feet = deer->GetComponent<Footsteps>();
    auto* source = deer->GetComponent<engine::AudioSource>();
    ASSERT_NE(feet, nullptr);
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->spatialBlend(), 1);
    if (feet->steps() > 0) ++stepping;
    // Heard from the hunter: fainter with the distance between them.
    float apart = engine::Vector3::Distance(deer->transform().position(), engine::AudioListener::Current()->position());
    if (apart > source->maxDistance()) {
      EXPECT_EQ(source->EffectiveVolume(), 0);
    } else if (apart > source->minDistance()) {
      EXPECT_NEAR(source->EffectiveVolume(), source->volume() * source->minDistance() / apart, 1e-4);
    }
  }
  EXPECT_GT(stepping, 0) << "the deer wander, and step as they go";
}

TEST_F(WorldSoundTest, TheSoundSwitchSilencesEveryWorldSound) {
  Play();
  RunFor(0.5);
  auto* sound = QNT_SFXController::Instance();
  ASSERT_NE(sound, nullptr);
  auto sources = WorldSources();
  ASSERT_GT(sources.size(), 5u) << "rifle, steps, wind, birds, deer";
  for (auto* source : sources) {
    SCOPED_TRACE(source->gameObject().Path());
    ASSERT_NE(source->outputAudioMixerGroup, nullptr);
    EXPECT_EQ(source->outputAudioMixerGroup->name(), "SFX");
  }
  auto* wind = hunter->gameObject().GetComponents<engine::AudioSource>().back();
  ASSERT_NE(wind->clip(), nullptr);
  EXPECT_EQ(wind->clip()->name(), "WindLoop");
  EXPECT_TRUE(wind->isPlaying());
  EXPECT_GT(wind->EffectiveVolume(), 0);
  EXPECT_LT(wind->EffectiveVolume(), 0.3f) << "a low bed under the rest";

  sound->SetSFXVolume(0);
  Frame();
  for (auto* source : WorldSources()) {
    SCOPED_TRACE(source->gameObject().Path());
    EXPECT_EQ(source->EffectiveVolume(), 0);
    if (source->voice() != 0) {
      EXPECT_EQ(engine::Audio::Backend().State(source->voice()).settings.gain, 0);
    }
  }
  sound->SetSFXVolume(1);
  Frame();
  EXPECT_GT(wind->EffectiveVolume(), 0);
}

}  // namespace
}  // namespace hunt::content
