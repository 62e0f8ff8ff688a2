// The house-ad controller against the real huntgame-server on a free loopback port: the catalogue
// and link fetches, the creative downloads and cache, the rotation, bad links and server faults.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/content.h"
#include "engine/core/application.h"
#include "engine/web/server_addresses.h"
#include "engine/web/web_request.h"
#include "flow/trace_capture.h"
#include "houseads/catalogue_fixture.h"
#include "houseads/creative_cache.h"
#include "houseads/varnel_utils.h"
#include "mediation/bk_settings.h"
#include "mediation/brokett.h"
#include "mediation/consent_fixture.h"
#include "server/server_process.h"
#include "support/temp_folder.h"

namespace hunt::test_houseads {
namespace {

namespace fs = std::filesystem;
using huntserver::testing::ServerProcess;
using Json = nlohmann::ordered_json;

// The projects of the served catalogue in the order adData holds them, so position i here and
// adData[i] mean the same project. The rotation test depends on that.
const std::vector<int32_t> kPromoted = {4201, 4202, 4203, 4204, 4205};
// Tells creative downloads from the two form posts, whose paths are under /varnelads/scripts/.
constexpr std::string_view kCreatives = "/varnelads/ads/";

// A test here has three parts with different lifetimes: the copied creatives last for the whole
// test, the server until it is replaced, and the controller until the next StartRunWithAds. The
// data folder outlives a run, which is how a second run finds the first one's downloads.
class HouseAdsServerTest : public test::MediationObjectTest {
 protected:
  void SetUp() override {
    MediationObjectTest::SetUp();
    // The server is given this copy, so the source creatives are not what it serves from.
    fs::copy(HUNTGAME_SERVER_CREATIVES, creatives.path(), fs::copy_options::recursive);
    StartRunWithAds();
  }

  // A fresh run on the same data folder, as a restart would be, with every house-ad type switched
  // on and the house-ad controller on the mediation controller's object.
  void StartRunWithAds() {
    StartRun();
    BKSettings::Instance().enableIconAd = true;
    BKSettings::Instance().enableBannerAd = true;
    SharedUtils::ProjectID = 4107;
    SharedUtils::Signature = "hs-local-test-7c1f9a";
    ads = controller->AddComponent<VarnelAds>();
    ads->SetHost(brokett);
    // Cleared once the run is set up, so log counts, request counts and positions such as posts[0]
    // refer to this run alone.
    logs.clear();
    trace.Clear();
    // SetUp gets here before a server exists; Serve then sets the address itself.
    if (server) Point();
  }

  // Starts a server with optional fault arguments and points the game at it. The new process is
  // created before the old pointer is released, so tests that replace a server call server.reset()
  // first.
  void Serve(std::vector<std::string> faults = {}) {
    // Port 0 asks the system for any free port; the real number is read back from the process
    // below.
    std::vector<std::string> args{"--port", "0", "--content", HUNTGAME_SERVER_CONTENT, "--creatives", creatives.path()};
    args.insert(args.end(), faults.begin(), faults.end());
    server = std::make_unique<ServerProcess>(args);
    // A failed ASSERT returns from this helper only, not from the test that called it.
    ASSERT_GT(server->port(), 0) << server->firstLine();
    Point();
  }
  void Point() {
    ASSERT_TRUE(engine::ServerAddresses::SetOverride("http://127.0.0.1:" + std::to_string(server->port())));
  }

