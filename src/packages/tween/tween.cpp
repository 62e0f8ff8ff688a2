/*
 * Forwards handle calls to the shared playable, and makes the plain float tween. The calls here
 * check for an empty handle first, and settings go straight into the core, where the clock or a
 * sequence finds them as it plays.
 */
#include "packages/tween/tween.h"

#include <algorithm>

#include "engine/core/object.h"
#include "packages/tween/detail/player.h"
#include "packages/tween/detail/tweener.h"

namespace tween {

void Handle::Kill(bool complete) {
  if (!core_) return;
  complete ? core_->Complete() : core_->Stop();
}

bool Handle::IsActive() const { return core_ && core_->active(); }

bool Handle::IsPlaying() const { return core_ && core_->started(); }

float Handle::Duration() const { return core_ ? static_cast<float>(core_->Duration()) : 0.0f; }

void Handle::SetDelayOf(float seconds) {
  if (core_) core_->delay = std::max(0.0f, seconds);
}

void Handle::SetUpdateOf(UpdateType type) {
  if (core_) core_->update = type;
}

void Handle::SetLinkOf(const engine::Object& object) {
  if (core_) core_->SetLink(object);
}

void Handle::OnCompleteOf(std::function<void()> callback) {
  // An ended core has already let go of its callbacks; storing one now could keep the core alive
  // through a handle the callback holds.
  if (core_ && core_->active()) core_->onComplete = std::move(callback);
}

Tween::Tween(std::shared_ptr<detail::EasedPlayable> core) : Settings(std::move(core)) {}

Tween& Tween::SetEase(Ease ease) {
  // Every Tween is made from an eased playable.
  if (core_) static_cast<detail::EasedPlayable&>(*core_).ease = ease;
  return *this;
}

Tween To(std::function<float()> get, std::function<void(float)> set, float to, float duration) {
  // With a null target the tween counts as alive until an object given to SetLink is destroyed.
  auto core = std::make_shared<detail::Tweener<float>>(std::move(get), std::move(set), to, duration, nullptr);
  detail::Play(core);
  return Tween(std::move(core));
}

}  // namespace tween
