#pragma once

namespace hunt {

// The static switch of the mouse cursor: locked and hidden, or free and visible. Write-only, as the
// game uses it; the cursor itself (engine::Cursor) shows the state.
class MouseLock {
 public:
  static void SetMouseLocked(bool locked);

 private:
  static inline bool mouseLocked = false;
};

}  // namespace hunt
