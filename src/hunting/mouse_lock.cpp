#include "hunting/mouse_lock.h"

#include "engine/input/cursor.h"

namespace hunt {

void MouseLock::SetMouseLocked(bool locked) {
  engine::Cursor::SetVisible(!locked);
  engine::Cursor::SetLockState(engine::Cursor::visible() ? engine::CursorLockMode::None
                                                         : engine::CursorLockMode::Locked);
}

}  // namespace hunt
