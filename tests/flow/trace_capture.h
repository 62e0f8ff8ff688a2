#pragma once

// The run's trace as a unit test sees it: every event emitted while a TraceCapture lives.

#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/trace.h"
#include "support/trace_calls.h"

namespace test_support {

class TraceCapture {
 public:
  using Json = nlohmann::ordered_json;

  TraceCapture() { engine::Trace::OpenStream(stream_); }
  ~TraceCapture() { engine::Trace::Close(); }
  TraceCapture(const TraceCapture&) = delete;
  TraceCapture& operator=(const TraceCapture&) = delete;

  // Events of `kind` (every event when empty), in the order emitted.
  std::vector<Json> Events(const std::string& kind = "") const {
    // Lines are buffered until the frame's end; a test reads them mid-frame.
    engine::Trace::Flush();
    std::vector<Json> found;
    std::istringstream lines(stream_.str());
    for (std::string line; std::getline(lines, line);) {
      if (line.empty()) continue;
      auto event = Json::parse(line);
      if (kind.empty() || event["ev"] == kind) found.push_back(std::move(event));
    }
    return found;
  }
  std::vector<std::string> Calls() const { return CallLines(Events()); }
  int Count(const std::string& call) const { return CountCalls(Calls(), call); }
  // Forgets what was recorded so far.
  void Clear() {
    engine::Trace::Flush();
    stream_.str("");
  }

 private:
  std::stringstream stream_;
};

}  // namespace test_support
