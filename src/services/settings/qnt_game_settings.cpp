#include "services/settings/qnt_game_settings.h"

#include "foundation/persistent_instance.h"

namespace hunt {

void QNT_GameSettings::Awake() { ClaimPersistentInstance(instance_, this); }

// Sliders and the quality drop-down arrive with the panel.
void QNT_GameSettings::LoadStoredValues() {}

}  // namespace hunt
