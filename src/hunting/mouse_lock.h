#pragma once

#include "engine/core/instance_registry.h"

namespace hunt {

// Whether the cursor is held locked for aiming; the first-person input applies it every frame.
struct MouseLock {
  static inline bool MouseLocked = false;
  static inline const engine::ResetHook kUnlock{"MouseLock", [] { MouseLocked = false; }};
};

}  // namespace hunt
