#include "services/settings/qnt_game_settings.h"

#include "foundation/persistent_instance.h"

namespace hunt {

void QNT_GameSettings::Awake() { ClaimPersistentInstance(instance_, this); }

// Sliders, the quality drop-down and the panel itself arrive with the settings screen.
void QNT_GameSettings::LoadStoredValues() {}
void QNT_GameSettings::OpenSettings(bool) {}
void QNT_GameSettings::CloseSettings() {
  if (OnGameSettingsClosed.HasListeners()) OnGameSettingsClosed.Invoke();
}

}  // namespace hunt