  bool AllReady() const {
    return ads->isIconAdReady && ads->isBannerAdReady && ads->isInterstitialAdReady &&
           ads->isInterstitialVideoAdReady && ads->isVideoAdReady && ads->isNativeAdReady && ads->isNativeVideoAdReady;
  }
  // Frames until `done` holds (at most `frames`); whether it did.
  template <class Done>
  bool RunUntil(Done done, int frames = 1200) {
    // The condition is tested before each frame, so one that already holds costs no frame, and
    // once more after the last. A condition that returns false simply runs the given number of
    // frames, which tests use when they expect nothing to happen.
    for (int frame = 0; frame < frames; ++frame) {
      if (done()) return true;
      Frame();
    }
    return done();
  }
  // Starts the catalogue and waits until every type is ready.
  void InitializeAndPrepare() {
    ads->Initialize();
    ASSERT_TRUE(RunUntil([&] { return AllReady(); })) << "not every house-ad type became ready\n" << LogText();
  }
  std::string LogText() const {
    std::string text;
    for (const auto& line : logs) text += line.text + "\n";
    return text;
  }
  // Counts the requests of the current run, since the trace is cleared at each start; each
  // matching URL adds 1.
  int CreativeRequests() const {
    int count = 0;
    for (const auto& event : trace.Events("http")) {
      count += event["url"].get<std::string>().find(kCreatives) != std::string::npos;
    }
    return count;
  }

  test_support::TempFolder creatives;
  // Declared after the creatives folder, so it is destroyed first and the folder is still there
  // while the server object goes away.
  std::unique_ptr<ServerProcess> server;
  VarnelAds* ads = nullptr;
};

TEST_F(HouseAdsServerTest, TheCatalogueIsFetchedAndEveryTypeIsPreparedFromDownloads) {
  Serve();
  bool initializedFirst = false;
  int creativeRequestsAtEvent = -1;
  // Added before Initialize so the event cannot be missed. The start value -1 keeps "never raised"
  // apart from the expected 0 requests.
  VarnelAds::OnAdsInitialized.Add([&] {
    initializedFirst = ads->isInitialized;
    creativeRequestsAtEvent = CreativeRequests();
  });
  InitializeAndPrepare();

  EXPECT_EQ(ads->projects, kPromoted);
  // An ASSERT, since the entries are read by index below.
  ASSERT_EQ(ads->adData.size(), 5u);
  EXPECT_EQ(ads->adData[0].name, "Ember Trail");
  EXPECT_EQ(ads->adData[2].interstitialFileLink.size(), 3u);
  EXPECT_EQ(ads->adData[0].promoMessage->size(), 2u);
  for (auto* list : {&ads->IconAds, &ads->BannerAds, &ads->InterstitialAds, &ads->InterstitialVideoAds, &ads->VideoAds,
                     &ads->NativeAds, &ads->NativeVideoAds}) {
    // The lists hold positions in adData, not project numbers, in shuffled order. Sorting a copy
    // shows that each of the five positions is there exactly once and leaves the real order alone.
    auto sorted = *list;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int32_t>{0, 1, 2, 3, 4}));
  }
  EXPECT_TRUE(initializedFirst);
  EXPECT_EQ(creativeRequestsAtEvent, 0) << "the event comes before the first creative request";

  // The two form posts, fields in order; the signature never reaches the trace.
  const auto posts = trace.Events("http");
  ASSERT_GE(posts.size(), 2u);
  EXPECT_NE(posts[0]["url"].get<std::string>().find("/varnelads/scripts/fetchcpproject.php"), std::string::npos);
  // An ordered_json object keeps its members in insertion order and compares them in that order,
  // so a swapped field fails the test.
  Json catalogueForm = {{"ProjectId", "4107"},
                        {"Signature", "***"},
                        {"Platform", "Google"},
                        {"Brand", "HollowpineGames"},
                        {"Category", std::string(EnumName(SharedUtils::Category))}};
  EXPECT_EQ(posts[0]["form"], catalogueForm);
  // The project fields are numbered from 1 and Count gives how many there are, here 5.
  Json linkForm = {{"ProjectId1", "4201"}, {"ProjectId2", "4202"}, {"ProjectId3", "4203"}, {"ProjectId4", "4204"},
                   {"ProjectId5", "4205"}, {"Signature", "***"},   {"Platform", "Google"}, {"Count", "5"}};
  EXPECT_EQ(posts[1]["form"], linkForm);

