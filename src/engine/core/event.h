#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/object.h"

namespace engine {

// A multicast event. Listeners added with (target, &Type::Method) are compared by target and
// member, so the same pair can be removed later; Remove drops the last matching entry. Invoke
// calls a snapshot taken when it starts: a listener that removes itself during the call still
// finishes that call, and one added during the call is not called until the next Invoke. A
// listener whose target object has been destroyed is skipped.
template <class... Args>
class Event {
 public:
  template <class T>
  void Add(T* target, void (T::*method)(Args...)) {
    HUNT_FAIL_IF(target == nullptr, "An event listener was added with no target; it is ignored.");
    Entry entry;
    entry.target = target;
    entry.key = KeyOf(method);
    if constexpr (std::is_base_of_v<Object, T>) entry.life = target->LifeToken();
    entry.call = [target, method](Args... args) { (target->*method)(args...); };
    Mutable().push_back(std::move(entry));
  }

  template <class T>
  void Remove(T* target, void (T::*method)(Args...)) {
    auto key = KeyOf(method);
    auto& list = Mutable();
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
      if (it->target == target && it->key == key) {
        list.erase(std::next(it).base());
        return;
      }
    }
  }

  // A free listener; `owner`, when given, is used by Remove(owner) and Contains.
  void Add(std::function<void(Args...)> call, const void* owner = nullptr) {
    Entry entry;
    entry.target = owner;
    entry.call = std::move(call);
    Mutable().push_back(std::move(entry));
  }
  // Drops the last free listener added with this owner.
  void Remove(const void* owner) {
    auto& list = Mutable();
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
      if (it->target == owner && it->key == Key{}) {
        list.erase(std::next(it).base());
        return;
      }
    }
  }

  template <class T>
  bool Contains(T* target, void (T::*method)(Args...)) const {
    auto key = KeyOf(method);
    if (!entries_) return false;
    for (auto& e : *entries_) {
      if (e.target == target && e.key == key) return true;
    }
    return false;
  }

  bool HasListeners() const { return entries_ && !entries_->empty(); }
  size_t Count() const { return entries_ ? entries_->size() : 0; }
  void Clear() { entries_.reset(); }

  void Invoke(Args... args) const {
    auto snapshot = entries_;  // shared: later changes copy the list
    if (!snapshot) return;
    for (auto& entry : *snapshot) {
      if (entry.life && !entry.life->alive) continue;
      entry.call(args...);
    }
  }

 private:
  using Key = std::array<unsigned char, 2 * sizeof(void*)>;
  struct Entry {
    const void* target = nullptr;
    Key key{};
    std::shared_ptr<const detail::Life> life;
    std::function<void(Args...)> call;
  };

  template <class M>
  static Key KeyOf(M method) {
    static_assert(sizeof(M) <= sizeof(Key), "member pointer larger than expected");
    Key key{};
    std::memcpy(key.data(), &method, sizeof(M));
    return key;
  }

  // Copy on write, so a running Invoke keeps its snapshot.
  std::vector<Entry>& Mutable() {
    if (!entries_) {
      entries_ = std::make_shared<std::vector<Entry>>();
    } else if (entries_.use_count() > 1) {
      entries_ = std::make_shared<std::vector<Entry>>(*entries_);
    }
    return *entries_;
  }

  std::shared_ptr<std::vector<Entry>> entries_;
};

}  // namespace engine
