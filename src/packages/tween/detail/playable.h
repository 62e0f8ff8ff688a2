#pragma once

#include <cstdint>
#include <functional>
#include <limits>

#include "engine/core/object.h"
#include "packages/tween/update_type.h"

namespace tween::detail {

// Anything that moves along a timeline of its own: one tween, or a sequence of them. The frame
// clock (or the sequence holding it) tells it where on that timeline it is now.
class Playable {
 public:
  virtual ~Playable() = default;

  // Seconds from the end of the delay to the end.
  virtual double Duration() const = 0;
  double TotalDuration() const { return delay + Duration(); }

  // Moves to `elapsed` seconds after its start, the delay included. The first time it passes its
  // delay it reads its start values; reaching the end applies the end and runs OnComplete once.
  // When something it changes is gone it ends quietly: no value is set, no callback runs.
  void Seek(double elapsed);
  void Advance(double seconds) { Seek(elapsed_ + seconds); }
  // Jumps to the end, as reaching it would.
  void Complete() { Seek(std::numeric_limits<double>::infinity()); }
  // Ends where it is, without OnComplete.
  void Stop();

  bool active() const { return state_ != State::Done; }
  bool started() const { return state_ == State::Running; }
  bool lostTarget() const { return lost_target_; }
  // Whether everything it changes is still there.
  virtual bool TargetsAlive() const = 0;

  // Ties it to an object whose destruction ends it quietly, beside the targets it changes.
  void SetLink(const engine::Object& object) {
    link_ = &object;
    linked_ = true;
  }

  double delay = 0;
  UpdateType update = UpdateType::Game;
  std::function<void()> onComplete;
  // Played by a sequence rather than by the frame clock.
  bool nested = false;
  // The frame it was made in: that frame's time passed before it existed.
  int64_t bornFrame = 0;

 protected:
  // Reads the start values, when the timeline first passes the delay.
  virtual void Begin() {}
  // Shows its state `local` seconds after the delay, 0 <= local <= Duration().
  virtual void Apply(double local) = 0;

  // Lets go of what it holds once ended: callbacks that hold a handle to it would keep it alive.
  virtual void Release() {}

  bool LinkAlive() const { return !linked_ || link_; }
  // Ends it quietly because something it changes is gone.
  void LoseTarget();

 private:
  enum class State { Waiting, Running, Done };
  State state_ = State::Waiting;
  bool lost_target_ = false;
  double elapsed_ = 0;
  engine::Ref<const engine::Object> link_;
  bool linked_ = false;
};

// Whether a timeline at `time` has reached `mark`. Frame times are sums of many small steps, so a
// microsecond short counts as there.
inline bool Reached(double time, double mark) { return time + 1e-6 >= mark; }

// Runs a callback of game code; a throw is logged (naming `where`) and returns false.
bool RunGuarded(const char* where, const std::function<void()>& call);

}  // namespace tween::detail
