#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "engine/core/object.h"
#include "packages/tween/detail/player.h"
#include "packages/tween/detail/tweener.h"
#include "packages/tween/tween.h"

namespace tween::detail {

// A playing tween of one value of `target`, reached through `get` and `set`. The target is held
// by a Ref, so the accessors only ever see it alive.
template <class T, class V>
Tween MakeTween(T& target, std::function<V(T&)> get, std::function<void(T&, V)> set, V to, float duration) {
  engine::Ref<T> ref(&target);
  auto core = std::make_shared<Tweener<V>>([ref, get = std::move(get)] { return get(*ref); },
                                           [ref, set = std::move(set)](V value) {
                                             if (auto* alive = ref.Get()) set(*alive, value);
                                           },
                                           to, duration, &target);
  Play(core);
  return Tween(std::move(core));
}

}  // namespace tween::detail
