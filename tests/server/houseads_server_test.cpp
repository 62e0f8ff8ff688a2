// huntgame-server's house-ad routes as the house-ad client meets them: the catalogue, the links and
// the creative files, through the real binary on a free loopback port.

#include "server/server_process.h"
#include "support/temp_folder.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <sys/socket.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>

namespace {

using huntserver::testing::RunToExit;
using huntserver::testing::ServerProcess;
using test_support::TempFolder;

// The links form carries no id for the asking project, so this signature alone tells the server
// whose catalogue the links must come from.
const std::string kSignature = "hs-local-test-7c1f9a";
const std::string kCatalogue = "/varnelads/scripts/fetchcpproject.php";
const std::string kLinks = "/varnelads/scripts/fetchcpadurl.php";
// Compared as a vector with the ids in the answer, so the order here must be the order the default
// catalogue lists them in.
const std::vector<int> kPromoted = {4201, 4202, 4203, 4204, 4205};

// The defaults make a form the server accepts; each failure test then spoils one part of it.
httplib::Params CatalogueForm(const std::string& project = "4107", const std::string& signature = kSignature) {
  return {{"ProjectId", project},
          {"Signature", signature},
          {"Platform", "Google"},
          {"Brand", "HollowpineGames"},
          {"Category", "Simulation"}};
}

// Numbers the project fields from 1 and sets Count to match: {4203, 4107} becomes ProjectId1=4203,
// ProjectId2=4107 and Count=2. An empty list gives Count=0 with no project fields, which the
// server also takes as a good form.
httplib::Params LinksForm(const std::vector<int>& projects, const std::string& signature = kSignature) {
  httplib::Params form;
  for (std::size_t i = 0; i < projects.size(); ++i)
    form.emplace("ProjectId" + std::to_string(i + 1), std::to_string(projects[i]));
  form.emplace("Signature", signature);
  form.emplace("Platform", "Google");
  form.emplace("Count", std::to_string(projects.size()));
  return form;
}

// The read timeout is what ends a request whose answer stalls, so the fault tests pass a short
// one; the ten seconds by default leave room for an answer delayed on purpose.
httplib::Client ClientOf(const ServerProcess& server, std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
  httplib::Client client("127.0.0.1", server.port());
  client.set_read_timeout(timeout);
  client.set_connection_timeout(5, 0);
  return client;
}

// Binary mode keeps the bytes exact for comparison. A file that can't be opened reads as an empty
// string, with no error of its own.
std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Splits a catalogue answer into its two JSON documents, ids first and promo messages second.
// Exactly one newline may stand in the body, so one at the end fails too. The checks are EXPECT
// because ASSERT can't be used in a function that returns a value; after a failed check the parse
// still runs, and text that isn't JSON throws, which also fails the test.
std::pair<nlohmann::json, nlohmann::json> TwoLines(const std::string& body) {
  const auto newline = body.find('\n');
  EXPECT_NE(newline, std::string::npos) << body;
  EXPECT_EQ(body.find('\n', newline + 1), std::string::npos) << body;
  return {nlohmann::json::parse(body.substr(0, newline)), nlohmann::json::parse(body.substr(newline + 1))};
}

// Width and height from a PNG's header or a JPEG's frame marker; {0, 0} for anything else.
std::pair<int, int> PictureSize(const std::string& bytes) {
  // Goes through unsigned char because plain char may be signed, and a byte of 0xFF would then
  // never equal 0xFF below.
  auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
  // Both formats store numbers high byte first: the bytes 0x07 0x80 give 7 * 256 + 128 = 1920.
  auto be16 = [&](std::size_t i) { return byte(i) << 8 | byte(i + 1); };
  // A PNG holds its width in four bytes at 16 and its height in four at 20. Only the lower two of
  // each are read, which is enough up to 65535 pixels.
  if (bytes.size() > 24 && bytes.compare(1, 3, "PNG") == 0) return {be16(18), be16(22)};
  // Walks the JPEG segments from just after the two-byte start marker. The bound i + 9 keeps the
  // reads of a frame header, which reach i + 8, inside the data; a byte other than 0xFF where a
  // marker should stand ends the walk.
  for (std::size_t i = 2; bytes.size() > 9 && i + 9 < bytes.size() && byte(i) == 0xFF;) {
    const int marker = byte(i + 1);
    // These markers open a baseline or a progressive frame. Height comes before width in the
    // header, at i + 5 and i + 7, so the two are swapped to return width first.
    if (marker == 0xC0 || marker == 0xC2) return {be16(i + 7), be16(i + 5)};
    // A segment's length counts its own two bytes but not the marker's two. With i at 2 and a
    // length of 16, the next marker is at 2 + 2 + 16 = 20.
    i += 2 + be16(i + 2);
  }
  return {0, 0};
}

// Width, height and length of a video by ffprobe, which Debian's ffmpeg brings with it.
struct VideoFacts {
  // The zeros stay when ffprobe can't run or prints nothing usable, and the caller's lower bounds
  // on length and width then fail.
  int width = 0;
  int height = 0;
  double seconds = 0;
};
VideoFacts ProbeVideo(const std::filesystem::path& file) {
  // Asks for the first video stream only and for bare key=value lines without section headings,
  // the form the sscanf patterns below expect.
  const std::string command =
      "ffprobe -v error -select_streams v:0 -show_entries stream=width,height:format=duration -of "
      "default=noprint_wrappers=1 '" +
      file.string() + "'";
  VideoFacts facts;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return facts;
  char line[256];
  while (fgets(line, sizeof line, pipe)) {
    // Each line is tried against all three patterns. One that doesn't match leaves its field as it
    // was, so the order in which ffprobe prints the values doesn't matter.
    std::sscanf(line, "width=%d", &facts.width);
    std::sscanf(line, "height=%d", &facts.height);
    std::sscanf(line, "duration=%lf", &facts.seconds);
  }
  pclose(pipe);
  return facts;
}

// One request with the target exactly as written (a client would tidy "..", "\" and escapes);
// the status code, or 0 when the server answered nothing.
int RawStatus(int port, const std::string& target) {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Bounds each read to five seconds, so a server that accepts but stays silent gives 0 instead of
  // hanging the test.
  timeval timeout{5, 0};
  setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
  if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    close(fd);
    return 0;
  }
  // Asking for the connection to be closed lets the read loop below end with the answer rather
  // than with the timeout.
  const std::string request = "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";
  if (write(fd, request.data(), request.size()) != static_cast<ssize_t>(request.size())) {
    close(fd);
    return 0;
  }
  std::string answer;
  char buffer[4096];
  // Stops on 0, when the server has closed, and on -1, for a timeout or an error. Whatever arrived
  // before that is still parsed.
  for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) answer.append(buffer, static_cast<std::size_t>(n));
  close(fd);
  int status = 0;
  // The minor version is matched but not stored, so it isn't counted and a result of 1 means the
  // status was read: "HTTP/1.1 404" gives 404. An empty answer gives 0.
  return std::sscanf(answer.c_str(), "HTTP/1.%*d %d", &status) == 1 ? status : 0;
}

