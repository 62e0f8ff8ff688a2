#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/instance_registry.h"
#include "engine/core/object.h"

namespace hunt {

// The kit's persistent settings panel (music and effect sliders, graphics quality). Reached
// through Instance(); the panel itself arrives with its screen.
class QNT_GameSettings : public engine::Component {
 public:
  static QNT_GameSettings* Instance() { return instance_.Get(); }

  // Applies the save record's volumes and quality level at start-up.
  void LoadStoredValues();
  // Shows the panel; `StopTime` slows play to the pause time scale while it is open.
  void OpenSettings(bool StopTime);
  void CloseSettings();

  // Raised when the panel closes; the gameplay controller adds its close handler before opening.
  static inline engine::Event<> OnGameSettingsClosed;
  // Its subscribers are scene components, gone with the run.
  static inline const engine::ResetHook kClearClosed{"QNT_GameSettings::OnGameSettingsClosed",
                                                     [] { OnGameSettingsClosed.Clear(); }};

 protected:
  void Awake() override;

 private:
  static inline engine::RunLongRef<QNT_GameSettings> instance_{"QNT_GameSettings"};
};

}  // namespace hunt
