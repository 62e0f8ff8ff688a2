#pragma once

// What a benchmark of a `huntgame --headless` run needs: a data folder of its own, in memory
// where there is one, and the runner's options for a headless run with its trace kept there.

#include <filesystem>
#include <string>
#include <system_error>

#include "app/runner.h"

inline std::filesystem::path BenchFolder(const std::string& name) {
  std::filesystem::path shm("/dev/shm");
  std::error_code error;
  auto base = std::filesystem::is_directory(shm, error) ? shm : std::filesystem::temp_directory_path();
  return base / ("huntgame-bench-" + name);
}

inline hunt::app::RunOptions HeadlessOptions(const std::filesystem::path& folder) {
  hunt::app::RunOptions options;
  options.headless = true;
  options.data_dir = (folder / "data").string();
  options.trace_file = (folder / "trace.jsonl").string();
  return options;
}