  // Every downloaded file is in its project's folder, byte for byte as served.
  const int downloads = CountLogged("Ads download Complete.");
  // Equal counts mean that each creative requested was also completed.
  EXPECT_EQ(downloads, CreativeRequests());
  for (const auto& entry : ads->adData) {
    for (const auto& link : entry.interstitialFileLink) {
      // A link that was not downloaded in this run has no cached file to compare.
      if (!fs::exists(fs::path(data_dir) / link)) continue;
      std::ifstream served(fs::path(creatives.path()) / link, std::ios::binary), cached(fs::path(data_dir) / link);
      EXPECT_EQ(std::string(std::istreambuf_iterator<char>(served), {}),
                std::string(std::istreambuf_iterator<char>(cached), {}));
    }
  }
  EXPECT_FALSE(Logged(engine::LogLevel::Info, "Ads download Failed."));
}

TEST_F(HouseAdsServerTest, ADownloadIsCountedOneSecondOfRealTimeAfterItIsWritten) {
  Serve();
  ads->Initialize();
  ASSERT_TRUE(RunUntil([&] { return ads->isInitialized; }));
  // The first position in the shuffled icon list leads to the entry whose icon is prepared first.
  const auto& icon = ads->adData[static_cast<size_t>(ads->IconAds[0])];
  const std::string path = data_dir + "/" + *icon.iconFileLink;
  ASSERT_TRUE(RunUntil([&] { return VarnelAds::FileExists(path); })) << LogText();
  const double written = engine::Time::realtimeAsDouble();
  // The file is already on disk here, but the type must not be ready until the delay has passed.
  EXPECT_FALSE(ads->isIconAdReady);
  ASSERT_TRUE(RunUntil([&] { return ads->isIconAdReady; }));
  const double counted = engine::Time::realtimeAsDouble();
  // Both moments are noticed only between frames. The measured time may therefore run from 1
  // second, less a little rounding, to just under 1 second plus two sixtieths, about 1.033.
  EXPECT_GE(counted - written, 1.0 - 1e-6);
  EXPECT_LT(counted - written, 1.0 + 2.0 / 60);
}

TEST_F(HouseAdsServerTest, AWarmCacheIsReadyInTheFrameOfTheRequestAndAgesOutAt168Hours) {
  Serve();
  InitializeAndPrepare();
  const int firstDownloads = CreativeRequests();
  ASSERT_GT(firstDownloads, 0);

  // Both ages are below the limit of 168 hours, 167 being the last whole hour at which a file is
  // still used.
  for (int hours : {0, 167}) {
    SCOPED_TRACE(testing::Message() << hours << " hours later");
    SetCreativeClockAheadForTests(std::chrono::hours(hours));
    StartRunWithAds();
    SetCreativeClockAheadForTests(std::chrono::hours(hours));
    ads->Initialize();
    ASSERT_TRUE(RunUntil([&] { return ads->isInitialized; }));
    // RunUntil returns without running another frame once the condition holds, so readiness is
    // read in that same frame. A download could not pass, as it is counted a second after it is
    // written.
    EXPECT_TRUE(AllReady()) << "ready in the frame the catalogue came in";
    EXPECT_EQ(CreativeRequests(), 0);
  }

  StartRunWithAds();
  // 168 hours is exactly seven days, and a file of that age already counts as too old, so this run
  // has to download again and wait for it.
  SetCreativeClockAheadForTests(std::chrono::hours(168));
  InitializeAndPrepare();
  EXPECT_GT(CreativeRequests(), 0) << "a week-old file is fetched again";
  EXPECT_FALSE(Logged(engine::LogLevel::Info, "Ads download Failed."));
}

