#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace hunt {

// The kit's persistent settings panel (music and effect sliders, graphics quality). Reached
// through Instance(); the panel itself arrives with its screen.
class QNT_GameSettings : public engine::Component {
 public:
  static QNT_GameSettings* Instance() { return instance_.Get(); }

  // Applies the save record's volumes and quality level at start-up.
  void LoadStoredValues();

 protected:
  void Awake() override;

 private:
  static inline engine::Ref<QNT_GameSettings> instance_;
};

}  // namespace hunt