// Follows the client's whole path: the ids from the catalogue go into the links form, and each
// link in that answer is then fetched and compared with the file on disk.
TEST(HouseAdServer, TheDefaultCatalogueAndLinksNameFilesItServes) {
  // Port 0 lets the system pick a free port, which ServerProcess learns from the server's first
  // line, so tests can run side by side.
  ServerProcess server({"--port", "0"});
  auto client = ClientOf(server);

  auto catalogue = client.Post(kCatalogue, CatalogueForm());
  // A request that got no answer leaves the result empty, so this must pass before the status or
  // body is touched.
  ASSERT_TRUE(catalogue);
  ASSERT_EQ(catalogue->status, 200);
  const auto [ids, messages] = TwoLines(catalogue->body);
  std::vector<int> projects;
  for (const auto& entry : ids.at("Data")) projects.push_back(entry.at("Id").get<int>());
  EXPECT_EQ(projects, kPromoted);
  // A set, because a project may have several messages in whatever order. The comparison below
  // still needs at least one for each promoted project and none for others.
  std::set<int> withMessages;
  for (const auto& message : messages.at("Data")) {
    EXPECT_FALSE(message.at("PromoMessage").get<std::string>().empty());
    withMessages.insert(message.at("Project").get<int>());
  }
  EXPECT_EQ(withMessages, std::set<int>(kPromoted.begin(), kPromoted.end()));

  auto links = client.Post(kLinks, LinksForm(projects));
  ASSERT_TRUE(links);
  ASSERT_EQ(links->status, 200);
  std::map<int, std::map<int, int>> kindsPerProject;  // project -> AdType -> files
  const auto answer = nlohmann::json::parse(links->body);
  for (const auto& record : answer.at("Data")) {
    const int project = record.at("Project").get<int>();
    const int kind = record.at("AdType").get<int>();
    const auto link = record.at("FileLink").get<std::string>();
    ++kindsPerProject[project][kind];
    EXPECT_FALSE(record.at("Name").get<std::string>().empty());
    // Searching backwards from position 0 can match only at the start, so rfind(prefix, 0) == 0
    // means "begins with the prefix".
    EXPECT_EQ(record.at("DownloadLink").get<std::string>().rfind("https://", 0), 0u);
    EXPECT_EQ(link.rfind(std::to_string(project) + "/", 0), 0u) << link;

    // The link is relative, with the project's folder first, so the same text is joined to the
    // route here and to the creatives folder below.
    auto file = client.Get("/varnelads/ads/" + link);
    ASSERT_TRUE(file) << link;
    ASSERT_EQ(file->status, 200) << link;
    const auto onDisk = std::filesystem::path(HUNTGAME_SERVER_CREATIVES) / link;
    EXPECT_EQ(file->body, ReadFile(onDisk)) << link;
    const auto extension = onDisk.extension().string();
    const std::map<std::string, std::string> types = {
        {".png", "image/png"}, {".jpg", "image/jpeg"}, {".mp4", "video/mp4"}, {".webm", "video/webm"}};
    // Looking up an extension outside the table throws, so a creative of another kind of file
    // fails the test too.
    EXPECT_EQ(file->get_header_value("Content-Type"), types.at(extension)) << link;

    const auto size = PictureSize(file->body);
    // Only pictures of types 1 and 2 have fixed sizes; for a video PictureSize gives {0, 0}, which
    // isn't compared.
    if (kind == 1) {
      EXPECT_EQ(size, std::make_pair(256, 256)) << link;
    } else if (kind == 2) {
      EXPECT_TRUE(size == std::make_pair(1920, 1080) || size == std::make_pair(1600, 1200))
          << link << " " << size.first << "x" << size.second;
    }
    if (kind == 4 || kind == 7) {
      // Probes the copy on disk, which stands for the served one because their bytes were compared
      // above.
      const auto video = ProbeVideo(onDisk);
      EXPECT_GE(video.seconds, 2.0) << link;
      EXPECT_LE(video.seconds, 4.0) << link;
      EXPECT_GT(video.width, 0) << link;
    }
  }
  for (const int project : kPromoted) {
    // Indexing creates missing entries with a count of 0, so a project or type without files fails
    // the counts below instead of throwing.
    auto& kinds = kindsPerProject[project];
    EXPECT_EQ(kinds[1], 1) << project;
    EXPECT_GE(kinds[2], 1) << project;
    EXPECT_LE(kinds[2], 3) << project;
    EXPECT_EQ(kinds[4], 1) << project;
    EXPECT_EQ(kinds[7], 1) << project;
  }
}

