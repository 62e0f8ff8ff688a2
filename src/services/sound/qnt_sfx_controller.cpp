#include "services/sound/qnt_sfx_controller.h"

#include "foundation/persistent_instance.h"

namespace hunt {

void QNT_SFXController::Awake() { ClaimPersistentInstance(instance_, this); }

// Mixer volumes, effects and the music cross-fade need the audio backend; until it lands these
// requests have nothing to drive.
void QNT_SFXController::LoadDefaultVolumes() {}
void QNT_SFXController::PlaySingleSFX(SoundType) {}
void QNT_SFXController::PlayMusicLoop(SoundType) {}
void QNT_SFXController::StopMusicLoop() {}
void QNT_SFXController::CrossFadeMusicLoop(SoundType) {}
void QNT_SFXController::PauseMusicSource() {}
void QNT_SFXController::ResumeMusicSource() {}

}  // namespace hunt
