#pragma once

#include <cstdint>

namespace engine {

namespace detail {
class WorldInternal;
}  // namespace detail

// The engine's clocks. Game time (`time`, `deltaTime`) follows the time scale; unscaled and real
// time do not. Fixed steps follow game time, so none run while the time scale is 0. Values are
// read-only for game code except the time scale and the fixed step.
class Time {
 public:
  // The largest time scale: a frame's game time is capped at maximumDeltaTime anyway.
  static constexpr float kMaxTimeScale = 100;
  static float timeScale() { return static_cast<float>(time_scale_); }
  // 0 (time stands) to kMaxTimeScale; larger values are clamped to it with a warning, and NaN,
  // infinities and negative values are refused with an error, leaving the scale as it was.
  // Traced as `timescale` when the value changes.
  static void SetTimeScale(float scale);

  // Game time advances by deltaTime each frame: the real frame time times the time scale, and at
  // most maximumDeltaTime. Fixed steps catch up with it; those a frame cannot run in its
  // allowance (maximumDeltaTime in fixed steps, and one) are dropped.
  static float time() { return static_cast<float>(in_fixed_step_ ? fixed_time_ : time_); }
  static double timeAsDouble() { return in_fixed_step_ ? fixed_time_ : time_; }
  static float deltaTime() { return static_cast<float>(in_fixed_step_ ? fixed_delta_time_ : delta_time_); }
  static float unscaledTime() { return static_cast<float>(unscaled_time_); }
  static double unscaledTimeAsDouble() { return unscaled_time_; }
  static float unscaledDeltaTime() { return static_cast<float>(unscaled_delta_time_); }
  static float realtimeSinceStartup() { return static_cast<float>(realtime_); }
  static double realtimeAsDouble() { return realtime_; }
  static float fixedDeltaTime() { return static_cast<float>(fixed_delta_time_); }
  // Positive and finite, from 0.0001 s; anything else is refused with an error.
  static void SetFixedDeltaTime(float seconds);
  static float fixedTime() { return static_cast<float>(fixed_time_); }
  static float maximumDeltaTime() { return static_cast<float>(maximum_delta_time_); }
  // Positive and finite; anything else is refused with an error.
  static void SetMaximumDeltaTime(float seconds);
  static int64_t frameCount() { return frame_count_; }
  // Fixed steps one frame may run: enough for the longest frame and one for rounding, at most 1000.
  static int fixedStepsPerFrame() { return fixed_steps_per_frame_; }
  static bool inFixedTimeStep() { return in_fixed_step_; }

 private:
  friend class World;
  friend class detail::WorldInternal;
  static void Reset();
  static int FixedStepsPerFrameFor(double fixed_delta_time, double maximum_delta_time);

  static inline double time_scale_ = 1.0;
  static inline double time_ = 0;
  static inline double delta_time_ = 0;
  static inline double unscaled_time_ = 0;
  static inline double unscaled_delta_time_ = 0;
  static inline double realtime_ = 0;
  static inline double fixed_delta_time_ = 0.02;
  static inline double fixed_time_ = 0;
  static inline double maximum_delta_time_ = 1.0 / 3.0;
  static inline int64_t frame_count_ = 0;
  static inline bool in_fixed_step_ = false;
  static inline int fixed_steps_per_frame_ = FixedStepsPerFrameFor(fixed_delta_time_, maximum_delta_time_);
};

}  // namespace engine
