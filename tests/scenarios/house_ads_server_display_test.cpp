// A house interstitial in the real game against huntgame-server: once the gate opens, the main
// menu's house turn shows the maker's own game over the menu, its close button unlocks five seconds
// later, and closing it gives the menu back.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scenarios/harness.h"
#include "scenarios/menu_scenario.h"
#include "server/server_process.h"

namespace scenario_test {
namespace {

using huntserver::testing::ServerProcess;

TEST(HouseAdsServerDisplay, TheMenuShowsAHouseInterstitialThatClosesAfterFiveSeconds) {
  ServerProcess server({"--port", "0"});
  TempFolder data;
  Json steps = Json::array({Step(1, "alert", "Not Now")});
  // Five trips to the level selection and back: the sixth menu opening, at about 22 s with the
  // gate open, is the house ad's turn.
  double t = AddMenuTrips(steps, kMenuShown, 5) - 3;  // the last trip's return, at 21.5 s, shows the ad
  steps.push_back(Step(t + 4.5, "click", "InterstitialAd/CloseBtn"));  // under five seconds: locked
  steps.push_back(Step(t + 4.6, "probe", "InterstitialAd"));
  // Once the menu's panel has slid in, the ad covers it.
  steps.push_back(Step(t + 6.5, "click", "PlayLevelsMode"));
  steps.push_back(Step(t + 8, "click", "InterstitialAd/CloseBtn"));
  steps.push_back(Step(t + 8.5, "click", "PlayLevelsMode"));
  // The plain interstitial, not the video one the house route tries first.
  Json resources = {{"Varnel/Brokett/BKSettings", {{"enableIntersitialVideoAd", false}}}};
  auto run =
      RunGame(data, {{"seconds", t + 10}, {"prefs", {{"ConsentGiven", 1}}}, {"resources", resources}, {"steps", steps}},
              {"--server", server.baseUrl()});
  ASSERT_EQ(run.exit_status, 0) << run.stderr_text;

  EXPECT_TRUE(
      test_support::CallsInOrder(run.Clicks(), {"InterstitialAd/CloseBtn not_interactable", "PlayLevelsMode blocked",
                                                "InterstitialAd/CloseBtn ok", "PlayLevelsMode ok"}));
  // The server's creative, filled in and reported to analytics; no network interstitial.
  const Json* probe = run.Find("probe", "path", "InterstitialAd");
  ASSERT_NE(probe, nullptr);
  ASSERT_TRUE(probe->value("found", false));
  const Json& view = probe->at("components").at("VarnelAdsInterstitial");
  EXPECT_FALSE(view.value("appName", "").empty());
  EXPECT_TRUE(view.value("adStarted", false));
  EXPECT_TRUE(run.HasLog("info", "GameAnalytics: VarnelAds [INTERSTITIAL] : Displayed"));
  EXPECT_EQ(run.Find("ad", "sdk", "ShowInterstitial"), nullptr);
}

}  // namespace
}  // namespace scenario_test