// The script draws the same bytes every time, so a rebuild never changes what the cache holds.
TEST(HouseAdCreatives, TheScriptDrawsTheSameFilesAgain) {
  TempFolder folder;
  const auto out = std::filesystem::path(folder.path()) / "creatives";
  // The quotes keep a path with spaces as one argument for the shell.
  const std::string command = std::string("'") + HUNTGAME_MAKE_CREATIVES + "' '" + out.string() + "'";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  std::set<std::string> built;
  // Names are taken relative to each folder so the two sets can be compared. The .stamp file is
  // skipped in the built folder only; if the script drew one, it would show up as a difference.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(HUNTGAME_SERVER_CREATIVES))
    if (entry.is_regular_file() && entry.path().filename() != ".stamp")
      built.insert(std::filesystem::relative(entry.path(), HUNTGAME_SERVER_CREATIVES).string());
  std::set<std::string> drawn;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(out))
    if (entry.is_regular_file()) drawn.insert(std::filesystem::relative(entry.path(), out).string());
  // Comparing the names first catches a file that only one side has; the loop after it looks at
  // the bytes of the drawn files alone.
  EXPECT_EQ(drawn, built);
  for (const auto& file : drawn)
    EXPECT_EQ(ReadFile(out / file), ReadFile(std::filesystem::path(HUNTGAME_SERVER_CREATIVES) / file)) << file;
}

