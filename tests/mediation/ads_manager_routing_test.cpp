// The ads facade's routing with a started mediation controller, the ad-network stand-in and a
// house-ad controller that always has an interstitial: which route each placement takes under the
// project switches and the save record, and the saved alternation of Both placements.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/qnt_settings.h"
#include "mediation/ads_manager.h"
#include "mediation/bk_privacy_consent.h"
#include "mediation/brokett_fixture.h"
#include "services/save/qnt_save_system.h"
#include "services/save/save_data.h"

namespace hunt::test_mediation {
namespace {

using engine::LogLevel;

// Holds a started controller with a fake house-ad provider attached. Tests choose the routing
// through Switches() and Placements(), make requests on AdsManager, then compare the trace, the
// log and the list of house ads shown.
class AdsManagerRoutingTest : public BrokettTest {
 protected:
  void SetUp() override {
    BrokettTest::SetUp();
    SaveData::SetInstance(std::make_unique<SaveData>());
    BKSettings::Instance().EnableTimer = false;  // the gate stays open
    // The hook has to be in place before Started(), which is where the controller gets its
    // house-ad component; the lookup of FakeHouseAds below depends on it.
    Brokett::AttachHouseAds = [](engine::GameObject& object) {
      auto* house = object.AddComponent<FakeHouseAds>();
      house->interstitialReady = true;
      return house;
    };
    Switches(true, true);
    controller = Started();
    ASSERT_TRUE(controller->IsInitialized);
    house = controller->gameObject().GetComponent<FakeHouseAds>();
    // Drops the calls made while starting, so Routes() and the SDK counts cover the test's own
    // requests only.
    trace.Clear();
  }

  // Only the two switches that the tests vary are parameters; the other project settings stay
  // fixed.
  void Switches(bool ads, bool houseAds) {
    QNTSettings::OverrideProjectSettings(false, ads, houseAds, true, CampaignType::LocalCampaign,
                                         CampaignType::LocalCampaign);
  }
  // Replaces the whole list, so a placement without a row here counts as undefined.
  void Placements(std::vector<AdPlacements> rows) {
    QNTSettings::OverridePlacements(std::make_shared<QNTSettings::PlacementList>(std::move(rows)));
  }

  // Where each ShowAds request went: "network", "house", or "house network" for a house request
  // that fell back to the network.
  std::vector<std::string> Routes() const {
    std::vector<std::string> routes;
    for (auto& event : trace.Events("ad")) {
      std::string call = event.value("call", "");
      if (call == "ShowAds") routes.emplace_back();
      std::string route = call == "ShowHouseAdvertisement" ? "house" : call == "ShowAdvertisement" ? "network" : "";
      // Events other than the two routes are skipped, and so is a route that comes before the
      // first ShowAds. A ShowAds that reaches no route keeps its empty string: ShowAds,
      // ShowHouseAdvertisement, ShowAdvertisement, ShowAds gives "house network" and "".
      if (route.empty() || routes.empty()) continue;
      routes.back() += routes.back().empty() ? route : " " + route;
    }
    return routes;
  }

