// huntgame-server as the game meets it: the real binary on a free loopback port.

#include "server/server_process.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <fstream>

namespace {

using huntserver::testing::RunToExit;
using huntserver::testing::ServerProcess;

// The project record's form has Version as well; kGoodIds is the same form without it.
const httplib::Params kGoodProject = {
    {"ProjectId", "4107"}, {"Signature", "hs-local-test-7c1f9a"}, {"Version", "0.1.0"}, {"Platform", "Google"}};
const httplib::Params kGoodIds = {{"Signature", "hs-local-test-7c1f9a"}, {"ProjectId", "4107"}, {"Platform", "Google"}};

// Tests of stalled answers shorten the read timeout; the others keep ten seconds, longer than the
// delay they ask the server for.
httplib::Client ClientOf(const ServerProcess& server, std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
  httplib::Client client("127.0.0.1", server.port());
  client.set_read_timeout(timeout);
  client.set_connection_timeout(5, 0);
  return client;
}

// The text after the last newline is kept even when empty: "a\nb" gives two lines and "a\nb\n"
// gives three. A count of two therefore also shows that the answer doesn't end in a newline.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(text.substr(start, end - start));
  lines.push_back(text.substr(start));
  return lines;
}

TEST(HuntgameServer, PrintsItsPortFirstAndStopsOnSigterm) {
  ServerProcess server({"--port", "0"});
  ASSERT_GT(server.port(), 0) << server.firstLine();
  // The whole line is compared, because ServerProcess finds the port by its opening words and its
  // last colon.
  EXPECT_EQ(server.firstLine(), "listening on http://127.0.0.1:" + std::to_string(server.port()));
  // A status of 0 means the server handled SIGTERM and left by itself; being killed by the signal
  // would give -1.
  EXPECT_EQ(server.Stop(), 0);
}

TEST(HuntgameServer, EachRouteGivesItsGoodAnswer) {
  ServerProcess server({"--port", "0"});
  auto client = ClientOf(server);

  auto record = client.Post("/qnt/fetchproject.php", kGoodProject);
  ASSERT_TRUE(record);
  EXPECT_EQ(record->status, 200);
  const auto project = nlohmann::json::parse(record->body);
  EXPECT_TRUE(project.at("ShowAds").get<bool>());
  EXPECT_TRUE(project.contains("CampaignOverride"));

  httplib::Params placementsForm = kGoodProject;
  // The placements request goes out without Version, so it must be answered without that field.
  placementsForm.erase("Version");
  auto placements = client.Post("/qnt/fetchadplacements.php", placementsForm);
  ASSERT_TRUE(placements);
  const auto rows = nlohmann::json::parse(placements->body).at("Data");
  ASSERT_EQ(rows.size(), 7u);
  // A good answer names LevelFailed, which is why the game skips the "failed" test here.
  EXPECT_EQ(rows.back().at("Placement"), "LevelFailed");

  auto ids = client.Post("/bk/fetchServerAdIds.php", kGoodIds);
  ASSERT_TRUE(ids);
  // Two JSON documents, one on each line: the first is checked for its platform and the second for
  // its 28 entries.
  const auto lines = Lines(ids->body);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(nlohmann::json::parse(lines[0]).at("Data").at(0).at("Platform"), "Google");
  EXPECT_EQ(nlohmann::json::parse(lines[1]).at("Data").size(), 28u);

  auto region = client.Get("/getconfig/pubvendors");
  ASSERT_TRUE(region);
  EXPECT_FALSE(nlohmann::json::parse(region->body).at("is_request_in_eea_or_unknown").get<bool>());

  auto probe = client.Get("/generate_204");
  ASSERT_TRUE(probe);
  EXPECT_EQ(probe->status, 204);
}

