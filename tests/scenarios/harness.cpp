/*
 * Runs the game as a child process under a time limit and turns the files it leaves into data that
 * tests can query. RunGame writes the scenario into the data folder and hands over to Spawn, which
 * starts the process, waits for its end and only then reads standard error and the trace into a
 * RunResult. The methods of RunResult filter that trace by event kind. The start and wait
 * functions can also be called on their own when a test needs the process while it runs; such a
 * caller has to wait for the process itself.
 */
#include "scenarios/harness.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

// POSIX leaves this declaration to the program. It is the environment a child gets when none is
// given.
extern char** environ;

namespace scenario_test {

// A file that is missing gives an empty string, not an error. StartEndlessRun relies on this while
// the trace does not exist yet.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Throws if there is no save, because empty text is not valid JSON.
Json SaveFile(const TempFolder& data) { return Json::parse(ReadFile(data.File("SavedGame.json"))); }

void WriteFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}

std::vector<Json> RunResult::Events(const std::string& kind) const {
  std::vector<Json> found;
  for (auto& event : trace) {
    if (event.value("ev", "") == kind) found.push_back(event);
  }
  return found;
}

std::vector<std::string> RunResult::Scenes() const {
  std::vector<std::string> names;
  for (auto& event : Events("scene")) names.push_back(event.value("name", ""));
  return names;
}

std::vector<std::string> RunResult::Clicks() const {
  std::vector<std::string> clicks;
  for (auto& click : Events("click")) {
    clicks.push_back(click.value("path", "") + " " + click.value("result", ""));
  }
  return clicks;
}

// Returns the first match as a pointer into this result's trace, valid only while the RunResult
// lives and its trace is unchanged, or null if nothing matches.
const Json* RunResult::Find(const std::string& kind, const std::string& key, const Json& value) const {
  for (auto& event : trace) {
    // contains has to come first: reading a missing key from a const Json object is undefined.
    if (event.value("ev", "") == kind && event.contains(key) && event[key] == value) return &event;
  }
  return nullptr;
}

// The level must be equal, but the text need only occur in the message. An empty text therefore
// matches any message of that level, which lets a test ask whether there was an error at all.
bool RunResult::HasLog(const std::string& level, const std::string& text) const {
  for (auto& event : Events("log")) {
    if (event.value("level", "") == level && event.value("text", "").find(text) != std::string::npos) return true;
  }
  return false;
}

pid_t StartProgram(const std::vector<std::string>& command, const std::string& stdout_path,
                   const std::string& stderr_path, const ProgramSurroundings& surroundings) {
  // posix_spawnp wants pointers to writable characters, so the arguments are copied. The copies
  // must not change once their addresses are in argv; the same holds for the variables below.
  std::vector<std::string> full = command;
  std::vector<char*> argv;
  for (auto& a : full) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<std::string> variables = surroundings.environment;
  std::vector<char*> envp;
  for (auto& v : variables) envp.push_back(v.data());
  envp.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 2, stderr_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 1, stdout_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // File actions run in the order they were added. Changing folder after the two opens keeps
  // relative output paths relative to the caller's folder.
  if (!surroundings.working_folder.empty()) {
    posix_spawn_file_actions_addchdir_np(&actions, surroundings.working_folder.c_str());
  }
  pid_t pid = 0;
  // An empty list means that the child inherits the environment, not that it gets an empty one. A
  // list with entries replaces the inherited environment completely.
  int failed =
      posix_spawnp(&pid, full[0].c_str(), &actions, nullptr, argv.data(), variables.empty() ? environ : envp.data());
  posix_spawn_file_actions_destroy(&actions);
  return failed == 0 ? pid : -1;
}

pid_t StartGame(const std::vector<std::string>& args, const std::string& stdout_path, const std::string& stderr_path) {
  std::vector<std::string> full = {HUNTGAME_BINARY};
  full.insert(full.end(), args.begin(), args.end());
  pid_t pid = StartProgram(full, stdout_path, stderr_path);
  if (pid < 0) throw std::runtime_error("cannot start huntgame");
  return pid;
}

