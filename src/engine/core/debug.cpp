/*
 * Sends each log line to standard error, then to the trace when that is enabled, then to the
 * listeners. Failed checks take the same path as errors and return to the caller. A failed
 * assertion prints first, logs with the echo off, closes the trace and aborts.
 */
#include "engine/core/debug.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "engine/core/trace.h"

namespace engine {
namespace {

struct ListenerEntry {
  int handle;
  Debug::Listener listener;
};

// Built on first use, so even a static initializer in another source file can register a listener.
std::vector<ListenerEntry>& Listeners() {
  static std::vector<ListenerEntry> listeners;
  return listeners;
}

// Handles count up from 1 and are not handed out again after a removal, so a stale handle cannot
// remove a newer listener.
int next_handle = 1;
bool echo_to_stderr = true;

}  // namespace

std::string_view ToString(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  // Reached only by a value outside the enum.
  return "info";
}

void Debug::Log(std::string_view message) { Write(LogLevel::Info, message); }
void Debug::LogWarning(std::string_view message) { Write(LogLevel::Warning, message); }
void Debug::LogError(std::string_view message) { Write(LogLevel::Error, message); }

void Debug::Write(LogLevel level, std::string_view message) {
  if (echo_to_stderr) {
    if (level == LogLevel::Info) {
      fmt::print(stderr, "{}\n", message);
    } else {
      fmt::print(stderr, "{}: {}\n", ToString(level), message);
    }
  }
  if (Trace::Enabled()) {
    Trace::Emit("log", {{"level", ToString(level)}, {"text", message}});
  }
  // Copy: a listener may remove itself while being called.
  auto snapshot = Listeners();
  // A listener added during this loop first hears the next line; one removed by an earlier
  // listener still hears this one.
  for (auto& entry : snapshot) entry.listener(level, message);
}

int Debug::AddListener(Listener listener) {
  int handle = next_handle++;
  Listeners().push_back({handle, std::move(listener)});
  return handle;
}

void Debug::RemoveListener(int handle) {
  auto& listeners = Listeners();
  std::erase_if(listeners, [handle](const ListenerEntry& e) { return e.handle == handle; });
}

void Debug::SetEchoToStderr(bool echo) { echo_to_stderr = echo; }

namespace detail {
namespace {

// From the project's src/ or tests/ folder on: the same in every checkout, so traces compare.
std::string_view ShortSourcePath(std::string_view file) {
  for (std::string_view folder : {"/src/", "/tests/"}) {
    // The last match wins, so a checkout that itself lies under a src folder is cut correctly:
    // "/work/src/game/src/engine/a.cpp" gives "src/engine/a.cpp". The +1 drops the leading slash.
    auto at = file.rfind(folder);
    if (at != std::string_view::npos) return file.substr(at + 1);
  }
  return file;
}

}  // namespace

void ReportFailedCheck(const char* file, int line, std::string_view message) {
  Debug::LogError(fmt::format("{}:{}: {}", ShortSourcePath(file), line, message));
}

void FailAssertion(const char* file, int line, const char* condition) {
  std::string text = fmt::format("{}:{}: assertion failed: {}", ShortSourcePath(file), line, condition);
  // Straight to standard error first: a listener or the trace may be what is broken.
  std::fprintf(stderr, "%s\n", text.c_str());
  std::fflush(stderr);
  // The text is already on standard error; with the echo off, LogError passes it to the trace and
  // listeners without printing it twice.
  echo_to_stderr = false;
  Debug::LogError(text);
  // `abort` runs no destructors or exit handlers, so the trace has to be closed here.
  Trace::Close();
  std::abort();
}

}  // namespace detail

}  // namespace engine
