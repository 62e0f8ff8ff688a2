#pragma once

#include "engine/core/component.h"
#include "engine/core/instance_registry.h"
#include "engine/core/object.h"

namespace hunt {

// The kit's persistent coin store. Reached through Instance(); its items and purchases arrive
// with the store panel.
class QNT_StoreManager : public engine::Component {
 public:
  static QNT_StoreManager* Instance() { return instance_.Get(); }

  void Initialize();
  // Opens the store; `stopTime` pauses play while it is open.
  void OpenStore(bool stopTime);

 protected:
  void Awake() override;

 private:
  static inline engine::RunLongRef<QNT_StoreManager> instance_{"QNT_StoreManager"};
};

}  // namespace hunt
