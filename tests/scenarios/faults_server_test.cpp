// The game against a broken server: huntgame-server spoiling one endpoint at a time in every way it
// knows, and a server killed in the middle of a run. The game must keep running, say once per
// attempt why a request failed, keep what it has, and write nothing outside its data folder.

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <thread>

#include "engine/core/files.h"
#include "scenarios/startup_server_support.h"

extern char** environ;

namespace scenario_test {
namespace {

namespace fs = std::filesystem;
using huntserver::testing::ServerProcess;

// The longest the game's web requests may take (their whole-request timeout), with a margin.
constexpr double kLongestRequestSeconds = 31;
constexpr const char* kNotAPicture = "Coinwright: Ads download Failed.The file is not a picture";

// Every endpoint the game calls, with the line that says why a spoiled answer of it was refused. An
// empty line means the answer is taken: any page proves the network works, any success status
// delivers an event, an empty list is a list, and the catalogue drops a server's error word without
// a word.
struct Endpoint {
  const char* path;  // a path ending in '/' stands for every creative file under it
  const char* method;
  const char* unreadable;  // for "garbage" and "deep"
  const char* word;        // for "word=failed"
  const char* empty;       // for "emptydata"
};

const Endpoint kEndpoints[] = {
    {"/generate_204", "GET", "", "", ""},
    {"/qnt/fetchproject.php", "POST", "QNT_Initializer: the project record answer is not usable",
     "Quennet: Project record not synced to server", ""},
    {"/qnt/fetchadplacements.php", "POST", "QNT_Initializer: the ad placements answer is not usable",
     "QNT_Initializer: the ad placements answer is not usable", ""},
    {"/getconfig/pubvendors", "GET", "Region service: the answer is not JSON", "Region service: the answer is not JSON",
     "Region service: the answer has no boolean"},
    {"/bk/fetchServerAdIds.php", "POST", "Coinwright: Mediation data from server could not be read",
     "Coinwright: Mediation data from server could not be read", ""},
    {"/varnelads/scripts/fetchcpproject.php", "POST", "Coinwright: House-ad catalogue from server could not be read",
     "", ""},
    {"/varnelads/scripts/fetchcpadurl.php", "POST", "Coinwright: House-ad links from server could not be read",
     "Coinwright: failed", ""},
    {"/varnelads/ads/", "GET", kNotAPicture, kNotAPicture, kNotAPicture},
    {"/analytics/events", "POST", "", "", ""},
};

// Answers that come at once, and answers that keep the game waiting on the network.
const char* const kQuickModes[] = {"refuse",      "status500", "truncate", "garbage",
                                   "word=failed", "emptydata", "huge",     "deep"};
const char* const kSlowModes[] = {"stall", "trickle", "delay=2"};

const char* SpoiledAnswerLine(const Endpoint& endpoint, const std::string& mode) {
  if (mode == "garbage" || mode == "deep") return endpoint.unreadable;
  if (mode.starts_with("word=")) return endpoint.word;
  if (mode == "emptydata") return endpoint.empty;
  return "";
}

// A run's home, temporary, XDG and working folder is one empty folder, so a file the game writes
// anywhere but its data folder shows up there.
struct Sandbox {
  TempFolder root;
  std::string data() const { return root / "data"; }
  std::string home() const { return root / "home"; }
  std::string trace() const { return root / "trace.jsonl"; }
  Sandbox() {
    fs::create_directory(data());
    fs::create_directory(home());
  }
};

struct SandboxedRun : RunResult {
  std::vector<std::string> written_outside;
  bool save_is_the_last_written = false;
};

std::vector<std::string> SandboxEnvironment(const Sandbox& box) {
  const std::string home = box.home();
  const std::vector<std::pair<std::string, std::string>> set = {{"HOME", home},           {"TMPDIR", home},
                                                                {"XDG_DATA_HOME", home},  {"XDG_CONFIG_HOME", home},
                                                                {"XDG_CACHE_HOME", home}, {"XDG_STATE_HOME", home}};
  std::vector<std::string> variables;
  for (char** entry = environ; *entry; ++entry) {
    const std::string text = *entry;
    const bool replaced =
        std::any_of(set.begin(), set.end(), [&](const auto& v) { return text.starts_with(v.first + "="); });
    if (!replaced) variables.push_back(text);
  }
  for (const auto& [name, value] : set) variables.push_back(name + "=" + value);
  return variables;
}

pid_t StartSandboxed(const Sandbox& box, const std::string& server, double seconds) {
  const Json scenario = {{"seconds", seconds}, {"steps", {{{"at", seconds - 1}, {"probe", "QNT_Initializer"}}}}};
  WriteFile(box.root / "scenario.json", scenario.dump());
  std::vector<std::string> args = {
      HUNTGAME_BINARY, "--headless", "--data-dir", box.data(), "--scenario", box.root / "scenario.json",
      "--trace",       box.trace(),  "--server",   server};
  const pid_t pid = StartProgram(args, "/dev/null", box.root / "stderr.txt", {SandboxEnvironment(box), box.home()});
  if (pid < 0) throw std::runtime_error("cannot start huntgame");
  return pid;
}

// A running game's trace, its finished lines read on from where the last look stopped (the game
// may be writing the last one), so waiting on it does not parse the whole file again each time.
class TraceFollower {
 public:
  explicit TraceFollower(std::string path) : path_(std::move(path)) {}

