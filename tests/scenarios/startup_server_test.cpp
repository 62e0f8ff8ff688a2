// The start-up fetch as a player's game meets the maker's servers: the real game binary, headless,
// against the real huntgame-server on a free loopback port, read back through the trace.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <thread>

#include "scenarios/startup_server_support.h"

namespace scenario_test {
namespace {

using huntserver::testing::ServerProcess;

// Searched for in the trace and in stderr. The search proves something only while this equals the
// signature the game really sends.
constexpr const char* kSignature = "hs-local-test-7c1f9a";
constexpr const char* kWhere = "Project ID: 4107 - Platform: Google";
// These are strings with static lifetime, so the case tables below can hold their c_str()
// pointers.
const std::string kRecordFetched = std::string("Quennet: Project record fetched from server for ") + kWhere;
const std::string kPlacementsFetched = std::string("Quennet: Project ad placements fetched from server for ") + kWhere;
const std::string kRecordNotSynced = std::string("Quennet: Project record not synced to server for ") + kWhere;
const std::string kPlacementsNotSynced =
    std::string("Quennet: Project ad placements were not synced to server for ") + kWhere;
constexpr const char* kOffline =
    "Quennet: Could not connect to server. Please check your internet connection. Trying again after 1 minute.";
// Only the start of the line: what follows depends on which answer was unusable.
constexpr const char* kUnusable = "QNT_Initializer: the ";

// Authored settings that differ from what the default server content sends.
Json AuthoredScenario() {
  // The switches are off here and on in the default content, the campaign differs, and the table
  // has one row against the server's seven. Whichever side won is therefore visible in the
  // initializer's report.
  return {{"resources",
           {{"Varnel/Quennet/QNTSettings",
             {{"EnableAdvertisements", false},
              {"EnableCrossPromo", false},
              {"ReceiveUniversalAds", "UniversalCampaign"},
              {"AdPlacement", {{{"Use", false}, {"PlacementName", "PauseScreen"}, {"PlacementType", "Both"}}}}}}}}};
}

// The same row as in AuthoredScenario. The two must change together, or the tests that expect the
// authored table to survive will fail.
const Json kAuthoredTable =
    Json::array({{{"Use", false}, {"PlacementName", "PauseScreen"}, {"PlacementType", "Both"}}});

// The search resumes one character after each hit, so overlapping occurrences count separately.
size_t CountOf(const std::string& text, const std::string& fragment) {
  size_t count = 0;
  for (size_t at = text.find(fragment); at != std::string::npos; at = text.find(fragment, at + 1)) ++count;
  return count;
}

bool Contains(const std::vector<std::string>& paths, const std::string& path) {
  return std::find(paths.begin(), paths.end(), path) != paths.end();
}

bool AnyStartsWith(const std::vector<std::string>& paths, const std::string& prefix) {
  return std::any_of(paths.begin(), paths.end(), [&](const std::string& p) { return p.starts_with(prefix); });
}

// A log line beginning with `fragment` in the frame the request to `url` ended.
bool ExplainedWhenItEnded(const RunResult& run, const std::string& url, const std::string& fragment) {
  // A request that never ended explains nothing, so the result is false. Matching the frame number
  // ties the line to this request: the same text logged earlier or later does not count.
  const Json* ended = run.Find("http_done", "url", url);
  if (!ended) return false;
  for (auto& event : run.Events("log")) {
    if (event["f"] == (*ended)["f"] && event.value("text", "").starts_with(fragment)) return true;
  }
  return false;
}

// The framework builds a new fixture for each test, so no save file or trace carries over. Tests
// that loop over cases make their own folder per run for the same reason.
class StartupServer : public ::testing::Test {
 protected:
  TempFolder data;
};

TEST_F(StartupServer, AGoodServerOverridesTheRecordAndTheTableInOrderWithoutShowingTheSignature) {
  // Port 0 leaves the choice to the server, and port() tells which one it got. Tests can then run
  // side by side without agreeing on numbers.
  ServerProcess server({"--port", "0"});
  ASSERT_GT(server.port(), 0);
  auto run = RunProbingInitializer(data, server.port(), 3, AuthoredScenario());
  ASSERT_EQ(run.exit_status, 0) << run.stderr_text;

  auto paths = RequestPaths(run, server.baseUrl());
  // The record started the mediation controller, which fetches its own data.
  EXPECT_TRUE(Contains(paths, "/bk/fetchServerAdIds.php"));
  // Guards the iterator range below, which reads three elements. Just the first three paths are
  // compared, since requests from mediation follow them.
  ASSERT_GE(paths.size(), 3u);
  EXPECT_EQ(std::vector<std::string>(paths.begin(), paths.begin() + 3),
            (std::vector<std::string>{"/generate_204", "/qnt/fetchproject.php", "/qnt/fetchadplacements.php"}));
  auto http = run.Events("http");
  // The trace shows the signature masked as "***". The record request also carries the game
  // version, which the placements request leaves out.
  EXPECT_EQ(http[1]["form"],
            (Json{{"ProjectId", "4107"}, {"Signature", "***"}, {"Version", "0.1.0"}, {"Platform", "Google"}}));
  EXPECT_EQ(http[2]["form"], (Json{{"ProjectId", "4107"}, {"Signature", "***"}, {"Platform", "Google"}}));

  // Keeps the lines that mention the project or the connection and compares the whole list. An
  // additional line of that kind, such as a second connectivity message, fails the test as surely
  // as a missing one.
  std::vector<std::string> kit_lines;
  for (auto& event : run.Events("log")) {
    const std::string text = event.value("text", "");
    if (text.find("Project") != std::string::npos || text.find("Internet") != std::string::npos)
      kit_lines.push_back(text);
  }
  EXPECT_EQ(kit_lines,
            (std::vector<std::string>{"Quennet: Internet connection is available. Initializing the framework !",
                                      kRecordFetched, kPlacementsFetched}));

  auto report = InitializerReport(run);
  ASSERT_TRUE(report.is_object());
  EXPECT_EQ(report["Phase"], "Done");
  EXPECT_EQ(report["ConnectivityChecks"], 1);
  // Both switches were authored as false, so true can only have come from the server.
  EXPECT_EQ(report["EnableAdvertisements"], true);
  EXPECT_EQ(report["EnableCrossPromo"], true);
  EXPECT_EQ(report["ReceiveUniversalAds"], "BrandCampaign");  // CampaignOverride 1
  ASSERT_EQ(report["AdPlacement"].size(), 7u);
  // A row named LevelFailed is taken, although its answer holds the word "failed".
  EXPECT_EQ(report["AdPlacement"][6],
            (Json{{"Use", true}, {"PlacementName", "LevelFailed"}, {"PlacementType", "CrossPromo"}}));

  // The raw file is searched, not the parsed events, so the signature would be found in whichever
  // field it appeared.
  EXPECT_EQ(ReadFile(data.File("trace.jsonl")).find(kSignature), std::string::npos);
  EXPECT_EQ(run.stderr_text.find(kSignature), std::string::npos);
}

TEST_F(StartupServer, OfflineAtStartItChecksEveryThirtySecondsUntilTheServerAppears) {
  // The game needs the server's address at launch, before the server exists. The port is therefore
  // picked first and given to both.
  const int port = FreePort();
  const std::string trace_path = data.File("trace.jsonl");
  // The game runs in the background with a length it is not meant to reach; the SIGTERM below ends
  // it. Running it to completion would leave no chance to start the server midway.
  pid_t game = StartGame(
      {"--headless", "--data-dir", data.path(), "--seconds", "1e7", "--server", BaseUrl(port), "--trace", trace_path},
      "/dev/null", data.File("stderr.txt"));
  // Virtual time runs free while nothing is in flight: wait for two failed checks, then start.
  for (int wait = 0; wait < 20000 && CountOf(ReadFile(trace_path), kOffline) < 2; ++wait) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ServerProcess server({"--port", std::to_string(port)});
  ASSERT_EQ(server.port(), port);
  // The placements line is awaited because that fetch follows the record's. Once it is logged,
  // both are done.
  for (int wait = 0; wait < 20000 && ReadFile(trace_path).find(kPlacementsFetched) == std::string::npos; ++wait) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  kill(game, SIGTERM);
  // A run ended by the signal reports 128 plus its number, 143 for SIGTERM. Waiting for the exit
  // also means the trace is no longer being written when it is read.
  ASSERT_EQ(WaitGame(game, std::chrono::seconds(60)), 128 + SIGTERM);

  RunResult run;
  // The result is put together by hand because the game was not started through RunGame. Only the
  // trace is filled in, which is what the lookups below use.
  run.trace = ReadTrace(trace_path);
  // The connectivity checks, and where the first project request stands among them.
  std::vector<Json> checks;
  const Json* first_fetch = nullptr;
  for (const auto& event : run.Events("http")) {
    const std::string url = event.value("url", "");
    if (url.ends_with("/qnt/fetchproject.php") && !first_fetch) first_fetch = &event;
    // Checks count only until the project record is first asked for, so the last one collected is
    // the one that succeeded.
    if (url.ends_with("/generate_204") && !first_fetch) checks.push_back(event);
  }
  ASSERT_NE(first_fetch, nullptr) << "the project record was never asked for";
  ASSERT_GE(checks.size(), 3u);  // two failures at least, then the one that got through
  // The first check belongs to start-up and must not wait for the retry interval.
  EXPECT_LT(checks[0]["rt"].get<double>(), 0.05);
  for (size_t i = 1; i < checks.size(); ++i) {
    // 30 s of real time after the failure, give or take the frames the failure took to arrive.
    const double gap = checks[i]["rt"].get<double>() - checks[i - 1]["rt"].get<double>();
    EXPECT_GE(gap, 30.0) << i;
    EXPECT_LT(gap, 30.1) << i;
  }
  size_t offline_lines = 0;
  for (auto& event : run.Events("log")) offline_lines += event.value("text", "") == kOffline ? 1 : 0;
  // Each failed check logs one offline line and the successful one logs none: three checks give
  // two lines.
  EXPECT_EQ(offline_lines, checks.size() - 1);
  EXPECT_TRUE(run.HasLog("info", kRecordFetched));
  EXPECT_TRUE(run.HasLog("info", kPlacementsFetched));
}

// One way for the server to spoil an answer. The mode is appended to the path in the --fail
// option, and the fragment must begin the explaining log line.
struct Refusal {
  const char* mode;
  const char* logged;  // a fragment of the line that says why
};

TEST_F(StartupServer, AProjectAnswerThatIsNoRecordKeepsTheAuthoredSettingsAndStartsNothingMore) {
  // The first four texts contain an error word, in differing case and position, and give the "not
  // synced" line. A list of booleans is readable but is no record, so it counts as unusable, like
  // garbage. For "truncate" and "refuse" just the common prefix is required, leaving the network
  // message open.
  const Refusal cases[] = {
      {"word=Sorry, this project is unknown", kRecordNotSynced.c_str()},
      {"word=signature MISMATCH", kRecordNotSynced.c_str()},
      {"word=failed: platform not registered", kRecordNotSynced.c_str()},
      {"word=invalid request", kRecordNotSynced.c_str()},
      {"status500", "Quennet: HTTP 500"},
      {"garbage", kUnusable},
      {"word=[true, false]", kUnusable},
      {"deep", kUnusable},
      {"truncate", "Quennet: "},
      {"refuse", "Quennet: "},
      {"huge", "Quennet: the response is larger than"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    // The failure mode is fixed when the server starts, so each case needs its own server.
    ServerProcess server({"--port", "0", "--fail", std::string("/qnt/fetchproject.php=") + c.mode});
    ASSERT_GT(server.port(), 0);
    TempFolder run_data;
    auto run = RunProbingInitializer(run_data, server.port(), 3, AuthoredScenario());
    ASSERT_EQ(run.exit_status, 0) << run.stderr_text;
    auto paths = RequestPaths(run, server.baseUrl());
    EXPECT_TRUE(Contains(paths, "/qnt/fetchproject.php"));
    // The placements request and mediation both depend on a usable record. Seeing neither request
    // shows that the chain stopped at this answer.
    EXPECT_FALSE(Contains(paths, "/qnt/fetchadplacements.php"));
    EXPECT_FALSE(AnyStartsWith(paths, "/bk/"));  // the initializer never started mediation
    EXPECT_FALSE(run.HasLog("info", kRecordFetched));
    EXPECT_TRUE(ExplainedWhenItEnded(run, server.baseUrl() + "/qnt/fetchproject.php", c.logged));
    auto report = InitializerReport(run);
    EXPECT_EQ(report["Phase"], "Failed");
    // The default record would have switched this on, so false means that no part of the refused
    // answer was applied.
    EXPECT_EQ(report["EnableCrossPromo"], false);
    EXPECT_EQ(report["ReceiveUniversalAds"], "UniversalCampaign");
    EXPECT_EQ(report["AdPlacement"], kAuthoredTable);
  }
}

// The record succeeds in each case and the placements answer alone is spoiled. That shows the
// second step can fail without undoing the first.
TEST_F(StartupServer, PlacementAnswers) {
  struct Case {
    const char* mode;
    const char* logged;
    Json table;  // the kit's table after the run
  };
  // An empty list is a valid answer: it replaces the authored table and logs success. The other
  // modes leave the authored row in place, whatever the reason for the refusal.
  const Case cases[] = {
      // Every placement is then undefined for the ads facade.
      {"emptydata", kPlacementsFetched.c_str(), Json::array()},
      {"word=Sorry", kPlacementsNotSynced.c_str(), kAuthoredTable},
      {"word=MISMATCH", kPlacementsNotSynced.c_str(), kAuthoredTable},
      // "failed" is not an error word here; the text is no table either.
      {"word=failed", kUnusable, kAuthoredTable},
      {"garbage", kUnusable, kAuthoredTable},
      {"status500", "Quennet: HTTP 500", kAuthoredTable},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    ServerProcess server({"--port", "0", "--fail", std::string("/qnt/fetchadplacements.php=") + c.mode});
    TempFolder run_data;
    auto run = RunProbingInitializer(run_data, server.port(), 3, AuthoredScenario());
    ASSERT_EQ(run.exit_status, 0) << run.stderr_text;
    EXPECT_TRUE(run.HasLog("info", kRecordFetched));
    EXPECT_TRUE(ExplainedWhenItEnded(run, server.baseUrl() + "/qnt/fetchadplacements.php", c.logged));
    auto report = InitializerReport(run);
    EXPECT_EQ(report["AdPlacement"], c.table);
    EXPECT_EQ(report["ReceiveUniversalAds"], "BrandCampaign");  // the record still holds
    // The expected table is empty only in the case that succeeds, so its emptiness also selects
    // the expected phase.
    EXPECT_EQ(report["Phase"], c.table.empty() ? "Done" : "Failed");
  }
}

TEST_F(StartupServer, AfterAnEmptyTableEveryPlacementIsUndefinedForTheAdsFacade) {
  const std::string undefined = "Quennet: Placement not defined for MainMenu in QNTSettings !";
  // The run with the default table is the control: the message must be absent there, which shows
  // that the empty table causes it.
  for (bool empty : {false, true}) {
    SCOPED_TRACE(empty ? "empty table" : "default table");
    std::vector<std::string> args = {"--port", "0"};
    if (empty) args.insert(args.end(), {"--fail", "/qnt/fetchadplacements.php=emptydata"});
    ServerProcess server(args);
    TempFolder run_data;
    // The menu asks the facade for its ad at 3.5 s.
    auto run = RunProbingInitializer(run_data, server.port(), 5);
    ASSERT_EQ(run.exit_status, 0) << run.stderr_text;
    // Without this, the default-table run could pass simply because the menu never asked for an
    // ad.
    ASSERT_TRUE(run.Find("ad", "call", "ShowAds"));
    EXPECT_EQ(run.HasLog("info", undefined), empty);
  }
}

TEST_F(StartupServer, ARecordWithoutShowAdsSwitchesAdsOnAndUseTwoCountsAsOn) {
  TempFolder content;
  ServerProcess server({"--port", "0", "--content", EditedContent(content, [](Json& project) {
                          // The game asks as platform Google, so the edit has to be made under
                          // that key to reach it.
                          auto& google = project["Platforms"]["Google"];
                          google["Record"].erase("ShowAds");
                          // The values test the conversion: Use 2 becomes true and 0 becomes
                          // false, while the placement "3" is read as a number and comes out as
                          // LoadingScreen.
                          google["Placements"] = {{{"Placement", "MainMenu"}, {"PlacementType", "Network"}, {"Use", 2}},
                                                  {{"Placement", "3"}, {"PlacementType", "Both"}, {"Use", 0}}};
                        })});
  auto run = RunProbingInitializer(data, server.port(), 3, AuthoredScenario());
  ASSERT_EQ(run.exit_status, 0) << run.stderr_text;
  auto report = InitializerReport(run);
  // Authored as false and absent from the record, so true shows that a missing ShowAds means on,
  // not "leave as it is".
  EXPECT_EQ(report["EnableAdvertisements"], true);
  EXPECT_EQ(report["AdPlacement"],
            (Json{{{"Use", true}, {"PlacementName", "MainMenu"}, {"PlacementType", "Network"}},
                  {{"Use", false}, {"PlacementName", "LoadingScreen"}, {"PlacementType", "Both"}}}));
}

TEST_F(StartupServer, AnswersOfTheWrongShapeAreLoggedAndChangeNothing) {
  struct Case {
    const char* name;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    void (*edit)(Json& project);
    // Tells which of the two answers is malformed. When it is true the record is good and stays
    // applied although the table is refused; when false the record itself is refused.
    bool record_applied;
  };
  const Case cases[] = {
      {"placement name of the wrong case",
       [](Json& p) {
         // The first row is valid and the second differs from a known name only in the case of one
         // letter. The authored table must survive whole: one bad row rejects the answer, and the
         // good row is not taken alone.
         p["Platforms"]["Google"]["Placements"] = {
             {{"Placement", "MainMenu"}, {"PlacementType", "Both"}, {"Use", 1}},
             {{"Placement", "levelFailed"}, {"PlacementType", "Both"}, {"Use", 1}}};
       },
       true},
      {"placement type unknown",
       [](Json& p) {
         p["Platforms"]["Google"]["Placements"] = {{{"Placement", "MainMenu"}, {"PlacementType", "Video"}, {"Use", 1}}};
       },
       true},
      {"Use as text",
       [](Json& p) {
         // The number 1 would be accepted; the same digit as text is not converted.
         p["Platforms"]["Google"]["Placements"] = {
             {{"Placement", "MainMenu"}, {"PlacementType", "Both"}, {"Use", "1"}}};
       },
       true},
      {"record switch as text", [](Json& p) { p["Platforms"]["Google"]["Record"]["ShowAds"] = "yes"; }, false},
      {"campaign as a name", [](Json& p) { p["Platforms"]["Google"]["Record"]["CampaignOverride"] = "BrandCampaign"; },
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder content;
    ServerProcess server({"--port", "0", "--content", EditedContent(content, c.edit)});
    // Edited content could keep the server from starting, so its first output line is printed to
    // explain a missing port.
    ASSERT_GT(server.port(), 0) << server.firstLine();
    TempFolder run_data;
    auto run = RunProbingInitializer(run_data, server.port(), 3, AuthoredScenario());
    ASSERT_EQ(run.exit_status, 0) << run.stderr_text;
    bool logged = false;
    for (auto& event : run.Events("log")) {
      // The level is checked along with the text: an unusable answer has to be logged as a
      // warning. The loop accumulates, so the position of the line in the log does not matter.
      logged |= event.value("level", "") == "warning" && event.value("text", "").starts_with(kUnusable);
    }
    EXPECT_TRUE(logged);
    EXPECT_FALSE(run.HasLog("info", kPlacementsFetched));
    auto report = InitializerReport(run);
    EXPECT_EQ(report["Phase"], "Failed");
    EXPECT_EQ(report["AdPlacement"], kAuthoredTable);
    // The campaign shows whether the record was applied: BrandCampaign comes from the server,
    // UniversalCampaign from the authored settings.
    EXPECT_EQ(report["ReceiveUniversalAds"], c.record_applied ? "BrandCampaign" : "UniversalCampaign");
  }
}

TEST_F(StartupServer, AServerThatStallsOrTricklesIsGivenUpWhileFramesGoOn) {
  for (const char* mode : {"stall", "trickle"}) {
    SCOPED_TRACE(mode);
    ServerProcess server({"--port", "0", "--fail", std::string("/qnt/fetchproject.php=") + mode});
    TempFolder run_data;
    const auto started = std::chrono::steady_clock::now();
    // The run lasts 35 seconds, past the 30-second timeout, so the request has ended by the time
    // of the final probe.
    auto run = RunProbingInitializer(run_data, server.port(), 35, AuthoredScenario());
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    ASSERT_EQ(run.exit_status, 0) << run.stderr_text;
    const std::string url = server.baseUrl() + "/qnt/fetchproject.php";
    const Json* asked = run.Find("http", "url", url);
    const Json* ended = run.Find("http_done", "url", url);
    ASSERT_TRUE(asked && ended);
    EXPECT_EQ((*ended)["result"], "ConnectionError");
    // Given up after the low-speed window (10 s under 16 bytes a second) and within the whole
    // timeout (30 s), on a game clock that kept pace with the network's: neither one frame that
    // blocked for the whole wait nor virtual time that outran the server.
    const double waited = (*ended)["rt"].get<double>() - (*asked)["rt"].get<double>();
    // The lower bound leaves half a second of slack under the 10-second window, the upper one a
    // second above the full timeout.
    EXPECT_GE(waited, 9.5);
    EXPECT_LE(waited, 31);
    // At 60 frames a second, 9 seconds are 540 frames. A game that blocked on the network would
    // show far fewer between request and end.
    EXPECT_GE((*ended)["f"].get<int>() - (*asked)["f"].get<int>(), 9 * 60);
    // Measured around the whole run from outside, so it also covers launch and exit, which the
    // game's own clock does not show.
    EXPECT_LT(wall, 60);
    // Frames went on meanwhile: the splash moved on to the menu before the request ended.
    const Json* menu = run.Find("scene", "name", "MainMenu");
    ASSERT_TRUE(menu);
    EXPECT_LT((*menu)["f"].get<int>(), (*ended)["f"].get<int>());
    EXPECT_TRUE(ExplainedWhenItEnded(run, url, "Quennet: "));
    // Probed in the menu: the initializer outlived the splash scene it was made in.
    auto report = InitializerReport(run);
    ASSERT_TRUE(report.is_object());
    EXPECT_EQ(report["ReceiveUniversalAds"], "UniversalCampaign");
  }
}

TEST_F(StartupServer, AnUnassignedProjectNumberAsksForNothing) {
  ServerProcess server({"--port", "0"});
  auto run = RunProbingInitializer(data, server.port(), 2,
                                   {{"resources", {{"Varnel/Quennet/QNTSettings", {{"ProjectID", -1}}}}}});
  ASSERT_EQ(run.exit_status, 0) << run.stderr_text;
  // The whole list is compared: the connectivity check still happens, but with project number -1
  // no request for the record or the placements may follow it.
  EXPECT_EQ(RequestPaths(run, server.baseUrl()), std::vector<std::string>{"/generate_204"});
  EXPECT_TRUE(run.HasLog("info", "Quennet: Project Id hasn't been assigned. Please sync this project !"));
}

TEST_F(StartupServer, TheServerAddressComesFromTheOptionElseTheEnvironment) {
  ServerProcess server({"--port", "0"});
  const std::string base = server.baseUrl();
  Json scenario = {{"seconds", 1}};

  // A wrong option stops the game with status 2, unlike a wrong variable, which is only reported.
  // The scheme is what makes this address unacceptable.
  auto bad_option = RunGame(data, scenario, {"--server", "ftp://127.0.0.1:1"});
  EXPECT_EQ(bad_option.exit_status, 2);
  EXPECT_NE(bad_option.stderr_text.find("--server"), std::string::npos);

  // The game inherits the environment of the test process, so the variable must be set before each
  // launch.
  setenv("HUNTGAME_SERVER", base.c_str(), 1);
  auto from_environment = RunGame(data, scenario);
  setenv("HUNTGAME_SERVER", "not an address", 1);
  auto bad_environment = RunGame(data, scenario);
  // Cleared before the assertions below, because a failing ASSERT leaves the test at once and the
  // variable would then reach games started by later tests in this process.
  unsetenv("HUNTGAME_SERVER");

  ASSERT_EQ(from_environment.exit_status, 0);
  EXPECT_TRUE(from_environment.HasLog("info", kRecordFetched));
  EXPECT_EQ(RequestPaths(from_environment, base).at(0), "/generate_204");
  // A bad variable is said once and the authored addresses serve.
  ASSERT_EQ(bad_environment.exit_status, 0);
  EXPECT_NE(bad_environment.stderr_text.find("HUNTGAME_SERVER is not an http"), std::string::npos);
  EXPECT_EQ(bad_environment.Events("http").at(0)["url"], "http://127.0.0.1:8787/generate_204");
}

}  // namespace
}  // namespace scenario_test
