#pragma once

namespace tween {

// The clock that plays every tween and sequence. It joins the engine's frame on the first tween
// made and advances them once per frame, after Update, routines and LateUpdate and before the
// frame is drawn, so each frame shows the values its tweens set.
class Tweens {
 public:
  // Ends every playing tween and sequence: where they are, or (complete) at their ends with their
  // callbacks run, in the order they were made.
  static void KillAll(bool complete = false);
  // Tweens and sequences still playing (those inside a sequence count as part of it).
  static int ActiveCount();
  // Drops everything quietly and leaves the frame, for a fresh start between tests. The engine's
  // own reset keeps the clock in the frame: tweens whose targets it destroyed end quietly.
  static void Reset();
};

}  // namespace tween
