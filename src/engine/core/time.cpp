/*
 * Validates changes to the clock settings and derives how many fixed steps a frame may run. That
 * allowance depends on both the fixed step and the maximum delta time, so both setters and Reset
 * recompute it after storing their values.
 */
#include "engine/core/time.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/debug.h"
#include "engine/core/trace.h"

namespace engine {
namespace {

constexpr float kMinFixedDeltaTime = 0.0001f;
// However small the fixed step is set, a frame runs no more steps than this.
constexpr double kMostFixedStepsPerFrame = 1000;

}  // namespace

void Time::SetTimeScale(float scale) {
  HUNT_FAIL_IF(!std::isfinite(scale) || scale < 0,
               fmt::format("Time scale {} refused: it must be a finite number, 0 or more.", scale));
  if (scale > kMaxTimeScale) {
    Debug::LogWarning(
        fmt::format("Time scale {} is above the largest, {}; using {}.", scale, kMaxTimeScale, kMaxTimeScale));
    scale = kMaxTimeScale;
  }
  double value = scale;
  // Compared after clamping, so setting 250 twice warns twice but traces only one change to 100.
  if (value == time_scale_) return;
  time_scale_ = value;
  if (Trace::Enabled()) Trace::Emit("timescale", {{"value", scale}});
}

void Time::SetFixedDeltaTime(float seconds) {
  HUNT_FAIL_IF(
      !std::isfinite(seconds) || seconds < kMinFixedDeltaTime,
      fmt::format("Fixed delta time {} refused: it must be finite and at least {}.", seconds, kMinFixedDeltaTime));
  fixed_delta_time_ = seconds;
  fixed_steps_per_frame_ = FixedStepsPerFrameFor(fixed_delta_time_, maximum_delta_time_);
}

void Time::SetMaximumDeltaTime(float seconds) {
  HUNT_FAIL_IF(!std::isfinite(seconds) || seconds <= 0,
               fmt::format("Maximum delta time {} refused: it must be finite and positive.", seconds));
  maximum_delta_time_ = seconds;
  fixed_steps_per_frame_ = FixedStepsPerFrameFor(fixed_delta_time_, maximum_delta_time_);
}

int Time::FixedStepsPerFrameFor(double fixed_delta_time, double maximum_delta_time) {
  // The defaults give ceil(0.3333 / 0.02) + 1 = 18 steps; a step of 0.0001 would give 3335 and is
  // cut to 1000. The cap applies before the cast, so a huge quotient cannot overflow int.
  return static_cast<int>(std::min(std::ceil(maximum_delta_time / fixed_delta_time) + 1, kMostFixedStepsPerFrame));
}

void Time::Reset() {
  time_scale_ = 1.0;
  time_ = delta_time_ = unscaled_time_ = unscaled_delta_time_ = realtime_ = fixed_time_ = 0;
  fixed_delta_time_ = 0.02;
  maximum_delta_time_ = 1.0 / 3.0;
  frame_count_ = 0;
  in_fixed_step_ = false;
  // Must come after both inputs are back at their defaults.
  fixed_steps_per_frame_ = FixedStepsPerFrameFor(fixed_delta_time_, maximum_delta_time_);
}

}  // namespace engine
