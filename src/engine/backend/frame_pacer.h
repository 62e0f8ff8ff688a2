#pragma once

#include <chrono>

namespace engine::backend {

// Holds the window's frames to a frame-rate cap by sleeping out what is left of each frame's
// period. A frame that ran late starts the next period from now, so the game never races to
// catch up.
class FramePacer {
 public:
  // Sleeps until one period of `frames_per_second` has passed since the last call returned; a cap
  // of 0 or less does not wait.
  void Wait(double frames_per_second);
  // Seconds spent asleep in Wait so far (the timing figure leaves them out).
  double sleptSeconds() const { return slept_; }

 private:
  using SteadyClock = std::chrono::steady_clock;
  SteadyClock::time_point next_{};
  bool started_ = false;
  double slept_ = 0;
};

// Whether the cap needs the pacer: without vsync, or when the display refreshes faster than the cap.
bool CapNeedsPacing(double cap, bool vsync, int refresh_rate);

}  // namespace engine::backend
