#include "engine/core/time.h"

#include <algorithm>

#include "engine/core/trace.h"

namespace engine {

void Time::SetTimeScale(float scale) {
  double value = std::max(0.0f, scale);
  if (value == time_scale_) return;
  time_scale_ = value;
  if (Trace::Enabled()) Trace::Emit("timescale", {{"value", scale < 0 ? 0.0f : scale}});
}

void Time::SetFixedDeltaTime(float seconds) {
  if (seconds > 0) fixed_delta_time_ = seconds;
}

void Time::SetMaximumDeltaTime(float seconds) {
  if (seconds > 0) maximum_delta_time_ = seconds;
}

void Time::Reset() {
  time_scale_ = 1.0;
  time_ = delta_time_ = unscaled_time_ = unscaled_delta_time_ = realtime_ = fixed_time_ = 0;
  fixed_delta_time_ = 0.02;
  maximum_delta_time_ = 1.0 / 3.0;
  frame_count_ = 0;
  in_fixed_step_ = false;
}

}  // namespace engine