TEST_F(HouseAdsServerTest, TheRotationOrderOfAKnownCatalogueIsTheSameEveryRun) {
  Serve();
  InitializeAndPrepare();
  struct Type {
    std::function<void()> request;
    // The project the type has prepared: adData[list[position]].
    std::function<int32_t()> prepared;
  };
  // Two steps: the position in the type's list gives an index into adData, and that entry gives
  // the project.
  auto at = [&](const std::vector<int32_t>& list, int32_t position) {
    return ads->adData[static_cast<size_t>(list[static_cast<size_t>(position)])].project;
  };
  // In the order of the initial shuffle: seeds 0 to 6.
  const Type types[] = {
      {[&] { ads->RequestIconAd(); }, [&] { return at(ads->IconAds, ads->currentIcon); }},
      {[&] { ads->RequestBanneAd(); }, [&] { return at(ads->BannerAds, ads->currentBanner); }},
      {[&] { ads->RequestInterstitialAd(); }, [&] { return at(ads->InterstitialAds, ads->currentInterstitial); }},
      {[&] { ads->RequestInterstitialVideoAd(); },
       [&] { return at(ads->InterstitialVideoAds, ads->currentInterstitialVideo); }},
      {[&] { ads->RequestVideoAd(); }, [&] { return at(ads->VideoAds, ads->currentVideo); }},
      {[&] { ads->RequestNativeAd(); }, [&] { return at(ads->NativeAds, ads->currentNative); }},
      {[&] { ads->RequestNativeVideoAd(); }, [&] { return at(ads->NativeVideoAds, ads->currentNativeVideo); }}};
  // Records eight projects for each type. The first was prepared by the initialization, so a
  // request is made only from the second on; eight is more than the five projects, so each walk
  // also goes past the end of its list.
  auto prepared = [&] {
    std::vector<std::vector<int32_t>> order;
    for (const auto& type : types) {
      std::vector<int32_t>& projects = order.emplace_back();
      for (int request = 0; request < 8; ++request) {
        if (request > 0) type.request();
        projects.push_back(type.prepared());
      }
    }
    return order;
  };
  const auto first = prepared();
  for (int32_t seed = 0; seed < 7; ++seed) {
    // Shuffling the project numbers gives the order expected of the shuffled positions, because
    // position i stands for kPromoted[i]. Only the first five are compared here; the other three
    // are covered by the comparison between runs.
    std::vector<int32_t> expected = kPromoted;
    VarnelUtils::Shuffle(expected, seed);
    EXPECT_EQ(
        std::vector<int32_t>(first[static_cast<size_t>(seed)].begin(), first[static_cast<size_t>(seed)].begin() + 5),
        expected)
        << "type " << seed << " walks its list shuffled with seed " << seed;
  }
  // The lambdas reach the controller through the fixture's member, so after this restart they read
  // the new one.
  StartRunWithAds();
  InitializeAndPrepare();
  EXPECT_EQ(prepared(), first);
}

TEST_F(HouseAdsServerTest, CachedFoldersOfProjectsNoLongerPromotedAreRemovedAfterASuccessfulFetch) {
  // One numbered folder that is not promoted, one that is, and one whose name is not a number.
  for (const char* folder : {"12", "4201", "notes"}) {
    fs::create_directories(fs::path(data_dir) / folder);
    std::ofstream(fs::path(data_dir) / folder / "old.png") << "old";
  }
  // Only the link request fails; the catalogue itself arrives. Even so, nothing may be removed
  // yet.
  Serve({"--fail", "/varnelads/scripts/fetchcpadurl.php=status500"});
  ads->Initialize();
  RunUntil([] { return false; }, 120);
  EXPECT_TRUE(fs::exists(fs::path(data_dir) / "12")) << "a failed fetch removes nothing";

  server.reset();
  Serve();
  StartRunWithAds();
  InitializeAndPrepare();
  EXPECT_FALSE(fs::exists(fs::path(data_dir) / "12"));
  // A promoted project keeps its whole folder, including a file that no current link names.
  EXPECT_TRUE(fs::exists(fs::path(data_dir) / "4201" / "old.png"));
  EXPECT_TRUE(fs::exists(fs::path(data_dir) / "notes" / "old.png"));

  // An empty catalogue: the link request carries no project, every numbered folder goes.
  server.reset();
  Serve({"--fail", "/varnelads/scripts/fetchcpproject.php=emptydata"});
  StartRunWithAds();
  ads->Initialize();
  ASSERT_TRUE(RunUntil([&] { return ads->isInitialized; }));
  const auto posts = trace.Events("http");
  // Exactly two requests: the two form posts and no creative download.
  ASSERT_EQ(posts.size(), 2u);
  EXPECT_EQ(posts[1]["form"], (Json{{"Signature", "***"}, {"Platform", "Google"}, {"Count", "0"}}));
  EXPECT_EQ(CountLogged("No Ids Fetched. Please check the server"), 1);
  // The folder kept in the run before goes now, as no project is promoted any more.
  EXPECT_FALSE(fs::exists(fs::path(data_dir) / "4201"));
  EXPECT_TRUE(fs::exists(fs::path(data_dir) / "notes" / "old.png"));
  // Gives a late preparation time to show itself before the flags are checked.
  RunUntil([] { return false; }, 60);
  EXPECT_FALSE(ads->isInterstitialAdReady || ads->isIconAdReady);
}