TEST(HuntgameServer, BadFormsAreAnsweredWithTheFailureWords) {
  ServerProcess server({"--port", "0"});
  auto client = ClientOf(server);
  struct Case {
    const char* field;
    const char* value;
    const char* word;
  };
  // Each pair replaces one field of a good form. 99999999999 is all digits but more than 32 bits
  // can hold, so it tests the range and not the spelling.
  const Case cases[] = {
      {"Signature", "wrong", "mismatch"}, {"ProjectId", "4108", "sorry"},
      {"ProjectId", "4107.0", "invalid"},  // numbers are decimal text only
      {"ProjectId", " 4107", "invalid"},  {"ProjectId", "99999999999", "invalid"},
      {"Platform", "google", "invalid"},  // member names are exact
      {"Platform", "0", "invalid"},
  };
  for (const auto& c : cases) {
    for (const char* path : {"/qnt/fetchproject.php", "/qnt/fetchadplacements.php", "/bk/fetchServerAdIds.php"}) {
      // A fresh copy for each request. The old value is erased first because Params is a multimap
      // and emplace would leave both in the form.
      httplib::Params form = kGoodProject;
      form.erase(c.field);
      form.emplace(c.field, c.value);
      auto answer = client.Post(path, form);
      ASSERT_TRUE(answer);
      EXPECT_NE(answer->body.find(c.word), std::string::npos) << path << " " << c.field << "=" << c.value;
      // Failure words come as plain text, so no JSON object may appear in the body.
      EXPECT_EQ(answer->body.find('{'), std::string::npos) << path;
    }
  }
  // The right id is still there beside a second one, and the form must be refused rather than one
  // of the two being picked.
  httplib::Params twice = kGoodIds;
  twice.emplace("ProjectId", "1");
  auto answer = client.Post("/bk/fetchServerAdIds.php", twice);
  ASSERT_TRUE(answer);
  EXPECT_NE(answer->body.find("invalid"), std::string::npos);
}

TEST(HuntgameServer, TheLogNamesRequestsButNeverTheSignature) {
  // The process id in the name keeps test programs running at the same time out of each other's
  // log.
  const auto log = std::filesystem::temp_directory_path() / ("huntgame-server-log-" + std::to_string(getpid()));
  std::filesystem::remove(log);
  {
    // The server ends with this block, so the log is read only after its writer has gone.
    ServerProcess server({"--port", "0", "--log", log.string()});
    auto client = ClientOf(server);
    ASSERT_TRUE(client.Post("/qnt/fetchproject.php", kGoodProject));
  }
  std::ifstream in(log);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::filesystem::remove(log);
  // Finding the path shows that the request was logged; without that, the missing signature below
  // would prove nothing.
  EXPECT_NE(text.find("/qnt/fetchproject.php"), std::string::npos);
  EXPECT_EQ(text.find("hs-local-test-7c1f9a"), std::string::npos);
}

TEST(HuntgameServer, AnalyticsEventsAreCollectedAndListedBounded) {
  ServerProcess server({"--port", "0"});
  auto client = ClientOf(server);
  // Five more than the 1000 events the list holds, named "0" to "1004" so the test can tell which
  // ones were dropped.
  for (int i = 0; i < 1005; ++i) {
    const nlohmann::json event = {{"Event", "progression"}, {"Status", "start"}, {"Names", {std::to_string(i)}}};
    auto sent = client.Post("/analytics/events", event.dump(), "application/json");
    ASSERT_TRUE(sent && sent->status == 200);
  }
  // Each body must be refused with 400 and stored nowhere; the count further down would show one
  // that slipped in.
  const std::string bad[] = {
      "not json",
      R"({"Event": "progression", "Status": "won", "Names": ["1"]})",
      R"({"Event": "progression", "Status": "start", "Names": ["1", "2", "3"]})",
      R"({"Event": "ad", "Action": "show", "AdType": "rewarded", "Sdk": "x", "Placement": "MainMenu"})",
      R"({"Event": "purchase"})",
  };
  for (const auto& body : bad) {
    auto refused = client.Post("/analytics/events", body, "application/json");
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 400) << body;
  }
  auto ad = client.Post(
      "/analytics/events",
      R"({"Event": "ad", "Action": "clicked", "AdType": "banner", "Sdk": "VarnelAds", "Placement": "MainMenu"})",
      "application/json");
  ASSERT_TRUE(ad);
  EXPECT_EQ(ad->status, 200);
  auto listed = client.Get("/analytics/events");
  ASSERT_TRUE(listed);
  const auto events = nlohmann::json::parse(listed->body).at("Data");
  ASSERT_EQ(events.size(), 1000u);                   // the oldest fall out
  // 1005 progressions and one ad make 1006 accepted events. The first six, "0" to "5", are
  // dropped, so "6" leads; each bad event stored would move that on by one.
  EXPECT_EQ(events.front().at("Names").at(0), "6");  // the oldest fell out, the bad never came in
  EXPECT_EQ(events.back().at("Event"), "ad");
}

