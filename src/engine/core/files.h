#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace engine::files {

enum class ReadStatus { Ok, Missing, NotRegular, TooLarge, Unreadable };

struct ReadResult {
  ReadStatus status = ReadStatus::Unreadable;
  std::string bytes;  // the whole file when Ok, else empty
  std::string error;  // why it was not read, for a log line; empty when Ok
  explicit operator bool() const { return status == ReadStatus::Ok; }
};

inline constexpr size_t kDefaultMaxFileBytes = 16u << 20;

// The one way the game reads a file from disk. A link to a regular file is followed; anything else
// that is not a regular file (a folder, a FIFO, a device) is refused without blocking. A file larger
// than `max_bytes` is refused, and reading stops at `max_bytes` + 1 in case it grows meanwhile.
// Missing means nothing is at the path (or a link points nowhere).
[[nodiscard]] ReadResult ReadBounded(const std::string& path, size_t max_bytes = kDefaultMaxFileBytes);

// The whole file through ReadBounded with the default cap, or nullopt when it was not read.
[[nodiscard]] std::optional<std::string> ReadAll(const std::string& path);

// Writes the bytes crash-safely: a temporary file in the same folder (named by TemporaryNameFor),
// flushed and fsynced, renamed over the old file, then the folder fsynced. Every step is checked; on
// failure before the rename the old file is untouched and the temporary removed. A link at `path`
// is replaced by the new file, never written through. A failing folder fsync is reported though the
// new bytes are already in place, whole.
[[nodiscard]] std::error_code WriteAtomic(const std::string& path, std::string_view bytes);

// The mkstemp template of WriteAtomic's temporary file for `file_name`: ".<name>.huntgame-tmp-XXXXXX".
std::string TemporaryNameFor(std::string_view file_name);
// True for a file name made from that template.
bool IsTemporaryName(std::string_view file_name);
// Removes the game's own leftover temporary files (regular files named like IsTemporaryName) in
// `folder`, nothing else, and logs how many. Call it at start, once the data folder is locked, so no
// other instance's write is in flight. Returns how many were removed.
size_t SweepTemporaryFiles(const std::string& folder);

bool Exists(const std::string& path);

// Renames an unreadable file beside itself ("<name>.bad-<n>", first free n) so that a fresh one
// can be written without losing it. Returns the new path, or nullopt on failure.
std::optional<std::string> MoveAside(const std::string& path);

// Removes the file; missing is not an error.
std::error_code Remove(const std::string& path);

// Joins a folder and a file name with one separator.
std::string Join(std::string_view folder, std::string_view name);

// Lower-case hexadecimal SHA-256 of the bytes (64 characters).
std::string Sha256Hex(std::string_view bytes);

// Benchmarks measure writes without the disk flush; the game always syncs.
void SetSyncWrites(bool sync);

}  // namespace engine::files

namespace engine::files {

// A path that came from outside (a server's link) made safe: relative, at most one folder level
// ("folder/file"), no empty, "." or ".." component, no backslash or control character. Returns the
// path joined inside `root`, or nullopt (the caller logs) when any component breaks a rule.
std::optional<std::string> ResolveInside(std::string_view root, std::string_view relative);

}  // namespace engine::files
