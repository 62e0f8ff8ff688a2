#pragma once

// Process-wide state that lives for a run: the kit's facades, settings, persistent components and
// static events. Each piece registers how to clear itself, so one call (World::Reset, and the test
// fixtures through it) starts the next run fresh.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/object.h"

namespace engine {

// Adds `reset` to the registry under `name` (for diagnostics). The registry outlives every
// registrant: it is created on first use. Returns a handle for UnregisterReset.
int RegisterReset(std::string_view name, std::function<void()> reset);
void UnregisterReset(int handle);

// Runs every registered reset, in registration order. A reset that registers more state is not
// run until the next call.
void ResetRegisteredInstances();

// The names registered, in order (for diagnostics).
std::vector<std::string> RegisteredResetNames();

// Keeps a reset registered for the lifetime of this object; for static state that is not a slot
// (a flag, a static event).
class ResetHook {
 public:
  ResetHook(std::string_view name, std::function<void()> reset) : handle_(RegisterReset(name, std::move(reset))) {}
  ~ResetHook() { UnregisterReset(handle_); }
  ResetHook(const ResetHook&) = delete;
  ResetHook& operator=(const ResetHook&) = delete;

 private:
  int handle_;
};

enum class Holding {
  Owned,           // the slot owns the instance (unique_ptr)
  SceneReference,  // the world owns it; the slot keeps a Ref
};

// A process-wide slot for one instance of T, cleared by ResetRegisteredInstances. A scene
// component is only referenced: the reference is empty once the world destroys the object, and a
// reset forgets it, matching the world's teardown. T may be incomplete where the slot is declared.
template <class T, Holding kHolding = Holding::Owned>
class RunLongInstance {
 public:
  static constexpr bool kReferences = kHolding == Holding::SceneReference;
  using Holder = std::conditional_t<kReferences, Ref<T>, std::unique_ptr<T>>;

  explicit RunLongInstance(std::string_view name) : hook_(name, [this] { Reset(); }) {}

  T* Get() const {
    if constexpr (kReferences) {
      return holder_.Get();
    } else {
      return holder_.get();
    }
  }
  explicit operator bool() const { return Get() != nullptr; }

  // Owned slots take the instance; referencing slots take the component.
  void Set(Holder instance) { holder_ = std::move(instance); }
  // An owned instance is destroyed after the slot is empty, so its destructor sees no instance.
  void Reset() { holder_ = Holder(); }

 private:
  Holder holder_;
  ResetHook hook_;
};

template <class T>
using RunLongRef = RunLongInstance<T, Holding::SceneReference>;

}  // namespace engine