TEST(HouseAdServer, LinksAreThoseOfTheSignersCatalogueInListedOrder) {
  ServerProcess server({"--port", "0"});
  auto client = ClientOf(server);
  // Not promoted (4107 itself, 9999) and listed twice: answered once, others left out.
  auto links = client.Post(kLinks, LinksForm({4203, 4107, 4201, 9999, 4203}));
  ASSERT_TRUE(links);
  std::vector<int> order;
  const auto answer = nlohmann::json::parse(links->body);
  for (const auto& record : answer.at("Data")) {
    const int project = record.at("Project").get<int>();
    // Neighbouring records of one project count once, but a project that returns after another is
    // added again. Records for 4203, 4203, 4201 give {4203, 4201}, while 4203, 4201, 4203 give
    // three entries and fail, which is how a second answer for the repeated 4203 would show.
    if (order.empty() || order.back() != project) order.push_back(project);
  }
  EXPECT_EQ(order, (std::vector<int>{4203, 4201}));

  // Asking for no projects is a good form with Count=0, so the answer is an empty list and not a
  // failure word.
  auto none = client.Post(kLinks, LinksForm({}));
  ASSERT_TRUE(none);
  EXPECT_EQ(nlohmann::json::parse(none->body), nlohmann::json::parse(R"({"Data":[]})"));
}

TEST(HouseAdServer, BadFormsAreAnsweredWithTheFailureWords) {
  ServerProcess server({"--port", "0"});
  auto client = ClientOf(server);
  struct Case {
    const char* what;
    std::string path;
    httplib::Params form;
    const char* word;
  };
  // The form is taken by value, so each case spoils its own copy and the shared links form stays
  // good.
  auto without = [](httplib::Params form, const char* field) {
    form.erase(field);
    return form;
  };
  // Params is a multimap: without the erase, emplace would add a second value beside the good one
  // and test a repeated field instead of a bad one.
  auto with = [](httplib::Params form, const char* field, const char* value) {
    form.erase(field);
    form.emplace(field, value);
    return form;
  };
  const auto links = LinksForm({4201, 4202});
  // Each case breaks one rule and keeps the rest whole, so the word can come from that rule alone.
  // The missing field sends ProjectId1 and ProjectId3 with Count=2, so the count agrees and only
  // the gap is wrong; the field numbered from 0 raises Count to 3 for the same reason.
  const Case cases[] = {
      {"wrong signature", kCatalogue, CatalogueForm("4107", "wrong"), "mismatch"},
      {"unknown project", kCatalogue, CatalogueForm("4108"), "sorry"},
      {"no brand", kCatalogue, without(CatalogueForm(), "Brand"), "invalid"},
      {"no category", kCatalogue, without(CatalogueForm(), "Category"), "invalid"},
      {"bad platform", kCatalogue, with(CatalogueForm(), "Platform", "google"), "invalid"},
      {"wrong signature", kLinks, LinksForm({4201}, "wrong"), "mismatch"},
      {"no signature", kLinks, without(links, "Signature"), "invalid"},
      {"no count", kLinks, without(links, "Count"), "invalid"},
      {"count above the fields", kLinks, with(links, "Count", "3"), "invalid"},
      {"count below the fields", kLinks, with(links, "Count", "1"), "invalid"},
      {"negative count", kLinks, with(LinksForm({}), "Count", "-1"), "invalid"},
      {"count as text", kLinks, with(links, "Count", "two"), "invalid"},
      {"a field missing", kLinks, with(without(links, "ProjectId2"), "ProjectId3", "4202"), "invalid"},
      {"field numbered from 0", kLinks, with(with(links, "ProjectId0", "4201"), "Count", "3"), "invalid"},
      {"field with a leading zero", kLinks, with(without(links, "ProjectId2"), "ProjectId02", "4202"), "invalid"},
      {"project as text", kLinks, with(links, "ProjectId2", "4202x"), "invalid"},
      {"bad platform", kLinks, with(links, "Platform", "Windows"), "invalid"},
  };
  for (const auto& c : cases) {
    auto answer = client.Post(c.path, c.form);
    ASSERT_TRUE(answer) << c.what;
    EXPECT_NE(answer->body.find(c.word), std::string::npos) << c.path << ": " << c.what << ": " << answer->body;
    // A failure is plain words with no JSON object in it. The word and the missing brace are what
    // is checked here, not the status.
    EXPECT_EQ(answer->body.find('{'), std::string::npos) << c.path << ": " << c.what;
  }
}