  Brokett* controller = nullptr;
  FakeHouseAds* house = nullptr;
};

TEST_F(AdsManagerRoutingTest, EachPlacementTypeTakesItsRoute) {
  struct Case {
    PlacementTypes type;
    std::vector<std::string> routes;
    std::vector<std::string> houseShown;
  };
  for (const Case& c :
       {Case{PlacementTypes::Network, {"network"}, {}}, Case{PlacementTypes::CrossPromo, {"house"}, {"interstitial"}},
        Case{PlacementTypes::Both, {"house"}, {"interstitial"}}}) {
    SCOPED_TRACE(std::string(EnumName(c.type)));
    trace.Clear();
    house->shown.clear();
    // Both picks its route from this saved counter. Starting each case at 0 makes it take the
    // house route, whatever the earlier cases did.
    SaveData::Instance()->VarnelAdsConditionalCounter = 0;
    Placements({{true, PlacementNames::LevelComplete, c.type}});
    EXPECT_TRUE(AdsManager::ShowAds(PlacementNames::LevelComplete));
    EXPECT_EQ(Routes(), c.routes);
    EXPECT_EQ(house->shown, c.houseShown);
  }
  EXPECT_TRUE(Logged(LogLevel::Info, "Show Advertisement Called ----------> Placement Name : LevelComplete"));
  EXPECT_TRUE(Logged(LogLevel::Info, "Show CrossPromo Interstitial Called ----------> Placement Name : LevelComplete"));
}

TEST_F(AdsManagerRoutingTest, SwitchesAndMissingPlacementsStopBeforeAnyRoute) {
  Placements({{true, PlacementNames::MainMenu, PlacementTypes::Network},
              {false, PlacementNames::PauseScreen, PlacementTypes::Network}});
  // The result tells whether the placement is defined, not whether an ad was shown: a placement
  // that is switched off still returns true, and only a missing one returns false.
  EXPECT_TRUE(AdsManager::ShowAds(PlacementNames::PauseScreen));
  EXPECT_TRUE(Logged(LogLevel::Info, "Ads are turned off for this Placement !"));
  EXPECT_FALSE(AdsManager::ShowAds(PlacementNames::LevelFailed));
  EXPECT_TRUE(Logged(LogLevel::Info, "Placement not defined for LevelFailed in QNTSettings !"));

  Switches(false, true);
  EXPECT_TRUE(AdsManager::ShowAds(PlacementNames::MainMenu));
  EXPECT_TRUE(Logged(LogLevel::Info, "Ads are turned off for this Project !"));
  // An undefined placement is reported even with ads off.
  EXPECT_FALSE(AdsManager::ShowAds(PlacementNames::LevelFailed));
  // One empty entry for each of the four ShowAds calls above: all were recorded, none reached a
  // route.
  EXPECT_EQ(Routes(), (std::vector<std::string>(4, "")));
}

TEST_F(AdsManagerRoutingTest, WithHouseAdsOffCrossPromoShowsNothingAndBothGoesToTheNetwork) {
  Switches(true, false);
  Placements({{true, PlacementNames::LevelFailed, PlacementTypes::CrossPromo},
              {true, PlacementNames::LevelComplete, PlacementTypes::Both}});
  AdsManager::ShowAds(PlacementNames::LevelFailed);
  AdsManager::ShowAds(PlacementNames::LevelComplete);
  EXPECT_TRUE(house->shown.empty());
  // CrossPromo still makes its house request but gets no ad and no fallback to the network. Both
  // skips the house request altogether and leaves its counter at 0, so the alternation does not
  // move while house ads are off.
  EXPECT_EQ(Routes(), (std::vector<std::string>{"house", "network"}));
  EXPECT_EQ(SaveData::Instance()->VarnelAdsConditionalCounter, 0);
  AdsManager::ShowCrosspromoIcon();
  EXPECT_TRUE(house->shown.empty());
}

TEST_F(AdsManagerRoutingTest, AHouseRequestFallsBackFromVideoToInterstitialToTheNetwork) {
  AdsManager::HideBanner();
  RunFor(1.1);  // a banner is loaded
  // Video and plain interstitial are both ready now, and the video wins. Each later request takes
  // one of them away, so the second shows the interstitial and the third finds nothing and goes to
  // the network.
  house->interstitialVideoReady = true;
  AdsManager::ShowHouseAdvertisement(PlacementNames::LevelFailed);
  house->interstitialVideoReady = false;
  AdsManager::ShowHouseAdvertisement(PlacementNames::LevelFailed);
  house->interstitialReady = false;
  AdsManager::ShowHouseAdvertisement(PlacementNames::LevelFailed);
  EXPECT_EQ(house->shown, (std::vector<std::string>{"interstitial video", "interstitial"}));
  EXPECT_EQ(CountLogged("Hide Banner Called ---------->"), 3);
  EXPECT_TRUE(
      Logged(LogLevel::Info, "Show CrossPromo Interstitial Video Called ----------> Placement Name : LevelFailed"));
  EXPECT_EQ(CountSdk("LoadInterstitial"), 1);  // the network interstitial, not loaded yet, is requested
  EXPECT_TRUE(Logged(LogLevel::Info, "Show Advertisement Called ----------> Placement Name : LevelFailed"));
}

TEST_F(AdsManagerRoutingTest, BothAlternatesFromAFreshSaveAndTheCounterIsSaved) {
  Placements({{true, PlacementNames::MainMenu, PlacementTypes::Both}});
  for (int call = 0; call < 7; ++call) AdsManager::ShowAds(PlacementNames::MainMenu);
  // Seven calls are enough to see the pattern come round: house on the first, four network calls,
  // house again on the sixth, network on the seventh.
  EXPECT_EQ(Routes(),
            (std::vector<std::string>{"house", "network", "network", "network", "network", "house", "network"}));
  EXPECT_EQ(SaveData::Instance()->VarnelAdsConditionalCounter, 1);
  // The counter survives a restart.
  SaveData::ResetInstance();
  // The counter stands at 1 and a fresh record starts at 0, so reading 1 after the reload shows
  // that the value was stored.
  QNT_SaveSystem::LoadProgress();
  ASSERT_NE(SaveData::Instance(), nullptr);
  EXPECT_EQ(SaveData::Instance()->VarnelAdsConditionalCounter, 1);
}

TEST_F(AdsManagerRoutingTest, RemovedAdsShowNoInterstitialOrBannerButRewardedVideosStay) {
  Placements({{true, PlacementNames::MainMenu, PlacementTypes::Both}});
  AdsManager::PermenantRemoveAds();
  EXPECT_TRUE(SaveData::Instance()->RemoveAds);
  // Cleared after the purchase call, so the zero counts below speak only of the requests that
  // follow it.
  trace.Clear();
  EXPECT_TRUE(AdsManager::ShowAds(PlacementNames::MainMenu));
  AdsManager::ShowBanner(PlacementNames::MainMenu);
  EXPECT_FALSE(AdsManager::ShowCrosspromoNativeAd());
  EXPECT_EQ(CountSdk("LoadBanner"), 0);
  EXPECT_EQ(CountSdk("ShowInterstitial"), 0);
  EXPECT_TRUE(house->shown.empty());
  // A Both request stopped by removed ads must not use up a turn of the alternation.
  EXPECT_EQ(SaveData::Instance()->VarnelAdsConditionalCounter, 0);

  // Gives the rewarded video time to load; removing ads must not stop that loading either.
  RunFor(1.1);
  ASSERT_TRUE(AdsManager::IsRewardVideoAvailable());
  AdsManager::ShowRewardedVideo();
  EXPECT_EQ(CountSdk("ShowRewardedVideo"), 1);
  // Kept for good.
  SaveData::ResetInstance();
  QNT_SaveSystem::LoadProgress();
  EXPECT_TRUE(SaveData::Instance()->RemoveAds);
}

TEST_F(AdsManagerRoutingTest, BeforeTheControllerIsInitialisedRequestsAskItToStartAndShowNothing) {
  // The controller has in fact started in SetUp(); clearing the flag by hand puts the facade back
  // in the state where it must refuse requests.
  controller->IsInitialized = false;
  Placements({{true, PlacementNames::LevelSelection, PlacementTypes::Network}});
  AdsManager::ShowAds(PlacementNames::LevelSelection);
  AdsManager::ShowBanner(PlacementNames::MainMenu);
  AdsManager::ShowRewardedVideo();
  // One line for each of the three requests, so interstitial, banner and rewarded video all pass
  // the same check before they touch the SDK.
  EXPECT_EQ(CountLogged("Brokett Instance Not Initialized !"), 3);
  EXPECT_TRUE(SdkCalls().empty());
  // The consent component on the controller's object is the visible sign that a refused request
  // set the start going.
  EXPECT_NE(controller->gameObject().GetComponent<BK_PrivacyConsent>(), nullptr);
}

}  // namespace
}  // namespace hunt::test_mediation
