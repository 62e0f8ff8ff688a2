#pragma once
// Faults a test can switch on per path (--fail PATH=MODE), to play a broken or slow server.

#include <httplib.h>

#include <atomic>
#include <map>
#include <optional>
#include <string>

namespace huntserver {

enum class FaultMode { Refuse, Status500, Delay, Stall, Trickle, Truncate, Garbage, Word, EmptyData, Huge, Deep };

struct Fault {
  FaultMode mode = FaultMode::Refuse;
  int seconds = 0;   // Delay
  std::string word;  // Word
};

// Parses "PATH=MODE"; on a bad text returns nothing and sets `error`.
std::optional<std::pair<std::string, Fault>> ParseFault(const std::string& text, std::string& error);

// Answers the request the broken way. `stopping` ends waits when the server shuts down.
// `good` is the answer the route would have given (of `contentType`), used by the modes that spoil it.
void ApplyFault(const Fault& fault, const std::string& good, bool twoLines, httplib::Response& res,
                const std::atomic<bool>& stopping, const std::string& contentType = "application/json");

}  // namespace huntserver
