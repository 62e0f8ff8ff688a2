#pragma once

#include "engine/core/game_object.h"
#include "engine/core/instance_registry.h"
#include "engine/core/object.h"
#include "engine/core/world.h"

namespace hunt {

// The rule of the kit's run-long components: the first becomes the instance and survives scene
// loads; a later copy destroys its own object at once. Call from Awake; false means "I was the
// copy and am gone".
template <class T>
bool ClaimPersistentInstance(engine::RunLongRef<T>& instance, T* self) {
  if (instance && instance.Get() != self) {
    engine::DestroyImmediate(&self->gameObject());
    return false;
  }
  instance.Set(self);
  engine::DontDestroyOnLoad(&self->gameObject());
  return true;
}

}  // namespace hunt
