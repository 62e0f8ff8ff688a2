#pragma once

// Trace events reduced to one short line per call into the sound controller, the ads facade, the
// time scale and the save file, so a test can state the order the game makes them in.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace test_support {

// "sound <action> <clip>" ("sound stop" without a clip), "ad <call> <placement, level or
// scene>", "timescale <value to 2 places>", "save"; other kinds are left out.
inline std::vector<std::string> CallLines(const std::vector<nlohmann::ordered_json>& events) {
  std::vector<std::string> calls;
  for (auto& event : events) {
    std::string kind = event.value("ev", "");
    std::string line = kind;
    if (kind == "sound") {
      line += " " + event.value("action", "");
      if (event.contains("clip") && event["clip"].is_string()) line += " " + event["clip"].get<std::string>();
    } else if (kind == "ad") {
      line += " " + event.value("call", "");
      for (const char* argument : {"placement", "level", "scene"}) {
        if (!event.contains(argument)) continue;
        auto& value = event[argument];
        line += " " + (value.is_string() ? value.get<std::string>() : value.dump());
      }
    } else if (kind == "timescale") {
      std::ostringstream value;
      value.precision(2);
      value << std::fixed << event.value("value", 0.0);
      line += " " + value.str();
    } else if (kind != "save") {
      continue;
    }
    calls.push_back(line);
  }
  return calls;
}

inline int CountCalls(const std::vector<std::string>& calls, const std::string& call) {
  int count = 0;
  for (auto& line : calls) count += line == call;
  return count;
}

// `expected` appears in `calls` in this order, other calls allowed in between: services that
// make more calls of their own (a real mixer, a real ad network) keep the assertion true.
inline ::testing::AssertionResult CallsInOrder(const std::vector<std::string>& calls,
                                               const std::vector<std::string>& expected) {
  size_t next = 0;
  for (auto& call : calls) {
    if (next < expected.size() && call == expected[next]) ++next;
  }
  if (next == expected.size()) return ::testing::AssertionSuccess();
  std::string recorded;
  for (auto& call : calls) recorded += "\n  " + call;
  return ::testing::AssertionFailure() << "missing \"" << expected[next] << "\" (call " << next + 1
                                       << " of the expected order); recorded:" << recorded;
}

}  // namespace test_support
