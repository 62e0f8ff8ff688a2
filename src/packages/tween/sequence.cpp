/*
 * Stands between game code and the sequence core that holds the timeline. NewSequence registers a
 * core with the frame clock, and Append and Join pass on just the tweens TakesOver accepts. Once
 * the core has ended, or on an empty handle, the adding calls change nothing and still return the
 * handle for chaining.
 */
#include "packages/tween/sequence.h"

#include <utility>

#include "engine/core/debug.h"
#include "packages/tween/detail/player.h"
#include "packages/tween/detail/sequence_core.h"

namespace tween {

Sequence::Sequence(std::shared_ptr<detail::SequenceCore> core) : Settings(std::move(core)) {}

detail::SequenceCore* Sequence::sequence() const {
  // Every non-empty Sequence is made from a sequence core.
  return core_ && core_->active() ? static_cast<detail::SequenceCore*>(core_.get()) : nullptr;
}

bool Sequence::TakesOver(const Tween& tween) const {
  // These two cases refuse without a warning; the one below is for a tween that was used up or
  // taken.
  if (!sequence() || !tween.core_) return false;
  const auto& item = *tween.core_;
  if (!item.active() || item.started() || item.nested) {
    engine::Debug::LogWarning("tween: a sequence takes only new tweens; this one was refused.");
    return false;
  }
  return true;
}

Sequence& Sequence::Append(const Tween& tween) {
  if (TakesOver(tween)) sequence()->Append(tween.core_);
  return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
  if (TakesOver(tween)) sequence()->Join(tween.core_);
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  if (auto* core = sequence()) core->AppendInterval(seconds);
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
  if (auto* core = sequence()) core->AppendCallback(std::move(callback));
  return *this;
}

Sequence NewSequence() {
  auto core = std::make_shared<detail::SequenceCore>();
  // Play comes before the move below, which leaves `core` empty.
  detail::Play(core);
  return Sequence(std::move(core));
}

}  // namespace tween
