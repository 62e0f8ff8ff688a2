#pragma once

#include "engine/core/component.h"
#include "engine/core/instance_registry.h"
#include "engine/core/object.h"
#include "foundation/enums.h"

namespace hunt {

// The kit's one persistent sound component (music loop and one-shot effects). Screens reach it
// after GameManager::IsSFXControllerAvailable(). Its playback arrives with the audio backend;
// today it holds the run-long instance rule so the call sites are final.
class QNT_SFXController : public engine::Component {
 public:
  static QNT_SFXController* Instance() { return instance_.Get(); }

  void LoadDefaultVolumes();
  void PlaySingleSFX(SoundType audioType);
  void PlayMusicLoop(SoundType audioType);
  void StopMusicLoop();
  void CrossFadeMusicLoop(SoundType audioType);
  // The background music source, held while a panel pauses play.
  void PauseMusicSource();
  void ResumeMusicSource();

 protected:
  void Awake() override;

 private:
  static inline engine::RunLongRef<QNT_SFXController> instance_{"QNT_SFXController"};
};

}  // namespace hunt