TEST_F(HouseAdsServerTest, BadLinksAndBadFilesAreRefusedWithoutWritingOutsideTheDataFolder) {
  // The link answer names paths outside the data folder, deeper levels and other projects' folders.
  const std::string escape = fs::path(data_dir).filename().string() + "-escape.png";
  Json links = Json::array();
  auto add = [&](int32_t project, int type, std::string link) {
    links.push_back({{"Name", "Bad"},
                     {"Project", project},
                     {"AdType", type},
                     {"FileLink", link},
                     {"DownloadLink", "https://example.com"}});
  };
  // One bad icon link for each project: a step up, an absolute path, a second folder level,
  // another project's folder, and backslashes used as separators.
  add(4201, 1, "../" + escape);
  add(4202, 1, "/tmp/" + escape);
  add(4203, 1, "4203/deeper/icon.png");
  add(4204, 1, "4201/icon.png");
  add(4205, 1, "4205\\..\\icon.png");
  const std::string answer = Json{{"Data", links}}.dump();
  // The server sends this text as its answer to the link request, so the bad links come in by the
  // normal route.
  Serve({"--fail", "/varnelads/scripts/fetchcpadurl.php=word=" + answer});
  ads->Initialize();
  ASSERT_TRUE(RunUntil([&] { return ads->isInitialized; }));
  // Walk the icon list so every project's link is tried.
  for (size_t request = 1; request < kPromoted.size(); ++request) ads->RequestIconAd();
  RunUntil([] { return false; }, 180);
  EXPECT_FALSE(ads->isIconAdReady);
  EXPECT_FALSE(ads->isBannerAdReady);
  // The links are refused before any request is sent, not after a download.
  EXPECT_EQ(CreativeRequests(), 0);
  // Project 4204 is missing from this list because its link has the right shape and fails the
  // folder check, which logs another message. The backslashes are doubled because the log shows
  // them escaped.
  for (const auto& link :
       {"../" + escape, "/tmp/" + escape, std::string("4203/deeper/icon.png"), std::string("4205\\\\..\\\\icon.png")}) {
    EXPECT_TRUE(Logged(engine::LogLevel::Info, "Creative link \"" + link + "\" is not a path of one folder level"))
        << link;
  }
  EXPECT_TRUE(Logged(engine::LogLevel::Info, "is not in the folder of project 4204"));
  EXPECT_FALSE(fs::exists(fs::path(data_dir).parent_path() / escape));
  EXPECT_FALSE(fs::exists("/tmp/" + escape));
  EXPECT_TRUE(fs::is_empty(data_dir) || !fs::exists(fs::path(data_dir) / "4203" / "deeper"));

  // Served files that are not pictures, or too large, are not kept and not counted.
  struct Case {
    const char* fault;
    const char* log;
  };
  const Case files[] = {{"garbage", "Ads download Failed.The file is not a picture: "},
                        {"huge", "Ads download Failed."},
                        {"status500", "Ads download Failed."}};
  for (const auto& c : files) {
    // Each case stops the old server and empties the data folder first, so a file from the case
    // before cannot make a type ready from the cache.
    SCOPED_TRACE(c.fault);
    server.reset();
    fs::remove_all(data_dir);
    fs::create_directories(data_dir);
    Serve({"--fail", std::string("/varnelads/ads/=") + c.fault});
    StartRunWithAds();
    ads->Initialize();
    ASSERT_TRUE(RunUntil([&] { return ads->isInitialized; }));
    RunUntil([] { return false; }, 240);
    EXPECT_FALSE(ads->isIconAdReady || ads->isInterstitialAdReady || ads->isNativeAdReady);
    EXPECT_TRUE(Logged(engine::LogLevel::Info, c.log));
    // Videos are checked by the player when shown; pictures before they are kept.
    if (std::string(c.fault) != "garbage") {
      EXPECT_EQ(CountLogged("Ads download Complete."), 0);
    }
    // Only picture files are looked for, as a garbage video may stay in the folder.
    for (const auto& entry : fs::recursive_directory_iterator(data_dir)) {
      EXPECT_FALSE(entry.path().extension() == ".png" || entry.path().extension() == ".jpg") << entry.path();
    }
  }
}

