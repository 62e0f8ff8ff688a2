#include "packages/tween/tweens.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/time.h"
#include "engine/core/world.h"
#include "packages/tween/detail/player.h"

namespace tween {
namespace {

// Tweens run in the UI pass: the engine offers no phase between Update and LateUpdate to a
// package, and this one comes after both and before drawing.
constexpr auto kPhase = engine::World::Phase::UIPass;

class FrameClock {
 public:
  static FrameClock& Get() {
    static FrameClock clock;
    return clock;
  }

  void Play(const std::shared_ptr<detail::Playable>& playable) {
    if (hook_ == 0) Join();
    playable->bornFrame = engine::Time::frameCount();
    playing_.push_back(playable);
  }

  void KillAll(bool complete) {
    auto snapshot = playing_;
    for (auto& playable : snapshot) {
      if (playable->nested) continue;
      complete ? playable->Complete() : playable->Stop();
    }
    Prune();
  }

  int ActiveCount() const {
    return static_cast<int>(
        std::count_if(playing_.begin(), playing_.end(), [](auto& p) { return p->active() && !p->nested; }));
  }

  void Reset() {
    for (auto& playable : playing_) playable->Stop();
    playing_.clear();
    if (hook_ != 0) engine::World::Get().RemoveHook(hook_);
    hook_ = 0;
  }

 private:
  void Join() {
    hook_ = engine::World::Get().AddHook(kPhase, [this] { Tick(); });
    last_frame_ = engine::Time::frameCount() - 1;
    last_game_ = engine::Time::timeAsDouble();
    last_unscaled_ = engine::Time::unscaledTimeAsDouble();
  }

  // Steps from the clocks' double totals rather than the float deltas, whose rounding would add
  // up over a long tween. After a reset of the engine's time this frame's delta is all there is.
  static double Since(double now, double& last, float delta, bool restarted) {
    double step = restarted || now < last ? delta : now - last;
    last = now;
    return step;
  }

  void Tick() {
    int64_t frame = engine::Time::frameCount();
    // The frame count goes back when the engine's time is reset. Its first frame has no delta,
    // so a tween made in it loses nothing by playing in it.
    bool restarted = frame <= last_frame_;
    last_frame_ = frame;
    double game = Since(engine::Time::timeAsDouble(), last_game_, engine::Time::deltaTime(), restarted);
    double unscaled =
        Since(engine::Time::unscaledTimeAsDouble(), last_unscaled_, engine::Time::unscaledDeltaTime(), restarted);
    // A snapshot: callbacks may make or kill tweens.
    auto snapshot = playing_;
    for (auto& playable : snapshot) {
      if (!playable->active() || playable->nested) continue;
      // This frame's time passed before a tween made during it existed.
      if (playable->bornFrame == frame && !restarted) continue;
      playable->Advance(playable->update == UpdateType::Unscaled ? unscaled : game);
    }
    Prune();
  }

  void Prune() {
    std::erase_if(playing_, [](auto& p) { return !p->active() || p->nested; });
  }

  std::vector<std::shared_ptr<detail::Playable>> playing_;
  int hook_ = 0;
  int64_t last_frame_ = 0;
  double last_game_ = 0;
  double last_unscaled_ = 0;
};

}  // namespace

void Tweens::KillAll(bool complete) { FrameClock::Get().KillAll(complete); }
int Tweens::ActiveCount() { return FrameClock::Get().ActiveCount(); }
void Tweens::Reset() { FrameClock::Get().Reset(); }

namespace detail {
void Play(const std::shared_ptr<Playable>& playable) { FrameClock::Get().Play(playable); }
}  // namespace detail

}  // namespace tween