  const std::vector<Json>& SoFar() {
    std::ifstream in(path_, std::ios::binary);
    in.seekg(static_cast<std::streamoff>(read_));
    for (std::string line; std::getline(in, line);) {
      if (in.eof()) break;  // no line break yet
      read_ += line.size() + 1;
      if (!line.empty()) events_.push_back(Json::parse(line));
    }
    return events_;
  }

  bool WaitFor(const std::function<bool(const std::vector<Json>&)>& seen) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < deadline) {
      if (seen(SoFar())) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
  }

 private:
  std::string path_;
  size_t read_ = 0;
  std::vector<Json> events_;
};

SandboxedRun FinishSandboxed(const Sandbox& box, pid_t pid) {
  SandboxedRun run;
  run.exit_status = WaitGame(pid, std::chrono::seconds(200));
  run.stderr_text = ReadFile(box.root / "stderr.txt");
  run.trace = ReadTrace(box.trace());
  for (const auto& entry : fs::recursive_directory_iterator(box.home())) {
    run.written_outside.push_back(entry.path().string());
  }
  std::string last_sha;
  for (const auto& event : run.trace) {
    if (event.value("ev", "") == "save") last_sha = event.value("sha256", "");
  }
  const std::string save = ReadFile(box.data() + "/SavedGame.json");
  run.save_is_the_last_written = !last_sha.empty() && engine::files::Sha256Hex(save) == last_sha;
  return run;
}

bool Under(const std::string& url, const std::string& base, const Endpoint& endpoint) {
  const std::string at = base + endpoint.path;
  return std::string(endpoint.path).ends_with('/') ? url.starts_with(at) : url == at;
}

// The failures of one run's requests to `endpoint`, counted for the figures.
struct Tally {
  size_t attempts = 0;
  size_t failed_transfers = 0;
  size_t spoiled_answers = 0;
};

// A failed transfer: one warning naming the request in the frame it ended (`times` when the same
// file was asked for twice at once), and no more other lines repeating its reason (the library's
// own report) than there are such warnings.
void CheckFailedTransfer(const std::vector<Json>& logs, const Json& done, const Endpoint& endpoint, int times = 1) {
  const std::string prefix = std::string(endpoint.method) + " " + done.value("url", "") + ": ";
  std::string reason;
  int warnings = 0;
  for (const auto& line : logs) {
    const std::string text = line.value("text", "");
    if (line["f"] == done["f"] && line.value("level", "") == "warning" && text.starts_with(prefix)) {
      ++warnings;
      reason = text.substr(prefix.size());
    }
  }
  EXPECT_EQ(warnings, times) << prefix;
  if (reason.empty()) return;
  int repeats = 0;
  for (const auto& line : logs) {
    const std::string text = line.value("text", "");
    if (line["f"] == done["f"] && line.value("level", "") != "warning" && text.find(reason) != std::string::npos)
      ++repeats;
  }
  // Creative files fail side by side in one frame with one reason each.
  int siblings = 0;
  for (const auto& line : logs) {
    const std::string text = line.value("text", "");
    if (line["f"] == done["f"] && line.value("level", "") == "warning" && text.ends_with(": " + reason)) ++siblings;
  }
  EXPECT_LE(repeats, siblings) << prefix << reason;
}

bool IsPicture(const std::string& url) { return url.ends_with(".png") || url.ends_with(".jpg"); }

Tally CheckEndpointRun(const SandboxedRun& run, const std::string& base, const Endpoint& endpoint,
                       const std::string& mode, double seconds) {
  Tally tally;
  EXPECT_EQ(run.exit_status, 0) << run.stderr_text;
  const auto probes = run.Events("probe");
  EXPECT_TRUE(!probes.empty() && probes.back().value("t", 0.0) >= seconds - 1.01) << "the run stopped early";
  EXPECT_EQ(run.written_outside, std::vector<std::string>{});
  EXPECT_TRUE(run.save_is_the_last_written);

  const auto logs = run.Events("log");
  // Requests still waiting when the run ended must be younger than the longest a request may take.
  size_t asked = 0;
  size_t waiting = 0;
  std::map<std::string, std::vector<double>> open;  // url -> start times not yet ended
  for (const auto& e : run.trace) {
    const std::string kind = e.value("ev", "");
    const std::string url = e.value("url", "");
    if ((kind != "http" && kind != "http_done") || !Under(url, base, endpoint)) continue;
    if (kind == "http") {
      ++asked;
      open[url].push_back(e.value("t", 0.0));
    } else if (!open[url].empty()) {
      open[url].erase(open[url].begin());
    }
  }
  const double end = run.trace.empty() ? 0 : run.trace.back().value("t", 0.0);
  for (const auto& [url, starts] : open) {
    for (double start : starts) {
      ++waiting;
      EXPECT_GT(start, end - kLongestRequestSeconds) << url << " asked at " << start << " never ended";
    }
  }
  const std::string spoiled_line = SpoiledAnswerLine(endpoint, mode);
  const auto dones = run.Events("http_done");
  for (const auto& done : dones) {
    const std::string url = done.value("url", "");
    if (!Under(url, base, endpoint)) continue;
    ++tally.attempts;
    if (done.value("result", "") != "Success") {
      ++tally.failed_transfers;
      const int times = static_cast<int>(std::count_if(dones.begin(), dones.end(), [&](const Json& other) {
        return other["f"] == done["f"] && other["url"] == done["url"] && other.value("result", "") != "Success";
      }));
      CheckFailedTransfer(logs, done, endpoint, times);
    } else if (!spoiled_line.empty() && (spoiled_line != kNotAPicture || IsPicture(url))) {
      ++tally.spoiled_answers;
      const bool said = std::any_of(logs.begin(), logs.end(), [&](const Json& line) {
        return line["f"] == done["f"] && line.value("text", "").starts_with(spoiled_line);
      });
      EXPECT_TRUE(said) << url << " got a spoiled answer and nothing said why";
    }
  }
  EXPECT_GE(asked, 1u) << "the endpoint was never asked";
  if (mode == "refuse" || mode == "status500" || mode == "huge" || mode == "stall") {
    EXPECT_EQ(tally.failed_transfers, tally.attempts) << "the fault did not bite";
  }
  EXPECT_EQ(tally.attempts + waiting, asked);
  // Once per attempt: no more warnings about the endpoint than failed transfers, no more
  // refusals than spoiled answers.
  size_t warnings = 0;
  size_t refusals = 0;
  const std::string warning_prefix = std::string(endpoint.method) + " " + base + endpoint.path;
  for (const auto& line : logs) {
    const std::string text = line.value("text", "");
    warnings += line.value("level", "") == "warning" && text.starts_with(warning_prefix);
    refusals += !spoiled_line.empty() && text.starts_with(spoiled_line);
  }
  EXPECT_EQ(warnings, tally.failed_transfers);
  EXPECT_EQ(refusals, tally.spoiled_answers);
  return tally;
}

struct Cell {
  const Endpoint* endpoint;
  std::string mode;
  int port = 0;
  SandboxedRun run;
  int server_status = -1;
  std::string error;
};

void RunCell(Cell& cell, double seconds) {
  try {
    ServerProcess server({"--port", "0", "--fail", std::string(cell.endpoint->path) + "=" + cell.mode});
    if (server.port() <= 0) throw std::runtime_error("the server did not start: " + server.firstLine());
    cell.port = server.port();
    Sandbox box;
    cell.run = FinishSandboxed(box, StartSandboxed(box, BaseUrl(cell.port), seconds));
    // A sanitizer report ends the server with a failing status.
    cell.server_status = server.Stop();
  } catch (const std::exception& e) {
    cell.error = e.what();
  }
}

// Every endpoint under each mode, `at_once` runs side by side, each checked and tallied.
void RunMatrix(const std::vector<std::string>& modes, double seconds, size_t at_once) {
  std::vector<Cell> cells;
  for (const auto& mode : modes) {
    for (const auto& endpoint : kEndpoints) cells.push_back(Cell{&endpoint, mode, 0, {}, -1, {}});
  }
  std::atomic<size_t> next{0};
  std::vector<std::thread> workers;
  for (size_t w = 0; w < at_once; ++w) {
    workers.emplace_back([&] {
      for (size_t i = next++; i < cells.size(); i = next++) RunCell(cells[i], seconds);
    });
  }
  for (auto& worker : workers) worker.join();

  for (const auto& mode : modes) {
    Tally sum;
    for (auto& cell : cells) {
      if (cell.mode != mode) continue;
      SCOPED_TRACE(mode + " on " + cell.endpoint->path);
      ASSERT_EQ(cell.error, "");
      EXPECT_EQ(cell.server_status, 0) << "the server failed";
      const Tally tally = CheckEndpointRun(cell.run, BaseUrl(cell.port), *cell.endpoint, mode, seconds);
      sum.attempts += tally.attempts;
      sum.failed_transfers += tally.failed_transfers;
      sum.spoiled_answers += tally.spoiled_answers;
    }
    std::cout << "fault " << mode << ": " << std::size(kEndpoints) << " endpoints, " << sum.attempts << " requests, "
              << sum.failed_transfers << " failed transfers, " << sum.spoiled_answers << " spoiled answers refused\n";
  }
}

TEST(FaultsServer, EveryEndpointAnsweringBadlyAtOnce) {
  RunMatrix({std::begin(kQuickModes), std::end(kQuickModes)}, 75, 6);
}

TEST(FaultsServer, EveryEndpointAnsweringSlowlyOrNever) {
  // The runs mostly wait on the network, so they all run side by side.
  RunMatrix({std::begin(kSlowModes), std::end(kSlowModes)}, 40, std::size(kSlowModes) * std::size(kEndpoints));
}

bool Ended(const std::vector<Json>& trace, size_t from, const std::string& url, bool failed) {
  for (size_t i = from; i < trace.size(); ++i) {
    const Json& e = trace[i];
    if (e.value("ev", "") == "http_done" && e.value("url", "") == url && (e.value("result", "") != "Success") == failed)
      return true;
  }
  return false;
}

size_t FailedPosts(const std::vector<Json>& trace, size_t from, const std::string& url) {
  size_t count = 0;
  for (size_t i = from; i < trace.size(); ++i) {
    const Json& e = trace[i];
    count += e.value("ev", "") == "http_done" && e.value("url", "") == url && e.value("result", "") != "Success";
  }
  return count;
}

TEST(FaultsServer, AServerKilledMidRunLeavesTheGameOnItsCacheAndLosesNoEvent) {
  Sandbox box;
  {
    // A first run fills the creative cache: the pictures at once, each video when first shown.
    ServerProcess first({"--port", "0"});
    ASSERT_GT(first.port(), 0);
    const SandboxedRun warm = FinishSandboxed(box, StartSandboxed(box, first.baseUrl(), 20));
    ASSERT_EQ(warm.exit_status, 0) << warm.stderr_text;
  }
  const int port = FreePort();
  const std::string base = BaseUrl(port);
  const std::string events_url = base + "/analytics/events";
  auto server = std::make_unique<ServerProcess>(std::vector<std::string>{"--port", std::to_string(port)});
  ASSERT_EQ(server->port(), port);
  constexpr double kSeconds = 300;
  // The first run's trace goes first, so the waits below see only this run's lines.
  fs::remove(box.trace());
  const pid_t game = StartSandboxed(box, base, kSeconds);
  TraceFollower trace(box.trace());

  // Killed once the house-ad catalogue and its links are in, back once two events failed to go.
  ASSERT_TRUE(trace.WaitFor(
      [&](const auto& so_far) { return Ended(so_far, 0, base + "/varnelads/scripts/fetchcpadurl.php", false); }));
  server->Kill();
  const size_t killed_at = trace.SoFar().size();
  ASSERT_TRUE(trace.WaitFor([&](const auto& so_far) { return FailedPosts(so_far, killed_at, events_url) >= 2; }));
  server = std::make_unique<ServerProcess>(std::vector<std::string>{"--port", std::to_string(port)});
  ASSERT_EQ(server->port(), port) << server->firstLine();
  const size_t back_at = trace.SoFar().size();
  const SandboxedRun run = FinishSandboxed(box, game);

  ASSERT_EQ(run.exit_status, 0) << run.stderr_text;
  const auto probes = run.Events("probe");
  EXPECT_TRUE(!probes.empty() && probes.back().value("t", 0.0) >= kSeconds - 1.01) << "the run stopped early";
  EXPECT_EQ(run.written_outside, std::vector<std::string>{});
  EXPECT_TRUE(run.save_is_the_last_written);

  // While the server is gone every request started fails, each said once; the events wait.
  const Endpoint& events = kEndpoints[std::size(kEndpoints) - 1];
  std::vector<Json> logs;
  std::vector<Json> unsent;
  size_t failed = 0;
  std::map<std::string, Json> started;  // url -> form of its latest request
  for (size_t i = killed_at; i < back_at; ++i) {
    const Json& e = run.trace[i];
    if (e.value("ev", "") == "log") logs.push_back(e);
  }
  for (size_t i = killed_at; i < back_at; ++i) {
    const Json& e = run.trace[i];
    if (e.value("ev", "") == "http") started[e.value("url", "")] = e.value("form", Json::object());
    if (e.value("ev", "") != "http_done" || !started.contains(e.value("url", ""))) continue;
    EXPECT_NE(e.value("result", ""), "Success") << e.dump();
    ++failed;
    if (e.value("url", "") == events_url) {
      CheckFailedTransfer(logs, e, events);
      unsent.push_back(Json::parse(started[events_url].value("event", "null")));
    }
  }
  EXPECT_GE(unsent.size(), 2u);
  // The house ads go on from the cache: shown, and nothing fetched for them.
  size_t shown = 0;
  size_t creative_requests = 0;
  for (size_t i = killed_at; i < run.trace.size(); ++i) {
    const Json& e = run.trace[i];
    shown +=
        e.value("ev", "") == "log" && e.value("text", "").find("VarnelAds [VIDEO] : Displayed") != std::string::npos;
    creative_requests += e.value("ev", "") == "http" && e.value("url", "").starts_with(base + "/varnelads/ads/");
  }
  EXPECT_GE(shown, 2u);
  EXPECT_EQ(creative_requests, 0u);
  EXPECT_TRUE(Ended(run.trace, back_at, events_url, false)) << "no event went once the server was back";

  // Every event that failed to go reached the server once it was back.
  httplib::Client client("127.0.0.1", port);
  const auto answer = client.Get("/analytics/events");
  ASSERT_TRUE(answer && answer->status == 200);
  // The server keeps the members sorted, so the events are compared without their order.
  const nlohmann::json received = nlohmann::json::parse(answer->body)["Data"];
  for (const auto& event : unsent) {
    const nlohmann::json sorted = nlohmann::json::parse(event.dump());
    EXPECT_NE(std::find(received.begin(), received.end(), sorted), received.end()) << "lost: " << event.dump();
  }
  EXPECT_EQ(server->Stop(), 0) << "the server failed";
  std::cout << "server killed: " << failed << " requests failed while it was gone, " << unsent.size()
            << " events held and all delivered later, " << shown << " house ads shown from the cache\n";
}

}  // namespace
}  // namespace scenario_test
