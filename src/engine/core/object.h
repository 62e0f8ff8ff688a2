#pragma once

#include <cstdint>
#include <memory>
#include <type_traits>

#include "engine/core/check.h"

namespace engine {

namespace detail {
// Shared between an object and every Ref to it; cleared when the object is destroyed.
struct Life {
  bool alive = true;
};
}  // namespace detail

// Base of everything that can be destroyed. Has a process-unique id.
class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  uint64_t GetInstanceID() const { return id_; }
  // True until the engine destroys the object (at the end of the frame after Destroy, or at once
  // for DestroyImmediate).
  bool IsAlive() const { return life_->alive; }
  const std::shared_ptr<detail::Life>& LifeToken() const { return life_; }

 protected:
  void MarkDestroyed() { life_->alive = false; }

 private:
  uint64_t id_;
  std::shared_ptr<detail::Life> life_;
};

// A reference to an object that may be destroyed: empty once its target is gone. Every field that
// points at a scene object or component is a Ref.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : target_(target), life_(target ? target->LifeToken() : nullptr) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : Ref(other.Get()) {}

  // The target, or null when none was set or it has been destroyed.
  T* Get() const { return life_ && life_->alive ? target_ : nullptr; }
  // Only on a ref known to be set: check it (or use Get) where the target may be gone.
  T* operator->() const {
    T* target = Get();
    HUNT_ASSERT(target != nullptr);
    return target;
  }
  T& operator*() const {
    T* target = Get();
    HUNT_ASSERT(target != nullptr);
    return *target;
  }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(std::nullptr_t) const { return Get() == nullptr; }
  bool operator==(const Ref& other) const { return Get() == other.Get(); }
  bool operator==(const T* other) const { return Get() == other; }
  void Reset() {
    target_ = nullptr;
    life_.reset();
  }

 private:
  T* target_ = nullptr;
  std::shared_ptr<const detail::Life> life_;
};

}  // namespace engine
