#pragma once

#include "engine/core/component.h"
#include "engine/core/instance_registry.h"
#include "engine/core/object.h"
#include "foundation/enums.h"

namespace hunt {

// The kit's one persistent sound component (music loop and one-shot effects). Screens reach it
// after GameManager::IsSFXControllerAvailable(). Its playback arrives with the audio backend;
// today it holds the run-long instance rule so the call sites are final.
//
// Every request is written to the trace as a "sound" event, so runs show what was asked for and
// in which order: {"source": "BGAudioSource" | "SFXAudioSource" | "SoundMixer", "clip": the clip
// member that plays (null for none), "action": "play" | "continue" | "stop" | "crossfade" |
// "pause" | "resume" | "load_volumes" | "none" (a type that is not music asked to loop), "volume":
// the volume the request sets, or null}.
class QNT_SFXController : public engine::Component {
 public:
  static QNT_SFXController* Instance() { return instance_.Get(); }

  void LoadDefaultVolumes();
  void PlaySingleSFX(SoundType audioType);
  // MenusMusic while the menu loop runs is a "continue": the music goes on from where it is.
  void PlayMusicLoop(SoundType audioType);
  void StopMusicLoop();
  void CrossFadeMusicLoop(SoundType audioType);
  // The background music source, held while a panel pauses play.
  void PauseMusicSource();
  void ResumeMusicSource();

  // The menu music loop is running.
  bool Initialized = false;

  void Report(nlohmann::ordered_json& fields) const override;

 protected:
  void Awake() override;

 private:
  static inline engine::RunLongRef<QNT_SFXController> instance_{"QNT_SFXController"};
};

}  // namespace hunt