// A content folder of the default files with a second project, 4300, that promotes nothing.
void WriteContentWithAnotherProject(const TempFolder& folder, bool withHouseAds) {
  const std::filesystem::path defaults(HUNTGAME_SERVER_CONTENT);
  auto projects = nlohmann::json::parse(ReadFile(defaults / "projects.json"));
  // A copy of the first project, so its other settings stay valid and the original entry is
  // untouched when the id and signature change.
  auto other = projects.at("Projects").at(0);
  other["ProjectId"] = 4300;
  other["Signature"] = "other-test-signature";
  projects["Projects"].push_back(other);
  // The temporary stream closes at the end of the statement, so the file is complete before a
  // server reads it.
  std::ofstream(folder / "projects.json") << projects.dump();
  std::filesystem::copy_file(defaults / "region.json", folder / "region.json");
  // Without houseads.json the server must still start; it then has no catalogue for either
  // project.
  if (withHouseAds) std::filesystem::copy_file(defaults / "houseads.json", folder / "houseads.json");
}

TEST(HouseAdServer, AProjectWithoutACatalogueHearsNoPromoMessageSynced) {
  TempFolder content;
  WriteContentWithAnotherProject(content, true);
  TempFolder bare;
  WriteContentWithAnotherProject(bare, false);
  struct Case {
    // Only a pointer is kept, so both folders must outlive the table and the servers started from
    // it.
    const TempFolder* folder;
    std::string project;
    std::string signature;
    bool promotes;
  };
  // The good project with house ads promotes. The other two lack a catalogue for different
  // reasons: 4300 isn't listed in the file, and the bare folder has no file at all.
  const Case cases[] = {{&content, "4107", kSignature, true},
                        {&content, "4300", "other-test-signature", false},
                        {&bare, "4107", kSignature, false}};
  for (const auto& c : cases) {
    ServerProcess server({"--port", "0", "--content", c.folder->path()});
    auto client = ClientOf(server);
    auto catalogue = client.Post(kCatalogue, CatalogueForm(c.project, c.signature));
    ASSERT_TRUE(catalogue);
    // Both sides are booleans: the sentence must be absent exactly when the project promotes
    // something.
    EXPECT_EQ(catalogue->body.find("No Promo Message Synced") == std::string::npos, c.promotes)
        << c.project << ": " << catalogue->body;
    // Its links are those of its own catalogue, not another project's.
    auto links = client.Post(kLinks, LinksForm({4201}, c.signature));
    ASSERT_TRUE(links);
    EXPECT_EQ(nlohmann::json::parse(links->body).at("Data").empty(), !c.promotes) << c.project;
  }
}

TEST(HouseAdServer, RefusesToStartOnBadHouseAdContent) {
  const std::string good = ReadFile(std::filesystem::path(HUNTGAME_SERVER_CONTENT) / "houseads.json");
  // Parses the good text afresh for each case, so one edit never carries over into the next.
  auto edited = [&](const std::function<void(nlohmann::json&)>& edit) {
    auto houseAds = nlohmann::json::parse(good);
    edit(houseAds);
    return houseAds.dump();
  };
  struct Case {
    std::string houseAds;
    std::string message;
  };
  // The first case is cut off by hand because edited can only produce valid JSON. The others stay
  // well formed and break a rule about the content, and the message must name that rule.
  const Case cases[] = {
      {"{\"Games\": [", "not valid JSON"},
      {edited([](auto& h) { h["Games"][0]["Creatives"][0]["File"] = "../icon.png"; }), "not a creative file name"},
      {edited([](auto& h) { h["Games"][0]["Creatives"][0]["File"] = "notes.txt"; }), "not a creative file name"},
      {edited([](auto& h) { h["Games"][0]["Creatives"][0]["AdType"] = "1"; }), "AdType"},
      {edited([](auto& h) { h["Games"][1]["Project"] = 4201; }), "listed twice"},
      {edited([](auto& h) { h["Games"][0].erase("Name"); }), "\"Name\""},
      {edited([](auto& h) { h["Catalogues"][0]["Promoted"].push_back(5555); }), "not a listed game"},
      {edited([](auto& h) { h["Catalogues"].push_back(h["Catalogues"][0]); }), "twice"},
  };
  for (const auto& c : cases) {
    TempFolder folder;
    // The other two files are the good defaults, which leaves houseads.json as the only reason to
    // refuse.
    for (const char* name : {"projects.json", "region.json"})
      std::filesystem::copy_file(std::filesystem::path(HUNTGAME_SERVER_CONTENT) / name, folder / name);
    std::ofstream(folder / "houseads.json") << c.houseAds;
    const auto result = RunToExit({"--port", "0", "--content", folder.path()});
    // Code 2 is the server's own refusal. A binary that can't be run gives 127 and a death by
    // signal gives -1, so neither passes as one.
    EXPECT_EQ(result.code, 2) << c.message;
    EXPECT_NE(result.stderrText.find(c.message), std::string::npos) << result.stderrText;
  }
}

