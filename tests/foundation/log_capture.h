/*
 * Registers a listener with engine::Debug for as long as a LogCapture lives and stores each line
 * with its level, so tests can count lines or search them. Create it before the code under test
 * runs, since earlier lines are not seen.
 */
#pragma once

// Collects every platform log line written while it is alive.

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/debug.h"

namespace hunt::testing {

class LogCapture {
 public:
  struct Line {
    engine::LogLevel level;
    std::string text;
  };

  LogCapture() {
    handle_ = engine::Debug::AddListener([this](engine::LogLevel level, std::string_view text) {
      // The text arrives as a view, so it is copied to outlast the call.
      lines.push_back({level, std::string(text)});
    });
  }
  ~LogCapture() { engine::Debug::RemoveListener(handle_); }
  // The listener holds this, so a copy would receive no lines and would remove the same handle a
  // second time.
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  size_t Count(engine::LogLevel level) const {
    return static_cast<size_t>(
        std::count_if(lines.begin(), lines.end(), [level](const Line& line) { return line.level == level; }));
  }
  // Needs the whole text to match; Mentions accepts a fragment at any level.
  bool Has(engine::LogLevel level, std::string_view text) const {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const Line& line) { return line.level == level && line.text == text; });
  }
  bool Mentions(std::string_view fragment) const {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const Line& line) { return line.text.find(fragment) != std::string::npos; });
  }

  std::vector<Line> lines;

 private:
  int handle_ = 0;
};

}  // namespace hunt::testing
