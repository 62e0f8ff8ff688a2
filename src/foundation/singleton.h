#pragma once

#include <typeinfo>

#include "engine/core/instance_registry.h"
#include "engine/core/object.h"
#include "engine/core/world.h"

namespace hunt {

// Single-instance lookup for scene components that exist once. Remembers the component it found
// until that component is destroyed or the run is reset; never creates one.
template <class T>
class Singleton {
 public:
  // The recorded component, else the first active T in the loaded scenes (null if none; the next
  // access searches again).
  static T* Instance() {
    if (!instance_) instance_.Set(engine::FindObjectOfType<T>());
    return instance_.Get();
  }

 private:
  static inline engine::RunLongRef<T> instance_{typeid(T).name()};
};

}  // namespace hunt
