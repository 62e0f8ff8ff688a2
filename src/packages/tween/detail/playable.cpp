#include "packages/tween/detail/playable.h"

#include <algorithm>
#include <utility>

#include "engine/core/world.h"

namespace tween::detail {

void Playable::Seek(double elapsed) {
  if (state_ == State::Done) return;
  if (!TargetsAlive()) {
    LoseTarget();
    return;
  }
  elapsed_ = elapsed;
  if (!Reached(elapsed_, delay)) return;
  if (state_ == State::Waiting) {
    state_ = State::Running;
    // A getter that throws leaves nothing sensible to tween from.
    if (!RunGuarded("tween start", [this] { Begin(); })) {
      Stop();
      return;
    }
  }
  double local = std::max(0.0, elapsed_ - delay);
  double duration = Duration();
  if (!RunGuarded("tween update", [&] { Apply(Reached(local, duration) ? duration : local); })) {
    Stop();
    return;
  }
  // Apply may have run callbacks that ended this, or appended more to a sequence.
  if (state_ != State::Running || !Reached(local, Duration())) return;
  state_ = State::Done;
  auto callback = std::exchange(onComplete, nullptr);
  Release();
  if (callback) RunGuarded("tween OnComplete", callback);
}

void Playable::Stop() {
  state_ = State::Done;
  onComplete = nullptr;
  Release();
}

void Playable::LoseTarget() {
  lost_target_ = true;
  Stop();
}

bool RunGuarded(const char* where, const std::function<void()>& call) {
  try {
    call();
    return true;
  } catch (...) {
    engine::World::ReportException(nullptr, where);
    return false;
  }
}

}  // namespace tween::detail
