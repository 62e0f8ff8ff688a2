#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/check.h"

namespace engine {

enum class LogLevel { Info, Warning, Error };

std::string_view ToString(LogLevel level);

// The platform log: standard error, plus a `log` event in the trace.
class Debug {
 public:
  static void Log(std::string_view message);
  static void LogWarning(std::string_view message);
  static void LogError(std::string_view message);
  static void Write(LogLevel level, std::string_view message);

  // Observers see every line after it is written (tests, the headless runner).
  // Returns a handle for RemoveListener.
  using Listener = std::function<void(LogLevel, std::string_view)>;
  static int AddListener(Listener listener);
  static void RemoveListener(int handle);

  // Standard error can be silenced (benchmarks); observers and the trace still get every line.
  static void SetEchoToStderr(bool echo);
};

}  // namespace engine