TEST(HouseAdServer, CreativePathsOutsideTheFolderAreRefused) {
  // A creatives folder of one good file, with symbolic links out of it beside that file.
  TempFolder creatives;
  TempFolder outside;
  std::filesystem::create_directories(creatives / "4201");
  std::ofstream(creatives / "4201/icon.png") << "icon bytes";
  std::ofstream(outside / "secret.png") << "not for the client";
  // The link has a valid name in a valid project folder, so its path looks good and only where it
  // leads is wrong.
  std::filesystem::create_symlink(outside / "secret.png", creatives / "4201/link.png");
  // Here the project folder itself is the link, while the file inside it is an ordinary one.
  std::filesystem::create_directory_symlink(outside.path(), creatives / "4300");
  ServerProcess server({"--port", "0", "--creatives", creatives.path()});

  // The good file must be served first; otherwise the refusals below could just mean that the
  // folder was never read.
  EXPECT_EQ(RawStatus(server.port(), "/varnelads/ads/4201/icon.png"), 200);
  // Covers dots, slashes, backslashes and a zero byte, plain or percent-encoded, then wrong depth,
  // project numbers in other spellings, names that aren't served, and the two links made above.
  // The path 4201/../4201/icon.png would lead back to the good file and is still refused, because
  // the dots themselves aren't accepted.
  const std::string refused[] = {
      "/varnelads/ads/../projects.json",
      "/varnelads/ads/4201/../../projects.json",
      "/varnelads/ads/4201/../4201/icon.png",
      "/varnelads/ads/%2e%2e/projects.json",
      "/varnelads/ads/4201/%2E%2E%2F%2E%2E%2Fprojects.json",
      "/varnelads/ads/..%2f..%2fprojects.json",
      "/varnelads/ads//etc/passwd",
      "/varnelads/ads/%2Fetc%2Fpasswd",
      "/varnelads/ads/4201\\icon.png",
      "/varnelads/ads/4201%5C..%5Cicon.png",
      "/varnelads/ads/4201/%00icon.png",
      "/varnelads/ads/4201/.icon.png",
      "/varnelads/ads/4201/sub/icon.png",
      "/varnelads/ads/-1/icon.png",
      "/varnelads/ads/04201/icon.png",
      "/varnelads/ads/4201/",
      "/varnelads/ads/4201/notes.txt",
      "/varnelads/ads/4201/missing.png",
      "/varnelads/ads/4201/link.png",
      "/varnelads/ads/4300/secret.png",
  };
  for (const auto& target : refused) {
    const int status = RawStatus(server.port(), target);
    // Either refusal will do, but RawStatus gives 0 for no answer, so a crash or a dropped
    // connection fails here.
    EXPECT_TRUE(status == 400 || status == 404) << target << " answered " << status;
  }
}

