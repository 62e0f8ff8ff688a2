#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace engine::files {

// Writes the bytes crash-safely: a temporary file in the same folder, flushed and fsynced, renamed
// over the old file, then the folder fsynced. Every step is checked; on failure the old file is
// untouched and the temporary removed.
[[nodiscard]] std::error_code WriteAtomic(const std::string& path, std::string_view bytes);

// The whole file, or nullopt when it does not exist or cannot be read.
[[nodiscard]] std::optional<std::string> ReadAll(const std::string& path);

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
