/*
 * Collects events as JSON lines in one process-wide sink and writes them to a descriptor or a
 * stream. Emit appends to the buffer, and Flush empties it when asked, at the threshold or on
 * Close. The first failure is recorded and turns Enabled false, so later events are dropped until
 * a new sink is opened.
 */
#include "engine/core/trace.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>

#include <fmt/format.h>

#include "engine/core/time.h"

namespace engine {
namespace {

// Past this much the buffer is written out before the frame ends (a snapshot, a burst of logs).
constexpr size_t kFlushThreshold = 64 * 1024;

struct Sink {
  int fd = -1;  // a file or standard output
  bool owns_fd = false;
  std::ostream* stream = nullptr;
  std::string name;
  std::string buffer;
  std::optional<std::string> error;
  bool emitting = false;

  bool open() const { return fd >= 0 || stream; }
};

Sink sink;

void Fail(const std::string& why) {
  // Keeps the first error, since later ones may only follow from it.
  if (!sink.error) sink.error = fmt::format("{}: {}", sink.name, why);
  sink.buffer.clear();
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      // A signal interrupted the call before anything was written, so the same bytes are tried
      // again.
      if (errno == EINTR) continue;
      return false;
    }
    // write may accept only part of the bytes; the loop continues with the rest.
    bytes.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

// Leaves name and error alone, so WriteError still answers after Close.
void Reset() {
  sink.fd = -1;
  sink.owns_fd = false;
  sink.stream = nullptr;
  sink.buffer.clear();
}

}  // namespace

bool Trace::Open(const std::string& path) {
  Close();
  sink.error.reset();
  sink.name = path == "-" ? "standard output" : path;
  if (path == "-") {
    // Text already waiting in std::cout must go out before the trace writes to the descriptor
    // directly.
    std::cout.flush();
    sink.fd = STDOUT_FILENO;
    return true;
  }
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    std::cerr << "error: cannot open trace file " << path << ": " << std::strerror(errno) << "\n";
    return false;
  }
  sink.fd = fd;
  sink.owns_fd = true;
  return true;
}

void Trace::OpenStream(std::ostream& stream) {
  Close();
  sink.error.reset();
  sink.name = "trace stream";
  sink.stream = &stream;
}

bool Trace::Flush() {
  // With no sink open this still returns false if the last one failed.
  if (!sink.open() || sink.error) return !sink.error;
  if (sink.buffer.empty()) return true;
  if (sink.stream) {
    *sink.stream << sink.buffer;
    sink.stream->flush();
    if (!*sink.stream) Fail("the stream refused the write");
  } else if (!WriteAll(sink.fd, sink.buffer)) {
    Fail(std::strerror(errno));
  }
  sink.buffer.clear();
  return !sink.error;
}

void Trace::Close() {
  if (!sink.open()) return;
  Flush();
  if (sink.owns_fd && ::close(sink.fd) != 0) Fail(std::strerror(errno));
  Reset();
}

bool Trace::Enabled() { return sink.open() && !sink.error; }

const std::optional<std::string>& Trace::WriteError() { return sink.error; }

void Trace::Emit(std::string_view kind, nlohmann::ordered_json fields) {
  // An Emit reached while another is building its line is dropped.
  if (!Enabled() || sink.emitting) return;
  sink.emitting = true;
  nlohmann::ordered_json line;
  line["t"] = Time::timeAsDouble();
  line["rt"] = Time::realtimeAsDouble();
  line["f"] = Time::frameCount();
  line["ev"] = kind;
  if (fields.is_object()) {
    // A field named t, rt, f or ev overwrites the stamp of that name.
    for (auto& [key, value] : fields.items()) line[key] = std::move(value);
  }
  // The replace handler substitutes invalid UTF-8 instead of throwing.
  sink.buffer += line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  sink.buffer += '\n';
  sink.emitting = false;
  if (sink.buffer.size() >= kFlushThreshold) Flush();
}

}  // namespace engine