TEST(HuntgameServer, FaultModesSpoilTheAnswerAsNamed) {
  const std::string path = "/bk/fetchServerAdIds.php";
  // Starts a new server for each mode. The clock runs around the request alone, so the server's
  // start doesn't count towards the time.
  auto post = [&](const std::string& mode, std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
    ServerProcess server({"--port", "0", "--fail", path + "=" + mode});
    auto client = ClientOf(server, timeout);
    const auto start = std::chrono::steady_clock::now();
    auto result = client.Post(path, kGoodIds);
    const auto took = std::chrono::steady_clock::now() - start;
    return std::make_pair(std::move(result), took);
  };
  using std::chrono::milliseconds;
  using std::chrono::seconds;

  EXPECT_FALSE(post("refuse").first);
  {
    auto [r, took] = post("status500");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 500);
  }
  {
    auto [r, took] = post("delay=1");
    ASSERT_TRUE(r);
    EXPECT_GE(took, seconds(1));
    EXPECT_EQ(Lines(r->body).size(), 2u);  // late but whole
  }
  {
    auto [r, took] = post("stall", milliseconds(500));
    EXPECT_FALSE(r);
    // A read error means the client had connected and was waiting for the answer, unlike a refused
    // connection.
    EXPECT_EQ(r.error(), httplib::Error::Read);
  }
  {
    auto [r, took] = post("trickle", milliseconds(500));
    EXPECT_FALSE(r);  // the first byte comes after the client gave up
  }
  EXPECT_FALSE(post("truncate").first);
  {
    auto [r, took] = post("garbage");
    ASSERT_TRUE(r);
    // With exceptions turned off, parse returns a discarded value for text that isn't JSON.
    EXPECT_TRUE(nlohmann::json::parse(r->body, nullptr, false).is_discarded());
  }
  {
    auto [r, took] = post("word=Sorry, down for maintenance");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->body, "Sorry, down for maintenance");
  }
  {
    auto [r, took] = post("emptydata");
    ASSERT_TRUE(r);
    const auto lines = Lines(r->body);
    // Both lines are still there and parse, so the form of the answer is good and only its lists
    // are empty.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(nlohmann::json::parse(lines[0]).at("Data").empty());
    EXPECT_TRUE(nlohmann::json::parse(lines[1]).at("Data").empty());
  }
  {
    auto [r, took] = post("huge");
    ASSERT_TRUE(r);
    // At least 32 MiB, or 33,554,432 bytes.
    EXPECT_GE(r->body.size(), 32u << 20);
  }
  {
    auto [r, took] = post("deep");
    ASSERT_TRUE(r);
    EXPECT_GE(std::count(r->body.begin(), r->body.end(), '['), 10000);
  }
}

TEST(HuntgameServer, TrickleSendsOneByteASecond) {
  ServerProcess server({"--port", "0", "--fail", "/getconfig/pubvendors=trickle"});
  // Three seconds is longer than the gap between bytes, so the client keeps reading here instead
  // of giving up.
  auto client = ClientOf(server, std::chrono::seconds(3));
  std::vector<std::size_t> pieces;
  const auto start = std::chrono::steady_clock::now();
  auto result = client.Get("/getconfig/pubvendors", [&](const char*, std::size_t length) {
    pieces.push_back(length);
    // Returning false cancels the request, which is why the result below is empty although nothing
    // went wrong.
    return pieces.size() < 3;  // enough to see the pace; cancel the rest
  });
  const auto took = std::chrono::steady_clock::now() - start;
  EXPECT_FALSE(result);
  EXPECT_EQ(pieces, (std::vector<std::size_t>{1, 1, 1}));
  // The first byte also comes after a second, so three take about three seconds, and 2500 ms
  // leaves some slack. Had the first come at once, the third would arrive after about two seconds
  // and fail this.
  EXPECT_GE(took, std::chrono::milliseconds(2500));
}

