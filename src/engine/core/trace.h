#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// The run's event trace: JSON Lines, one event per line, stamped with game time, real time and
// frame. Off unless a sink was opened; callers check Enabled() before building costly fields.
class Trace {
 public:
  // "-" writes to standard output. Returns false (and logs) when the file cannot be opened.
  static bool Open(const std::string& path);
  // Any stream the caller keeps alive until Close (tests).
  static void OpenStream(std::ostream& stream);
  static void Close();
  static bool Enabled();

  static void Emit(std::string_view kind, nlohmann::ordered_json fields = nlohmann::ordered_json::object());
};

}  // namespace engine