TEST(HouseAdServer, FaultModesSpoilTheHouseAdRoutes) {
  struct Route {
    std::string faultPath;  // what --fail names
    std::function<httplib::Result(httplib::Client&)> ask;
  };
  // The first three faults name exactly the path that is asked for. The last names only the start
  // of one, which shows that a fault can cover everything below a path.
  const Route routes[] = {
      {kCatalogue, [](httplib::Client& c) { return c.Post(kCatalogue, CatalogueForm()); }},
      {kLinks, [](httplib::Client& c) { return c.Post(kLinks, LinksForm(kPromoted)); }},
      {"/varnelads/ads/4201/icon.png", [](httplib::Client& c) { return c.Get("/varnelads/ads/4201/icon.png"); }},
      {"/varnelads/ads/", [](httplib::Client& c) { return c.Get("/varnelads/ads/4203/video.mp4"); }},
  };
  using std::chrono::milliseconds;
  for (const auto& route : routes) {
    std::string good;
    {
      // The undisturbed answer comes from a server without faults, which ends with this block.
      // It's kept to compare with the delayed answer.
      ServerProcess server({"--port", "0"});
      auto client = ClientOf(server);
      auto answer = route.ask(client);
      ASSERT_TRUE(answer && answer->status == 200) << route.faultPath;
      good = answer->body;
    }
    // Each call runs a new server with a single fault, so modes can't affect each other. The
    // client is declared after the server and so goes away before it.
    auto ask = [&](const std::string& mode, milliseconds timeout = std::chrono::seconds(10)) {
      ServerProcess server({"--port", "0", "--fail", route.faultPath + "=" + mode});
      auto client = ClientOf(server, timeout);
      return route.ask(client);
    };
    const std::string& at = route.faultPath;
    // These four modes leave the client without a complete answer, so the result is empty. The 300
    // ms timeout ends the stalled and the trickled ones quickly.
    EXPECT_FALSE(ask("refuse")) << at;
    EXPECT_FALSE(ask("truncate")) << at;
    EXPECT_FALSE(ask("stall", milliseconds(300))) << at;
    EXPECT_FALSE(ask("trickle", milliseconds(300))) << at;
    // One second late is well inside the ten-second timeout, so the body must arrive whole.
    const auto late = ask("delay=1");
    ASSERT_TRUE(late) << at;
    EXPECT_EQ(late->body, good) << at;
    const auto failed = ask("status500");
    ASSERT_TRUE(failed) << at;
    EXPECT_EQ(failed->status, 500) << at;
    const auto garbage = ask("garbage");
    ASSERT_TRUE(garbage) << at;
    EXPECT_NE(garbage->body.find("<html>"), std::string::npos) << at;
    // The option reads path=word=text, so the text after the second equals sign belongs to the
    // mode and becomes the body.
    const auto word = ask("word=Sorry, down for maintenance");
    ASSERT_TRUE(word) << at;
    EXPECT_EQ(word->body, "Sorry, down for maintenance") << at;
    const auto empty = ask("emptydata");
    ASSERT_TRUE(empty) << at;
    // The catalogue keeps its two-line form with both lists empty; the other routes, creative
    // files included, answer with one empty list.
    EXPECT_EQ(empty->body, at == kCatalogue ? "{\"Data\":[]}\n{\"Data\":[]}" : "{\"Data\":[]}") << at;
    const auto huge = ask("huge");
    ASSERT_TRUE(huge) << at;
    // 32u << 20 is 33,554,432 bytes, or 32 MiB.
    EXPECT_GE(huge->body.size(), 32u << 20) << at;
    const auto deep = ask("deep");
    ASSERT_TRUE(deep) << at;
    // Brackets are counted in the raw text, so the test needn't parse the deep nesting itself.
    EXPECT_GE(std::count(deep->body.begin(), deep->body.end(), '['), 10000) << at;
  }
}

TEST(HouseAdServer, AFaultOnOneCreativeLeavesTheOthersWhole) {
  ServerProcess server({"--port", "0", "--fail", "/varnelads/ads/4201/icon.png=status500"});
  auto client = ClientOf(server);
  auto spoilt = client.Get("/varnelads/ads/4201/icon.png");
  ASSERT_TRUE(spoilt);
  EXPECT_EQ(spoilt->status, 500);
  // One path has the same file name in another project's folder and the other is a neighbour in
  // the same folder, so a fault matched by name or by folder alone would show.
  for (const char* path : {"/varnelads/ads/4202/icon.png", "/varnelads/ads/4201/interstitial-1.jpg"}) {
    auto whole = client.Get(path);
    ASSERT_TRUE(whole) << path;
    EXPECT_EQ(whole->status, 200) << path;
  }
  auto catalogue = client.Post(kCatalogue, CatalogueForm());
  ASSERT_TRUE(catalogue);
  EXPECT_EQ(catalogue->status, 200);
}

}  // namespace