TEST_F(HouseAdsServerTest, EachFaultOfTheCatalogueEndpointsIsLoggedOnceAndLeavesNothingReady) {
  struct Case {
    const char* name;
    std::string fault;
    const char* log;  // the one line logged; null when nothing is
  };
  const std::string catalogue = "/varnelads/scripts/fetchcpproject.php=";
  const std::string links = "/varnelads/scripts/fetchcpadurl.php=";
  // The same kind of refusal is treated differently by the two requests: "Sorry, try later" as the
  // catalogue logs nothing, while "Signature mismatch" as the links is logged. The refused
  // connection expects just the prefix, so any text after it will do.
  const Case cases[] = {
      {"catalogue status 500", catalogue + "status500", "HTTP 500"},
      {"catalogue refused", catalogue + "refuse", "Coinwright: "},
      {"catalogue garbage", catalogue + "garbage", "House-ad catalogue from server could not be read: "},
      {"catalogue deep", catalogue + "deep", "House-ad catalogue from server could not be read: "},
      {"catalogue server error", catalogue + "word=Sorry, try later", nullptr},
      {"no catalogue", catalogue + "word=No Promo Message Synced", nullptr},
      {"links status 500", links + "status500", "HTTP 500"},
      {"links server error", links + "word=Signature mismatch", "Coinwright: Signature mismatch"},
      {"links garbage", links + "garbage", "House-ad links from server could not be read: "},
      {"links huge", links + "huge", "larger than"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    server.reset();
    Serve({"--fail", c.fault});
    // Comes after Serve and clears the logs, so lines from the case before are not counted.
    StartRunWithAds();
    ads->Initialize();
    // A failure raises no flag to wait for, so a fixed number of frames is run.
    RunUntil([] { return false; }, 300);
    EXPECT_FALSE(ads->isInitialized);
    EXPECT_FALSE(ads->isInterstitialAdReady || ads->isVideoAdReady || ads->isIconAdReady);
    EXPECT_EQ(CreativeRequests(), 0);
    std::vector<std::string> lines;
    for (const auto& line : logs) {
      // Counts only lines with the mediation prefix at the start, and leaves out those about a
      // view template.
      if (line.text.rfind("Coinwright: ", 0) == 0 && line.text.find("view template") == std::string::npos) {
        lines.push_back(line.text);
      }
    }
    EXPECT_EQ(lines.size(), c.log ? 1u : 0u) << testing::PrintToString(lines);
    // EXPECT_EQ does not stop the test, so the list may still be empty here and is checked before
    // its first line is read.
    if (c.log && !lines.empty()) {
      EXPECT_NE(lines[0].find(c.log), std::string::npos) << lines[0];
    }
  }
}

}  // namespace
}  // namespace hunt::test_houseads
