#pragma once

#include <functional>
#include <memory>

#include "packages/tween/tween.h"

namespace tween {

namespace detail {
class SequenceCore;
}

// Tweens, pauses and callbacks played one after another as one animation. Each tween reads its
// start value when the sequence reaches it, so a tween can carry on from where the one before it
// left the same value. A target that is destroyed ends the whole sequence quietly.
class Sequence final : public Settings<Sequence> {
 public:
  // An empty handle; NewSequence() makes a playing sequence.
  Sequence() = default;

  // Plays `tween` at the end of the timeline. The tween must be new: one already under way, ended,
  // or in a sequence is refused with a warning.
  Sequence& Append(const Tween& tween);
  // Plays `tween` beside the last one appended (or joined), starting with it.
  Sequence& Join(const Tween& tween);
  Sequence& AppendInterval(float seconds);
  // Runs `callback` when the sequence reaches the end of what was appended so far.
  Sequence& AppendCallback(std::function<void()> callback);

 private:
  friend Sequence NewSequence();
  explicit Sequence(std::shared_ptr<detail::SequenceCore> core);
  detail::SequenceCore* sequence() const;
  bool TakesOver(const Tween& tween) const;
};

// A new sequence, played by the frame clock from the next frame on; append to it in this frame.
Sequence NewSequence();

}  // namespace tween