int WaitGame(pid_t pid, std::chrono::milliseconds limit) {
  auto deadline = std::chrono::steady_clock::now() + limit;
  int status = 0;
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() >= deadline) {
      kill(pid, SIGKILL);
      // Waits without WNOHANG, so the killed process is reaped before the function returns.
      waitpid(pid, &status, 0);
      return kTimedOut;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // Death by signal is reported as a shell does it: SIGKILL, signal 9, gives 137.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

pid_t StartEndlessRun(const TempFolder& data, const std::string& trace_path, const std::string& stderr_path) {
  pid_t pid = StartGame({"--headless", "--data-dir", data.path(), "--seconds", "1e8", "--trace", trace_path},
                        "/dev/null", stderr_path);
  // Polls until the trace mentions the main menu, for at most 10000 rounds of a millisecond or
  // more. The pid is returned in either case, and the caller has to end the process.
  for (int wait = 0; wait < 10000 && ReadFile(trace_path).find("MainMenu") == std::string::npos; ++wait) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return pid;
}

std::vector<Json> ReadTrace(const std::string& path) {
  std::vector<Json> events;
  std::istringstream lines(ReadFile(path));
  for (std::string line; std::getline(lines, line);) {
    // Each line is parsed as a JSON value of its own, so a line cut off in the middle makes parse
    // throw.
    if (!line.empty()) events.push_back(Json::parse(line));
  }
  return events;
}

namespace {

RunResult Spawn(const std::vector<std::string>& args, const std::string& trace_path, const std::string& stdout_path,
                const std::string& stderr_path) {
  RunResult result;
  // A run that hangs fails its test instead of the whole suite.
  result.exit_status = WaitGame(StartGame(args, stdout_path, stderr_path), std::chrono::seconds(120));
  result.stderr_text = ReadFile(stderr_path);
  result.trace = ReadTrace(trace_path);
  return result;
}

}  // namespace

Json WithoutServers(Json scenario) {
  // Creates both levels if the scenario lacks them and keeps its other resources. The scenario was
  // passed by value, so the caller's own copy is not changed.
  Json& servers = scenario["resources"]["Config/Servers"];
  for (const char* service : {"Project", "Mediation", "Region", "Connectivity", "Analytics", "HouseAds"}) {
    servers[service] = "";
  }
  return scenario;
}

RunResult RunGame(const TempFolder& data, const Json& scenario, const std::vector<std::string>& extra_args) {
  std::string scenario_path = data.File("scenario.json");
  WriteFile(scenario_path, scenario.dump(2));
  std::string trace_path = data.File("trace.jsonl");
  // Several runs may share one folder. Without this, a run that ended before writing a trace would
  // be credited with the events of the one before.
  std::filesystem::remove(trace_path);
  std::vector<std::string> args = {"--headless",  "--data-dir", data.path(), "--scenario",
                                   scenario_path, "--trace",    trace_path};
  args.insert(args.end(), extra_args.begin(), extra_args.end());
  return Spawn(args, trace_path, "/dev/null", data.File("stderr.txt"));
}

RunResult RunGameArgs(const std::vector<std::string>& args, const std::string& trace_path) {
  // A trace written to standard output ("--trace -") lands in trace_path too.
  return Spawn(args, trace_path, trace_path, trace_path + ".stderr");
}

int LevelRewardCoins(const RunResult& run) {
  int paid = 0;
  for (auto& event : run.Events("log")) {
    std::string text = event.value("text", "");
    int index = 0, coins = 0, end = 0;
    // %n stores how many characters were read and is not counted in the result, so 2 means both
    // numbers were found. "Reward # 0-> 150 Coins" sets end to 22, its full length. "Reward # 1->
    // 3 Other" also returns 2, but matching stops before %n, end stays 0 and the line is not
    // added.
    if (std::sscanf(text.c_str(), "Reward # %d-> %d Coins%n", &index, &coins, &end) == 2 &&
        end == static_cast<int>(text.size())) {
      paid += coins;
    }
  }
  return paid;
}

}  // namespace scenario_test
