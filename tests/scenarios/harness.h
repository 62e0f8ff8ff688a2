#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/temp_folder.h"

namespace scenario_test {

using Json = nlohmann::ordered_json;

// A fresh data folder for one run, removed afterwards.
using test_support::TempFolder;

struct RunResult {
  int exit_status = -1;
  std::vector<Json> trace;
  std::string stderr_text;

  std::vector<Json> Events(const std::string& kind) const;
  // Scene names in the order they loaded.
  std::vector<std::string> Scenes() const;
  // The first event of the kind whose member `key` equals `value`, or null.
  const Json* Find(const std::string& kind, const std::string& key, const Json& value) const;
  bool HasLog(const std::string& level, const std::string& text) const;
};

// Runs `huntgame --headless` with the scenario (written to a file in the data folder) and the
// extra arguments, and reads back its trace.
RunResult RunGame(const TempFolder& data, const Json& scenario, const std::vector<std::string>& extra_args = {});
// Runs with arguments only (no scenario file).
RunResult RunGameArgs(const std::vector<std::string>& args, const std::string& trace_path);

std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& text);

}  // namespace scenario_test
