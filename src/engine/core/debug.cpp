#include "engine/core/debug.h"

#include <cstdio>
#include <utility>
#include <vector>

#include "engine/core/trace.h"

namespace engine {
namespace {

struct ListenerEntry {
  int handle;
  Debug::Listener listener;
};

std::vector<ListenerEntry>& Listeners() {
  static std::vector<ListenerEntry> listeners;
  return listeners;
}

int next_handle = 1;
bool echo_to_stderr = true;

}  // namespace

std::string_view ToString(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "info";
}

void Debug::Log(std::string_view message) { Write(LogLevel::Info, message); }
void Debug::LogWarning(std::string_view message) { Write(LogLevel::Warning, message); }
void Debug::LogError(std::string_view message) { Write(LogLevel::Error, message); }

void Debug::Write(LogLevel level, std::string_view message) {
  if (echo_to_stderr) {
    if (level == LogLevel::Info) {
      std::fprintf(stderr, "%.*s\n", static_cast<int>(message.size()), message.data());
    } else {
      std::fprintf(stderr, "%s: %.*s\n", ToString(level).data(), static_cast<int>(message.size()),
                   message.data());
    }
  }
  if (Trace::Enabled()) {
    Trace::Emit("log", {{"level", ToString(level)}, {"text", message}});
  }
  // Copy: a listener may remove itself while being called.
  auto snapshot = Listeners();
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

}  // namespace engine
