#pragma once

namespace hunt {

// Whether the cursor is held locked for aiming; the first-person input applies it every frame.
struct MouseLock {
  static inline bool MouseLocked = false;
};

}  // namespace hunt
