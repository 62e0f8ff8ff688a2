/*
 * Sleeps until a stored deadline that moves on by one period per call; the first call and late
 * ones only set it.
 */
#include "engine/backend/frame_pacer.h"

#include <thread>

namespace engine::backend {

void FramePacer::Wait(double frames_per_second) {
  auto now = SteadyClock::now();
  if (frames_per_second <= 0) {
    started_ = false;
    return;
  }
  auto period =
      std::chrono::duration_cast<SteadyClock::duration>(std::chrono::duration<double>(1.0 / frames_per_second));
  if (!started_ || now >= next_) {
    next_ = now + period;
    started_ = true;
    return;
  }
  std::this_thread::sleep_until(next_);
  auto woke = SteadyClock::now();
  slept_ += std::chrono::duration<double>(woke - now).count();
  // Counted from the deadline, not the wake-up, so oversleeping does not add up: at 50 fps, waking
  // 2 ms late leaves 18 ms.
  next_ += period;
  if (next_ < woke) next_ = woke + period;
}

bool CapNeedsPacing(double cap, bool vsync, int refresh_rate) {
  if (cap <= 0) return false;
  return !vsync || refresh_rate <= 0 || refresh_rate > cap;
}

}  // namespace engine::backend
