#pragma once

#include <sys/types.h>

#include <chrono>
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
  // Each click as "path result", in the order they came.
  std::vector<std::string> Clicks() const;
  // The first event of the kind whose member `key` equals `value`, or null.
  const Json* Find(const std::string& kind, const std::string& key, const Json& value) const;
  bool HasLog(const std::string& level, const std::string& text) const;
};

// Runs `huntgame --headless` with the scenario (written to a file in the data folder) and the
// extra arguments, and reads back its trace.
RunResult RunGame(const TempFolder& data, const Json& scenario, const std::vector<std::string>& extra_args = {});
// The scenario with every server address left unset, so each request fails as it starts. Runs
// whose traces are compared use it: how fast a refused connection comes back is the machine's,
// not the game's.
Json WithoutServers(Json scenario);
// Runs with arguments only (no scenario file).
RunResult RunGameArgs(const std::vector<std::string>& args, const std::string& trace_path);

// Where a started program runs: its environment ("NAME=value" each; the test's own when empty)
// and its working folder (the test's when empty).
struct ProgramSurroundings {
  std::vector<std::string> environment;
  std::string working_folder;
};
// Starts `command` (its first word looked up on PATH) with its output sent to the two files, or
// returns -1 when it cannot be started.
pid_t StartProgram(const std::vector<std::string>& command, const std::string& stdout_path,
                   const std::string& stderr_path, const ProgramSurroundings& surroundings = {});
// A run left going in the background, with its output sent to the two files.
pid_t StartGame(const std::vector<std::string>& args, const std::string& stdout_path, const std::string& stderr_path);
// Its exit status (128 + signal when a signal ended it), or kTimedOut once it ran past `limit`
// (then it is killed).
inline constexpr int kTimedOut = -1;
int WaitGame(pid_t pid, std::chrono::milliseconds limit);
// A run of a hundred million seconds on `data`, tracing to `trace_path` and its standard error
// to `stderr_path`, returned once it is in its frame loop (the menu shows in its trace, which is
// written out every frame). It runs until signalled.
pid_t StartEndlessRun(const TempFolder& data, const std::string& trace_path, const std::string& stderr_path);
// Every line of a trace file, parsed; a line that is not JSON throws.
std::vector<Json> ReadTrace(const std::string& path);

std::string ReadFile(const std::string& path);
// The save file of the data folder, parsed.
Json SaveFile(const TempFolder& data);
void WriteFile(const std::string& path, const std::string& text);

// The coins the gameplay controller's log says it paid for the levels won ("Reward # 0-> 150 Coins").
int LevelRewardCoins(const RunResult& run);

}  // namespace scenario_test
