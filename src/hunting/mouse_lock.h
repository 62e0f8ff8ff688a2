#pragma once

namespace hunt {

// The static switch of the mouse cursor: locked and hidden, or free and visible. Write-only: the
// cursor itself (engine::Cursor) holds the state.
struct MouseLock {
  static void SetMouseLocked(bool locked);
};

}  // namespace hunt
