#pragma once

// Shared set-up of the fuzz targets: a private data folder for the parsers that read or write the
// player's files, and a quiet log (every refused input logs a line; at thousands of inputs a second
// that would only slow the fuzzer down).

#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/application.h"
#include "engine/core/debug.h"

namespace hunt_fuzz {

inline void RemoveDataFolder();

// Set once per process: a folder under $TMPDIR (or /tmp), removed at a normal exit and left behind
// for a look after a crash.
inline const std::string& DataFolder() {
  // Never destroyed: RemoveDataFolder runs at exit, after static destructors would have.
  static const std::string& folder = *new std::string([] {
    std::string pattern = (std::filesystem::temp_directory_path() / "huntgame-fuzz-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
      std::perror("huntgame fuzz: mkdtemp");
      std::abort();
    }
    engine::Debug::SetEchoToStderr(false);
    engine::Application::SetPersistentDataPath(pattern);
    std::atexit(RemoveDataFolder);
    return pattern;
  }());
  return folder;
}

inline void RemoveDataFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(DataFolder(), ignored);
}

inline std::string_view Text(const uint8_t* data, size_t size) { return {reinterpret_cast<const char*>(data), size}; }

// Empties the data folder: files moved aside by earlier inputs would pile up.
inline void ClearDataFolder() {
  for (const auto& entry : std::filesystem::directory_iterator(DataFolder())) std::filesystem::remove_all(entry.path());
}

// Writes the input as `name` in the data folder, replacing what was there.
inline void WriteInput(const std::string& name, const uint8_t* data, size_t size) {
  const std::string path = (std::filesystem::path(DataFolder()) / name).string();
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file || (size && std::fwrite(data, 1, size, file) != size) || std::fclose(file) != 0) {
    std::perror("huntgame fuzz: writing the input");
    std::abort();
  }
}

// A broken invariant is a finding: abort so libFuzzer keeps the input.
inline void Require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "huntgame fuzz: %s\n", what);
  std::abort();
}

}  // namespace hunt_fuzz
