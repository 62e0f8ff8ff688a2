#include "services/settings/qnt_game_settings.h"

#include "engine/core/time.h"
#include "foundation/persistent_instance.h"
#include "foundation/qnt_settings.h"

namespace hunt {

void QNT_GameSettings::Awake() { ClaimPersistentInstance(instance_, this); }

// Sliders, the quality drop-down and the panel itself arrive with the settings screen; the time
// scale is the panel's part of pausing play.
void QNT_GameSettings::LoadStoredValues() {}
void QNT_GameSettings::OpenSettings(bool StopTime) {
  if (StopTime) engine::Time::SetTimeScale(QNTSettings::GetPauseTimeScale());
}
void QNT_GameSettings::CloseSettings() {
  engine::Time::SetTimeScale(QNTSettings::GetDefaultTimeScale());
  if (OnGameSettingsClosed.HasListeners()) OnGameSettingsClosed.Invoke();
}

}  // namespace hunt
