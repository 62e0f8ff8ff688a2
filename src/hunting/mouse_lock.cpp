/*
 * Hides and locks the cursor or shows and frees it; visibility is set first because the lock mode
 * is derived from it.
 */
#include "hunting/mouse_lock.h"

#include "engine/input/cursor.h"

namespace hunt {

void MouseLock::SetMouseLocked(bool locked) {
  mouseLocked = locked;
  engine::Cursor::SetVisible(!mouseLocked);
  engine::Cursor::SetLockState(engine::Cursor::visible() ? engine::CursorLockMode::None
                                                         : engine::CursorLockMode::Locked);
}

}  // namespace hunt
