#pragma once

#include "engine/core/instance_registry.h"

namespace engine {

enum class CursorLockMode { None, Locked };

// The system's mouse cursor. The window backend applies it every frame; headless runs only keep
// the state, so tests and probes can read it.
class Cursor {
 public:
  static bool visible() { return visible_; }
  static void SetVisible(bool visible) { visible_ = visible; }
  static CursorLockMode lockState() { return lock_state_; }
  static void SetLockState(CursorLockMode mode) { lock_state_ = mode; }

  // Visible and free, as at start.
  static void ResetForRun() {
    visible_ = true;
    lock_state_ = CursorLockMode::None;
  }

 private:
  static inline bool visible_ = true;
  static inline CursorLockMode lock_state_ = CursorLockMode::None;
  static inline const ResetHook kResetForRun{"Cursor", &Cursor::ResetForRun};
};

}  // namespace engine