TEST(HuntgameServer, AFaultOnOnePathLeavesTheOthersWhole) {
  ServerProcess server({"--port", "0", "--fail", "/qnt/fetchproject.php=status500"});
  auto client = ClientOf(server);
  auto ids = client.Post("/bk/fetchServerAdIds.php", kGoodIds);
  ASSERT_TRUE(ids);
  EXPECT_EQ(ids->status, 200);
  auto record = client.Post("/qnt/fetchproject.php", kGoodProject);
  ASSERT_TRUE(record);
  EXPECT_EQ(record->status, 500);
}

TEST(HuntgameServer, RefusesToStartOnBadInput) {
  const auto dir = std::filesystem::temp_directory_path() / ("huntgame-server-content-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  // Region data is good, so only projects.json can be the reason to refuse. Overwriting allows for
  // a folder left behind by an earlier run with the same process id.
  std::filesystem::copy_file(std::filesystem::path(HUNTGAME_SERVER_CONTENT) / "region.json", dir / "region.json",
                             std::filesystem::copy_options::overwrite_existing);
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // server starts.
  auto writeProjects = [&](const std::string& text) { std::ofstream(dir / "projects.json") << text; };
  struct Case {
    std::string projects;
    std::string message;
  };
  // The cases are broken JSON, a list given as an object, a number given as text, arrays nested 40
  // deep and an unknown platform. The words sought in stderr point to the part at fault.
  const Case cases[] = {
      {"{\"Projects\": [", "not valid JSON"},
      {"{\"Projects\": {}}", "\"Projects\""},
      {"{\"Projects\": [{\"ProjectId\": \"4107\"}]}", "ProjectId"},
      {"{\"Projects\": [" + std::string(40, '[') + std::string(40, ']') + "]}", "deeper"},
      {"{\"Projects\": [{\"ProjectId\": 1, \"Signature\": \"s\", \"Platforms\": {\"Windows\": {}},"
       " \"Banners\": [], \"AdIds\": []}]}",
       "Windows"},
  };
  for (const auto& c : cases) {
    writeProjects(c.projects);
    // RunToExit returns only once the server has ended, so it suits content that stops it at
    // start-up.
    const auto result = RunToExit({"--port", "0", "--content", dir.string()});
    EXPECT_EQ(result.code, 2) << c.projects;
    EXPECT_NE(result.stderrText.find(c.message), std::string::npos) << result.stderrText;
  }
  std::filesystem::remove_all(dir);

  // A folder that doesn't exist is reported by the first file it should have held.
  const auto missing = RunToExit({"--port", "0", "--content", "/nonexistent-huntgame-content"});
  EXPECT_EQ(missing.code, 2);
  EXPECT_NE(missing.stderrText.find("projects.json"), std::string::npos);
}

TEST(HuntgameServer, RefusesHostsOffLoopbackAndBadFaults) {
  // The first and third mean all interfaces, in IPv4 and IPv6; the others are a private network
  // address and a host name. None is loopback.
  for (const char* host : {"0.0.0.0", "192.168.1.10", "::", "example.com"}) {
    const auto result = RunToExit({"--port", "0", "--host", host});
    EXPECT_EQ(result.code, 2) << host;
    EXPECT_NE(result.stderrText.find("not a loopback"), std::string::npos) << result.stderrText;
  }
  // A misspelt mode stops the server at once, so a fault test can't run unnoticed against good
  // answers.
  const auto fault = RunToExit({"--port", "0", "--fail", "/x=explode"});
  EXPECT_EQ(fault.code, 2);
  EXPECT_NE(fault.stderrText.find("unknown mode"), std::string::npos);
}

}  // namespace
