/*
 * Turns PATH=MODE texts into faults and plays a fault on a response. ParseFault only builds the
 * Fault; ApplyFault later fills the response at once, after a wait, or through a content provider.
 * The HTTP library calls a provider after ApplyFault has returned, so a provider that needs the
 * good body shares ownership of a copy. The stop flag is held by reference and must outlive the
 * responses that use it.
 */
#include "faults.h"

#include <fmt/format.h>

#include <chrono>
#include <memory>
#include <thread>

namespace huntserver {
namespace {

// Both the largest delay=N a test may ask for and the length of a stall.
constexpr int kMaxDelaySeconds = 600;
constexpr std::size_t kHugeBytes = 64u << 20;
constexpr int kDeepLevels = 100000;

// Sleeps up to `seconds`, waking early when the server stops; true if the full time passed.
bool Wait(double seconds, const std::atomic<bool>& stopping) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < end) {
    if (stopping) return false;
    // Short slices bound how late a stop is noticed: about 20 ms, even inside a 600 second wait.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

// Takes one to three digits, so the sum cannot overflow: "600" builds 6, 60, 600 and passes, "601"
// is refused. `out` may be changed even when the result is false.
bool ParseSeconds(const std::string& text, int& out) {
  if (text.empty() || text.size() > 3) return false;
  out = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    out = out * 10 + (c - '0');
  }
  return out <= kMaxDelaySeconds;
}

}  // namespace

std::optional<std::pair<std::string, Fault>> ParseFault(const std::string& text, std::string& error) {
  // The split is at the first '=', so "/a=delay=5" gives the path "/a" and the mode "delay=5".
  const auto eq = text.find('=');
  if (eq == std::string::npos || eq == 0 || text[0] != '/') {
    error = fmt::format("--fail \"{}\": expected PATH=MODE with PATH starting with /", text);
    return std::nullopt;
  }
  const std::string path = text.substr(0, eq);
  const std::string mode = text.substr(eq + 1);
  Fault fault;
  static const std::map<std::string, FaultMode> plain = {
      {"refuse", FaultMode::Refuse},       {"status500", FaultMode::Status500}, {"stall", FaultMode::Stall},
      {"trickle", FaultMode::Trickle},     {"truncate", FaultMode::Truncate},   {"garbage", FaultMode::Garbage},
      {"emptydata", FaultMode::EmptyData}, {"huge", FaultMode::Huge},           {"deep", FaultMode::Deep}};
  if (const auto it = plain.find(mode); it != plain.end()) {
    fault.mode = it->second;
  } else if (mode.rfind("delay=", 0) == 0 && ParseSeconds(mode.substr(6), fault.seconds)) {
    fault.mode = FaultMode::Delay;
  } else if (mode.rfind("word=", 0) == 0 && mode.size() > 5) {
    fault.mode = FaultMode::Word;
    fault.word = mode.substr(5);
  } else {
    // Also reached by a known prefix with a bad value, such as "delay=601" or "word=" with nothing
    // after it.
    error = fmt::format("--fail \"{}\": unknown mode \"{}\"", text, mode);
    return std::nullopt;
  }
  return std::make_pair(path, fault);
}

void ApplyFault(const Fault& fault, const std::string& good, bool twoLines, httplib::Response& res,
                const std::atomic<bool>& stopping, const std::string& contentType) {
  switch (fault.mode) {
    case FaultMode::Refuse:
      // Announces a body and sends none: the connection closes under the client.
      res.set_content_provider(1, "text/plain", [](std::size_t, std::size_t, httplib::DataSink&) { return false; });
      return;
    case FaultMode::Status500:
      res.status = 500;
      res.set_content("internal error", "text/plain");
      return;
    case FaultMode::Delay:
      // The result is ignored: a stop cuts the delay short, and the good answer is still set.
      Wait(fault.seconds, stopping);
      res.set_content(good, contentType);
      return;
    case FaultMode::Stall:
      Wait(kMaxDelaySeconds, stopping);
      res.status = 503;
      return;
    case FaultMode::Trickle: {
      auto body = std::make_shared<std::string>(good);
      res.set_chunked_content_provider(contentType, [body, &stopping](std::size_t offset, httplib::DataSink& sink) {
        // `offset` counts the bytes already sent, so each call sends the next one after a second's
        // wait. A stop returns false, which breaks the transfer off before the final chunk.
        if (offset >= body->size()) {
          sink.done();
          return true;
        }
        if (!Wait(1, stopping)) return false;
        return sink.write(body->data() + offset, 1);
      });
      return;
    }
    case FaultMode::Truncate: {
      auto body = std::make_shared<std::string>(good);
      // The full length is announced but only half is delivered: a 10-byte body promises 10, sends
      // 5, and the next call returns false.
      res.set_content_provider(body->size(), contentType,
                               [body](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                 const std::size_t half = body->size() / 2;
                                 if (offset >= half) return false;
                                 return sink.write(body->data() + offset, half - offset);
                               });
      return;
    }
    case FaultMode::Garbage:
      res.set_content("<html><body>502 Bad Gateway</body></html>", "text/html");
      return;
    case FaultMode::Word:
      res.set_content(fault.word, "text/plain");
      return;
    case FaultMode::EmptyData:
      res.set_content(twoLines ? "{\"Data\":[]}\n{\"Data\":[]}" : "{\"Data\":[]}", "application/json");
      return;
    case FaultMode::Huge:
      res.set_content_provider(kHugeBytes, "application/json",
                               [](std::size_t, std::size_t length, httplib::DataSink& sink) {
                                 static const std::string block(64 * 1024, ' ');
                                 // `length` is what remains of the announced size, so the minimum
                                 // keeps the last write from passing it. One shared block serves
                                 // every call, and the 64 MiB are never held in memory.
                                 return sink.write(block.data(), std::min(length, block.size()));
                               });
      return;
    case FaultMode::Deep:
      // The brackets balance, so this is well-formed JSON that is merely nested very deep.
      res.set_content("{\"Data\":" + std::string(kDeepLevels, '[') + std::string(kDeepLevels, ']') + "}",
                      "application/json");
      return;
  }
}

}  // namespace huntserver
