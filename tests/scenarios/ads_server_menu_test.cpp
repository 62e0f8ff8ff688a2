// The ads a player meets in the menus of the real game against huntgame-server: the main menu's
// Both placement alternating on a fresh save, and the network interstitial once the gate opens,
// covering the menu until its close button is tapped.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "scenarios/harness.h"
#include "scenarios/menu_scenario.h"
#include "server/server_process.h"

namespace scenario_test {
namespace {

using huntserver::testing::ServerProcess;

// Each ShowAds request's route: "house" (which falls back to the network while there is no house
// ad) or "network".
std::vector<std::string> Routes(const RunResult& run) {
  std::vector<std::string> routes;
  for (auto& event : run.Events("ad")) {
    std::string call = event.value("call", "");
    if (call == "ShowAds") routes.emplace_back();
    if (routes.empty() || !routes.back().empty()) continue;
    if (call == "ShowHouseAdvertisement") routes.back() = "house";
    if (call == "ShowAdvertisement") routes.back() = "network";
  }
  return routes;
}

// The counter as the save file in `data` holds it.
int SavedCounter(const TempFolder& data) {
  for (auto& entry : std::filesystem::recursive_directory_iterator(data.path())) {
    if (!entry.is_regular_file()) continue;
    std::string text = ReadFile(entry.path().string());
    auto at = text.find("\"VarnelAdsConditionalCounter\"");
    if (at == std::string::npos) continue;
    auto json = Json::parse(text, nullptr, false);
    if (json.is_object() && json.contains("VarnelAdsConditionalCounter")) return json["VarnelAdsConditionalCounter"];
  }
  return -1;
}

TEST(AdsServerMenu, TheMainMenuAlternatesFromAFreshSaveAndTheOpenGateShowsTheInterstitialUntilClosed) {
  ServerProcess server({"--port", "0"});
  TempFolder data;
  // The menu opens at the start, then again after each trip to the level selection.
  // The first start's reminder question is modal: answered before the menu is used.
  Json steps = Json::array({Step(1, "alert", "Not Now")});
  double t = AddMenuTrips(steps, kMenuShown, 4);
  // t = 20: the gate has opened. The next opening (the sixth, at about 22 s: house, then the
  // network) shows the network interstitial over the menu; its close button comes 5 s later.
  steps.push_back(Step(t, "click", "PlayLevelsMode"));
  steps.push_back(Step(t + 1.5, "click", "BackButton"));
  steps.push_back(Step(t + 6.5, "click", "PlayLevelsMode"));  // the menu is in view, under the ad
  steps.push_back(Step(t + 7.5, "click", "AdClose"));
  steps.push_back(Step(t + 8, "click", "PlayLevelsMode"));
  steps.push_back(Step(t + 9.5, "click", "BackButton"));
  // House interstitials are switched off: this run is about the network one they fall back to.
  Json resources = {
      {"Varnel/Brokett/BKSettings", {{"enableInterstitialAd", false}, {"enableIntersitialVideoAd", false}}}};
  auto run =
      RunGame(data, {{"seconds", t + 11}, {"prefs", {{"ConsentGiven", 1}}}, {"resources", resources}, {"steps", steps}},
              {"--server", server.baseUrl()});
  ASSERT_EQ(run.exit_status, 0) << run.stderr_text;

  std::vector<std::string> mainMenu;
  auto routes = Routes(run);
  size_t index = 0;
  for (auto& event : run.Events("ad")) {
    if (event.value("call", "") != "ShowAds") continue;
    if (event["placement"] == "MainMenu") mainMenu.push_back(routes.at(index));
    ++index;
  }
  EXPECT_EQ(mainMenu,
            (std::vector<std::string>{"house", "network", "network", "network", "network", "house", "network"}));
  EXPECT_EQ(SavedCounter(data), 1);

  EXPECT_TRUE(test_support::CallsInOrder(run.Clicks(), {"PlayLevelsMode blocked", "AdClose ok", "PlayLevelsMode ok"}));
  EXPECT_NE(run.Find("ad", "sdk", "ShowInterstitial"), nullptr);
  // Closing it shut the gate again and asked for the next interstitial.
  EXPECT_TRUE(run.HasLog("info", "Coinwright: Showing Interstitial."));
}

}  // namespace
}  // namespace scenario_test
