#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "packages/tween/ease.h"
#include "packages/tween/update_type.h"

namespace engine {
class Object;
}

namespace tween {

namespace detail {
class Playable;
class EasedPlayable;
}  // namespace detail

// What every tween and sequence handle offers. Copies of a handle control the same tween; a
// handle stays safe to use after its tween has ended, and then does nothing, as does an empty
// (default-made) one.
class Handle {
 public:
  // Ends it where it is, without OnComplete; with `complete`, at its end, OnComplete run.
  void Kill(bool complete = false);
  // Not yet ended: not completed, killed, or stopped by the loss of its target.
  bool IsActive() const;
  // Active and past its delay (inside a sequence: reached by it).
  bool IsPlaying() const;
  // Seconds from the end of the delay to the end.
  float Duration() const;

 protected:
  Handle() = default;
  explicit Handle(std::shared_ptr<detail::Playable> core) : core_(std::move(core)) {}
  void SetDelayOf(float seconds);
  void SetUpdateOf(UpdateType type);
  void SetLinkOf(const engine::Object& object);
  void OnCompleteOf(std::function<void()> callback);

  std::shared_ptr<detail::Playable> core_;
};

// The settings tweens and sequences share, each returning the handle for chaining.
template <class Self>
class Settings : public Handle {
 public:
  // Waits this long before starting; the start value is read when the wait is over.
  Self& SetDelay(float seconds) {
    SetDelayOf(seconds);
    return self();
  }
  // Which clock moves it. Inside a sequence the sequence's clock moves it instead.
  Self& SetUpdate(UpdateType type) {
    SetUpdateOf(type);
    return self();
  }
  // Also ends quietly when `object` is destroyed, as it does when its own target is.
  Self& SetLink(const engine::Object& object) {
    SetLinkOf(object);
    return self();
  }
  // Runs once when it reaches its end, or is killed with complete; replaces an earlier callback.
  // Never runs for a tween whose target was destroyed.
  Self& OnComplete(std::function<void()> callback) {
    OnCompleteOf(std::move(callback));
    return self();
  }

 protected:
  using Handle::Handle;

 private:
  Self& self() { return static_cast<Self&>(*this); }
};

// One value moving to an end value over a duration. Made by the tween functions (here,
// ui_tweens.h, transform_tweens.h) and played by the frame clock from the next frame on, unless
// a sequence takes it over first.
class Tween final : public Settings<Tween> {
 public:
  Tween() = default;
  explicit Tween(std::shared_ptr<detail::EasedPlayable> core);

  Tween& SetEase(Ease ease);

 private:
  friend class Sequence;
};

// Moves a float from what `get` returns when the tween starts to `to`, handing each step to
// `set`. It has no target of its own; SetLink ties it to one.
Tween To(std::function<float()> get, std::function<void(float)> set, float to, float duration);

}  // namespace tween
