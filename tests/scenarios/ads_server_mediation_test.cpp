// The mediation start of the real game against huntgame-server on loopback: the mediation answer,
// its failure texts, the key and timer it brings, and the gate and banner requests that follow.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "scenarios/startup_server_support.h"

namespace scenario_test {
namespace {

using huntserver::testing::ServerProcess;

constexpr const char* kMediationPath = "/bk/fetchServerAdIds.php";

// A run against `server` with consent already given (no dialogue), probing the controller at
// each of `probes` seconds.
RunResult RunConsentedProbingMediation(const ServerProcess& server, double seconds,
                                       const std::vector<double>& probes = {}) {
  TempFolder data;
  Json steps = Json::array();
  for (double at : probes) steps.push_back({{"at", at}, {"probe", "Brokett"}});
  Json scenario = {{"seconds", seconds}, {"prefs", {{"ConsentGiven", 1}}}, {"steps", steps}};
  return RunGame(data, scenario, {"--server", server.baseUrl()});
}

std::vector<Json> Controllers(const RunResult& run) {
  std::vector<Json> found;
  for (auto& probe : run.Events("probe")) {
    if (probe.value("found", false)) found.push_back(probe["components"]["Brokett"]);
  }
  return found;
}

std::vector<std::string> SdkCalls(const RunResult& run) {
  std::vector<std::string> calls;
  for (auto& event : run.Events("ad")) {
    if (event.contains("sdk")) calls.push_back(event["sdk"].get<std::string>());
  }
  return calls;
}

TEST(AdsServerMediation, AGoodAnswerSetsTheKeyAndTheTimerAndStartsTheSdk) {
  ServerProcess server({"--port", "0"});
  auto run = RunConsentedProbingMediation(server, 12, {11});
  ASSERT_EQ(run.exit_status, 0) << run.stderr_text;
  EXPECT_TRUE(run.HasLog("info", "Fetching mediation data from server !"));
  EXPECT_TRUE(run.HasLog("info", "Mediation data fetched from server !"));

  const Json* request = run.Find("http", "url", server.baseUrl() + kMediationPath);
  ASSERT_NE(request, nullptr);
  std::vector<std::string> fields;
  for (auto& [name, value] : (*request)["form"].items()) fields.push_back(name);
  EXPECT_EQ(fields, (std::vector<std::string>{"Signature", "ProjectId", "Platform"}));
  EXPECT_EQ((*request)["form"]["Signature"], "***");

  auto controllers = Controllers(run);
  ASSERT_EQ(controllers.size(), 1u);
  EXPECT_EQ(controllers[0]["IsInitialized"], true);
  EXPECT_EQ(controllers[0]["adTimer"], 30.0);  // the server's timer for this platform
  const Json* init = run.Find("ad", "sdk", "Init");
  ASSERT_NE(init, nullptr);
  EXPECT_EQ((*init)["key"], "***");
  // Neither the server's key nor the signature reaches the trace.
  for (auto& event : run.trace) {
    EXPECT_EQ(event.dump().find("test-google-iskey"), std::string::npos) << event.dump();
    EXPECT_EQ(event.dump().find("hs-local-test-7c1f9a"), std::string::npos) << event.dump();
  }
}

TEST(AdsServerMediation, FailureAnswersAreLoggedAndTheSdkStartsWithTheAuthoredKey) {
  struct Case {
    std::string fault;
    std::string logged;
  };
  // The shipped settings carry no key: the start with the authored key is the empty-key abort.
  for (const Case& c : {Case{"word=Failed: project unknown", "Coinwright: Failed: project unknown"},
                        Case{"word=Invalid signature", "Coinwright: Invalid signature"},
                        Case{"word=No Data", "Mediation data is not available on the server for this project!"},
                        Case{"status500", "Coinwright: HTTP 500"}}) {
    SCOPED_TRACE(c.fault);
    ServerProcess server({"--port", "0", "--fail", std::string(kMediationPath) + "=" + c.fault});
    auto run = RunConsentedProbingMediation(server, 3, {2.5});
    ASSERT_EQ(run.exit_status, 0) << run.stderr_text;
    EXPECT_TRUE(run.HasLog("info", c.logged));
    EXPECT_FALSE(run.HasLog("info", "Mediation data fetched from server !"));
    EXPECT_TRUE(run.HasLog("info", "Mediation key is empty. Aborting initialization !"));
    EXPECT_TRUE(run.HasLog("info", "Initializing Crosspromo!"));
    auto controllers = Controllers(run);
    ASSERT_EQ(controllers.size(), 1u);
    EXPECT_EQ(controllers[0]["IsInitialized"], false);
    EXPECT_EQ(controllers[0]["adTimer"], 20.0);  // the authored timer stays
    EXPECT_TRUE(SdkCalls(run).empty());
  }
}

TEST(AdsServerMediation, AnAnswerThatIsNotTwoLinesOfJsonIsLoggedAndLeavesTheSdkWaiting) {
  constexpr const char* kUnreadable = "Mediation data from server could not be read: ";
  for (std::string fault : {R"(word={"Data":[]})", "garbage", "deep"}) {
    SCOPED_TRACE(fault);
    ServerProcess server({"--port", "0", "--fail", std::string(kMediationPath) + "=" + fault});
    auto run = RunConsentedProbingMediation(server, 3);
    ASSERT_EQ(run.exit_status, 0) << run.stderr_text;
    EXPECT_TRUE(run.HasLog("info", kUnreadable));
    EXPECT_FALSE(run.HasLog("info", "Mediation data fetched from server !"));
    // The SDK waits for the consent dialogue to close again.
    EXPECT_FALSE(run.HasLog("info", "Initializing Crosspromo!"));
    EXPECT_TRUE(SdkCalls(run).empty());
  }
  // A body cut short is the request's own failure: logged, and the start goes on.
  ServerProcess server({"--port", "0", "--fail", std::string(kMediationPath) + "=truncate"});
  auto run = RunConsentedProbingMediation(server, 3);
  EXPECT_FALSE(run.HasLog("info", kUnreadable));
  EXPECT_TRUE(run.HasLog("info", "Mediation key is empty. Aborting initialization !"));
}

TEST(AdsServerMediation, TheGateOpensAfterTheAuthoredTimerAndTheMenuFindsItClosed) {
  ServerProcess server({"--port", "0"});
  auto run = RunConsentedProbingMediation(server, 21, {19.8, 20.3});
  ASSERT_EQ(run.exit_status, 0) << run.stderr_text;
  auto controllers = Controllers(run);
  ASSERT_EQ(controllers.size(), 2u);
  // The first timer was read when the controller was created; the server's 30 s serves the next.
  EXPECT_EQ(controllers[0]["canShowAd"], false);
  EXPECT_EQ(controllers[1]["canShowAd"], true);
  EXPECT_EQ(controllers[1]["adTimer"], 30.0);
  // The main menu's Both placement: house first on a fresh save, which falls back to the network,
  // and the closed gate refuses both.
  EXPECT_TRUE(run.HasLog("info", "Cannot show crosspromo interstitial before 30 seconds !"));
  EXPECT_TRUE(run.HasLog("info", "Cannot show interstitial before 30 seconds !"));
}

TEST(AdsServerMediation, TheMenusFirstBannerIssuesTwoLoadsAndStaysHiddenOnceLoaded) {
  ServerProcess server({"--port", "0"});
  auto run = RunConsentedProbingMediation(server, 6);
  ASSERT_EQ(run.exit_status, 0) << run.stderr_text;
  std::vector<std::string> banner;
  for (auto& call : SdkCalls(run)) {
    if (call.find("Banner") != std::string::npos) banner.push_back(call);
  }
  EXPECT_EQ(banner, (std::vector<std::string>{"LoadBanner", "LoadBanner", "HideBanner"}));
  EXPECT_TRUE(run.HasLog("info", "Banner Loaded."));
}

TEST(AdsServerMediation, AnAdNetworkWithoutFillLeavesTheMenuWithoutABannerAndSaysSo) {
  ServerProcess server({"--port", "0"});
  setenv("HUNTGAME_AD_NETWORK_FAILURE", "nofill", 1);
  auto run = RunConsentedProbingMediation(server, 6, {5.5});
  unsetenv("HUNTGAME_AD_NETWORK_FAILURE");
  ASSERT_EQ(run.exit_status, 0) << run.stderr_text;
  EXPECT_TRUE(run.HasLog("info", "Coinwright: Banner Failed to load: No fill"));
  EXPECT_FALSE(run.HasLog("info", "Banner Loaded."));
  auto controllers = Controllers(run);
  ASSERT_EQ(controllers.size(), 1u);
  EXPECT_EQ(controllers[0]["isBannerLoaded"], false);
  EXPECT_EQ(controllers[0]["isRewardedVideoAvailable"], false);
}

}  // namespace
}  // namespace scenario_test
