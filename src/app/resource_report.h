#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string_view>

namespace hunt::app {

// What the running game holds: the engine's live objects and the process's memory and files.
struct ResourceFigures {
  int64_t objects = 0;            // game objects, inactive ones included
  int64_t components = 0;         // live components on them
  int64_t behaviours = 0;         // behaviours the world runs each frame
  std::optional<int64_t> rss_kb;  // resident memory (VmRSS); nullopt where /proc cannot be read
  int64_t heap_kb = 0;            // allocated by malloc and not freed: tells a leak from a fragmented heap
  std::optional<int64_t> fds;     // open file descriptors
};

ResourceFigures MeasureResources();

// Traces `resources` lines for a soak: at the run's start, every `period_seconds` of the run's
// clock, and at its end. `moment` is "start", "periodic" or "end".
class ResourceReport {
 public:
  static constexpr double kPeriodSeconds = 600;

  explicit ResourceReport(double period_seconds = kPeriodSeconds);
  void Start();
  // After each frame; traces once a period has passed.
  void AfterFrame();
  void End();

 private:
  void Emit(std::string_view moment);

  double period_seconds_;
  double next_due_;
  std::chrono::steady_clock::time_point wall_start_;
};

}  // namespace hunt::app
