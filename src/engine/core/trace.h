#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// The run's event trace: JSON Lines, one event per line, stamped with game time, real time and
// frame. Off unless a sink was opened; callers check Enabled() before building costly fields.
// Lines are buffered and written whole; a write that fails stops the trace and is kept as its
// write error, so that a run never reports success over a trace it lost.
class Trace {
 public:
  // "-" writes to standard output. Returns false (and logs) when the file cannot be opened.
  static bool Open(const std::string& path);
  // Any stream the caller keeps alive until Close (tests).
  static void OpenStream(std::ostream& stream);
  // Writes the buffered lines out (the runner calls it once a frame). False once a write failed.
  static bool Flush();
  // Flushes and closes the sink.
  static void Close();
  static bool Enabled();
  // What went wrong writing the trace ("/dev/full: No space left on device"), kept until the
  // next Open; nullopt while every line was written.
  static const std::optional<std::string>& WriteError();

  static void Emit(std::string_view kind, nlohmann::ordered_json fields = nlohmann::ordered_json::object());
};

}  // namespace engine
