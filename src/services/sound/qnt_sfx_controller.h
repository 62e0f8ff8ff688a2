#pragma once

#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/instance_registry.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "foundation/enums.h"

namespace hunt {

// The kit's one persistent sound component: background music on one source, one-shot effects on
// a second, clips chosen by SoundType. Screens reach it after GameManager::IsSFXControllerAvailable().
//
// Every request is written to the trace as a "sound" event, so runs show what was asked for and
// in which order: {"source": "BGAudioSource" | "SFXAudioSource" | "SoundMixer", "clip": the clip
// member that plays (null for none), "action": "play" | "continue" | "stop" | "crossfade" |
// "fade_in" (the cross-fade's new music starts) | "fade_done" | "pause" | "resume" |
// "load_volumes" | "music_volume" | "sfx_volume" | "none" (a type that is not music asked to
// loop), "volume": the volume the request sets, or null}.
class QNT_SFXController : public engine::Component {
 public:
  enum class FadeType { In = 0, Out = 1 };

  static QNT_SFXController* Instance() { return instance_.Get(); }

  // LoadDefaultVolumes.
  void Initialize();
  // GamePlayMusic: (re)starts the gameplay music, volume unchanged. MenusMusic: starts the menu
  // music at MenusMusicVolume unless it already runs; then it is a "continue" and goes on from
  // where it is. Any other type: nothing.
  void PlayMusicLoop(SoundType audioType);
  // The music source, held while the game is paused and resumed after.
  void PauseMusicLoop();
  void ResumMusicLoop();
  // The names the pause screens call; the same as PauseMusicLoop / ResumMusicLoop.
  void PauseMusicSource() { PauseMusicLoop(); }
  void ResumeMusicSource() { ResumMusicLoop(); }
  // Marks the menu loop not running and stops the music.
  void StopMusicLoop();
  // Fades the music out over SoundFadeDuration seconds of real time, then fades the target
  // (GamePlayMusic or MenusMusic) in over as long, ending at GamePlayVolume. Runs while the game
  // is paused. GamePlayMusic also marks the menu loop not running.
  void CrossFadeMusicLoop(SoundType audioType);
  // Plays the type's clip on the effect source, replacing an effect still playing; a music type
  // replays the source's current clip.
  void PlaySingleSFX(SoundType audioType);
  // Slider previews: the mixer's "MusicVolume" / "SFXVolume" set to the value as given.
  void SetMusicVolume(float volume);
  void SetSFXVolume(float volume);
  // Both mixer volumes from the save record.
  void LoadDefaultVolumes();

  // --- authored ---
  float SoundFadeDuration = 0.5f;
  std::shared_ptr<engine::AudioClip> SplashScreen;
  std::shared_ptr<engine::AudioClip> MenusMusic;
  std::shared_ptr<engine::AudioClip> GamePlayMusic;
  float MenusMusicVolume = 1;
  float GamePlayVolume = 1;
  std::shared_ptr<engine::AudioClip> LevelComplete;
  std::shared_ptr<engine::AudioClip> LevelFailed;
  std::shared_ptr<engine::AudioClip> CountDown;
  std::shared_ptr<engine::AudioClip> ButtonPress;
  std::shared_ptr<engine::AudioClip> VirtualItemPurchase;
  // Left empty, the controller makes its own on child objects of these names (music looping).
  engine::Ref<engine::AudioSource> BGAudioSource;
  engine::Ref<engine::AudioSource> SFXAudioSource;
  // With the exposed parameters "MusicVolume" and "SFXVolume".
  std::shared_ptr<engine::AudioMixer> SoundMixer;

  // The menu music loop is running.
  bool Initialized = false;

  void Report(nlohmann::ordered_json& fields) const override;

 protected:
  void Awake() override;

 private:
  engine::Routine FadeSwitchAudio(float timer, FadeType fadeType, std::shared_ptr<engine::AudioClip> audio);
  void SetMixerVolume(const char* parameter, float volume);
  static inline engine::RunLongRef<QNT_SFXController> instance_{"QNT_SFXController"};
};

}  // namespace hunt
