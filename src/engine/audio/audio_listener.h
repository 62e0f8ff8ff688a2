#pragma once

#include "engine/core/instance_registry.h"

namespace engine {

// The global audio switch: while paused, no source is heard. A new run starts unpaused.
struct AudioListener {
  static inline bool pause = false;
  static inline const ResetHook kResetForRun{"AudioListener pause", [] { pause = false; }};
};

}  // namespace engine
