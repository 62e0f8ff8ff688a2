// The mediation controller on the ad-network stand-in: creation and the gate timer on real time,
// the SDK start, banner and interstitial requests, the rewarded video, consent, house ads.

#include <gtest/gtest.h>

#include "engine/core/player_prefs.h"
#include "engine/core/time.h"
#include "engine/ui/pointer.h"
#include "mediation/bk_facebook.h"
#include "mediation/bk_game_analytics.h"
#include "mediation/bk_privacy_consent.h"
#include "mediation/brokett_fixture.h"

namespace hunt::test_mediation {
namespace {

namespace sdk = packages::ad_network;
using engine::LogLevel;

// Two controllers would each drive the one SDK. The whole duplicate object must go, not just its
// component, and the check allows one frame for that.
TEST_F(BrokettTest, ASecondControllerDestroysItselfAndTheFirstStays) {
  auto* first = Create();
  auto* second = engine::GameObject::Create("SceneCopy");
  second->AddComponent<Brokett>();
  Frame();
  EXPECT_EQ(Brokett::Instance(), first);
  EXPECT_EQ(engine::GameObject::Find("SceneCopy"), nullptr);
}

TEST_F(BrokettTest, TheGateOpensAfterTheAdTimerOfRealTimeAndClosesAgainAfterAnInterstitial) {
  // The fixture sets the timer to 20 seconds, and the waits below are chosen to fall just before
  // and just after that length.
  auto* controller = Started();
  ASSERT_TRUE(controller->IsInitialized);
  engine::Time::SetTimeScale(0);  // the gate runs on real time: a paused game does not hold it
  RunFor(2);
  EXPECT_FALSE(controller->ShowInterstitial());
  EXPECT_TRUE(Logged(LogLevel::Info, "Cannot show interstitial before 30 seconds !"));
  EXPECT_FALSE(Brokett::CanShowAd());
  // With the 2 seconds above this makes 19.5, still short of 20. The next 0.6 brings it to 20.1
  // and the gate opens.
  RunFor(17.5);
  EXPECT_FALSE(Brokett::CanShowAd());
  RunFor(0.6);
  ASSERT_TRUE(Brokett::CanShowAd());

  // Open gate, nothing loaded: a request, no show.
  EXPECT_FALSE(controller->ShowInterstitial());
  // The count runs from the start of the test, so the refused call and this one together led to a
  // single load.
  EXPECT_EQ(CountSdk("LoadInterstitial"), 1);
  RunFor(1.1);
  EXPECT_TRUE(Logged(LogLevel::Info, "Interstitial Loaded."));
  EXPECT_TRUE(controller->ShowInterstitial());
  EXPECT_TRUE(Logged(LogLevel::Info, "Showing Interstitial."));
  // The close button is clicked only after the ad has run for its few seconds. The ASSERT stops
  // the test if the click does not land, since the checks after it depend on the ad being closed.
  RunFor(5.1);
  ASSERT_EQ(engine::Click(engine::GameObject::Find(sdk::kCloseButtonName)), engine::ClickResult::Ok);
  // Closed: the gate shuts for adTimer seconds and the next interstitial is on its way.
  EXPECT_FALSE(Brokett::CanShowAd());
  EXPECT_EQ(CountSdk("LoadInterstitial"), 2);
  // The wait is counted anew from the close: 19.9 seconds is too early and 20.1 is enough.
  RunFor(19.9);
  EXPECT_FALSE(Brokett::CanShowAd());
  RunFor(0.2);
  EXPECT_TRUE(Brokett::CanShowAd());
}

TEST_F(BrokettTest, WithTheTimerOffTheGateIsOpenFromTheStartAndAfterInterstitials) {
  // Set before the controller is made, so that its very first gate state already follows the
  // setting.
  BKSettings::Instance().EnableTimer = false;
  auto* controller = Started();
  EXPECT_TRUE(Brokett::CanShowAd());
  // Nothing has loaded an interstitial yet, so it is requested by hand and given 1.1 seconds to
  // arrive. No wait for the gate is needed.
  controller->RequestInterstitial();
  RunFor(1.1);
  ASSERT_TRUE(controller->ShowInterstitial());
  RunFor(5.1);
  ASSERT_EQ(engine::Click(engine::GameObject::Find(sdk::kCloseButtonName)), engine::ClickResult::Ok);
  EXPECT_TRUE(Brokett::CanShowAd());
}

TEST_F(BrokettTest, StartingTheSdkPassesConsentMetadataAndTheKeyThenSubscribesOnce) {
  // Validation is what puts "ValidateIntegration" into the expected calls further down.
  BKSettings::Instance().Validation = true;
  engine::PlayerPrefs::SetInt("ConsentGiven", 1);
  int initialized = 0;
  // Subscribed before the start, because the event is raised while Started() runs and a later
  // listener would miss it.
  Brokett::OnMediationInitialized.Add([&] { ++initialized; });
  auto* controller = Started();
  EXPECT_TRUE(controller->IsInitialized);
  EXPECT_TRUE(controller->ConsentGiven);
  EXPECT_EQ(initialized, 1);
  // The order is part of the contract: consent and metadata have to reach the SDK before Init. The
  // four SetMetaData calls are do_not_sell and the three age-related keys checked below.
  EXPECT_EQ(SdkCalls(), (std::vector<std::string>{"SetConsent", "SetMetaData", "SetMetaData", "SetMetaData",
                                                  "SetMetaData", "ValidateIntegration", "Init"}));
  EXPECT_TRUE(sdk::State().consent);
  // This flag is the opposite of consent. Consent given yields "false"; the test for a stored 2
  // below sees "true".
  EXPECT_EQ(sdk::MetaData("do_not_sell"), "false");
  for (auto* key : {"is_child_directed", "AdColony_COPPA", "AppLovin_AgeRestrictedUser"}) {
    EXPECT_EQ(sdk::MetaData(key), "false") << key;
  }
  // The fetch failed (nothing listens): its error is logged and the authored key started the SDK.
  EXPECT_TRUE(Logged(LogLevel::Info, "Fetching mediation data from server !"));
  EXPECT_TRUE(sdk::State().initialized);
  // Each trace event is searched as text, so the key would be found in whichever field it turned
  // up.
  for (auto& event : trace.Events()) EXPECT_EQ(event.dump().find("authored-google-key"), std::string::npos);

  // A second start (the dialogue closed again) does not double the SDK's answers.
  controller->StartMediation();
  // Gives the second start time to finish before the banner is requested. If the handlers had been
  // added again, "Banner Loaded." would be logged twice for one banner.
  RunFor(1);
  controller->RequestBanner();
  RunFor(1.1);
  EXPECT_EQ(CountLogged("Banner Loaded."), 1);
}

TEST_F(BrokettTest, ConsentFollowsTheStoredPreferenceAndOnlyOneMeansGiven) {
  auto* controller = Create();
  // The stored number is not read as a plain boolean: 2 is non-zero and still means no consent.
  for (auto [stored, given] : {std::pair{1, true}, std::pair{0, false}, std::pair{2, false}}) {
    engine::PlayerPrefs::SetInt("ConsentGiven", stored);
    controller->SetGDPRConsent();
    EXPECT_EQ(controller->ConsentGiven, given) << stored;
  }
  // The loop checked only the controller's own flag. Here a stored 2 goes through a full start, to
  // show that the refusal also reaches the SDK.
  engine::PlayerPrefs::SetInt("ConsentGiven", 2);
  Started(controller);
  EXPECT_FALSE(sdk::State().consent);
  EXPECT_EQ(sdk::MetaData("do_not_sell"), "true");
}

TEST_F(BrokettTest, AnAppleBuildStartsWithTheAppleKey) {
  BKSettings::Instance().Platform = Platforms::Apple;
  // With the Google key gone, the SDK can initialise only if the Apple key was picked.
  BKSettings::Instance().MEDKEY_Google.clear();
  EXPECT_TRUE(Started()->IsInitialized);
}

TEST_F(BrokettTest, AnEmptyKeyAbortsTheSdkStartButHouseAdsStillStart) {
  BKSettings::Instance().MEDKEY_Google.clear();
  // The hook has to be set before the start, which is when house ads are attached. It is static,
  // so the fixture's TearDown clears it again.
  Brokett::AttachHouseAds = [](engine::GameObject& object) { return object.AddComponent<FakeHouseAds>(); };
  // Started() waits for the cross-promotion message, which comes even when the SDK start is given
  // up, so this does not run until the frame limit.
  auto* controller = Started();
  EXPECT_FALSE(controller->IsInitialized);
  EXPECT_TRUE(Logged(LogLevel::Info, "Mediation key is empty. Aborting initialization !"));
  EXPECT_EQ(CountSdk("Init"), 0);
  EXPECT_TRUE(controller->IsCrossPromoInitialized());
  EXPECT_TRUE(controller->gameObject().GetComponent<FakeHouseAds>()->initialized);
}

TEST_F(BrokettTest, ShowBannerWithoutALoadedBannerIssuesTwoLoadsAndTheLoadedBannerStaysHidden) {
  int loadedEvents = 0;
  Brokett::OnBannerAdLoaded.Add([&] { ++loadedEvents; });
  auto* controller = Started();
  // Drops the calls made during the start, so the lists below hold only what the banner methods
  // caused.
  trace.Clear();
  controller->ShowBanner();
  // One ShowBanner call with nothing loaded issues both loads, yet a single loaded event follows.
  EXPECT_EQ(SdkCalls(), (std::vector<std::string>{"LoadBanner", "LoadBanner"}));
  EXPECT_FALSE(Logged(LogLevel::Info, "Showing Banner."));
  RunFor(1.1);
  EXPECT_EQ(loadedEvents, 1);
  EXPECT_TRUE(sdk::State().bannerLoaded);
  // A finished load does not show the banner by itself. The caller has to ask again, and that
  // second call goes straight to DisplayBanner without another load.
  EXPECT_FALSE(sdk::State().bannerVisible);

  trace.Clear();
  controller->ShowBanner();
  EXPECT_EQ(SdkCalls(), std::vector<std::string>{"DisplayBanner"});
  EXPECT_TRUE(sdk::State().bannerVisible);

  // Hiding destroys the banner and starts loading the next one.
  trace.Clear();
  controller->HideBanner();
  EXPECT_EQ(SdkCalls(), (std::vector<std::string>{"DestroyBanner", "LoadBanner"}));
  EXPECT_TRUE(Logged(LogLevel::Info, "Destroying Banner."));
}

TEST_F(BrokettTest, ABannerThatFailsToLoadIsLoggedWithTheSdksError) {
  // Set before the controller starts, so the load requested below meets it and the SDK's text ends
  // up in the log line.
  sdk::Options().failure = sdk::Failure::NoFill;
  auto* controller = Started();
  controller->RequestBanner();
  RunFor(1.1);
  EXPECT_TRUE(Logged(LogLevel::Info, "Banner Failed to load: No fill"));
  EXPECT_FALSE(controller->IsBannerAvailable());
}

TEST_F(BrokettTest, TheRewardedVideoIsShownWhenAvailableAndItsRewardRaisesTheEvent) {
  auto* controller = Create();
  controller->ShowRewardedVideo();  // before the SDK: nothing
  EXPECT_EQ(CountSdk("ShowRewardedVideo"), 0);
  Started(controller);
  // No request is made for the rewarded video. It becomes available by itself soon after the SDK
  // starts.
  RunFor(1.1);
  ASSERT_TRUE(controller->IsRewardedVideoAvailable());
  EXPECT_TRUE(Logged(LogLevel::Info, "RewardedVideo Loaded."));
  int completed = 0;
  Brokett::OnRewardedVideoCompleted.Add([&] { ++completed; });
  controller->ShowRewardedVideo();
  EXPECT_TRUE(Logged(LogLevel::Info, "Showing RewardedVideo."));
  RunFor(5.1);
  // Watching to the end is not enough: the completed event comes only with the click on the close
  // button, so game code must not expect the reward earlier.
  EXPECT_EQ(completed, 0);
  ASSERT_EQ(engine::Click(engine::GameObject::Find(sdk::kCloseButtonName)), engine::ClickResult::Ok);
  EXPECT_EQ(completed, 1);
  EXPECT_TRUE(Logged(LogLevel::Info, "RewardedVideo completed."));
}

TEST_F(BrokettTest, InitializeAddsTheConsentComponentOnceAndMediationAttachesTheBridgesOnce) {
  auto* controller = Create();
  // Called twice because a repeat must not add a second consent component to the same object.
  controller->Initialize();
  controller->Initialize();
  EXPECT_EQ(controller->gameObject().GetComponents<BK_PrivacyConsent>().size(), 1u);
  controller->StartMediation();
  // The second start follows at once, with no frame between them, so the guard against attaching
  // the bridges twice has to hold straight after the first call.
  controller->StartMediation();
  EXPECT_EQ(controller->gameObject().GetComponents<BK_GameAnalytics>().size(), 1u);
  EXPECT_EQ(controller->gameObject().GetComponents<BK_Facebook>().size(), 1u);
  EXPECT_TRUE(Logged(LogLevel::Info, "Initializing Analytics !"));
}

TEST_F(BrokettTest, HouseAdsAreAskedOnlyWhenReadyAndTheirInterstitialsRespectTheGate) {
  Brokett::AttachHouseAds = [](engine::GameObject& object) { return object.AddComponent<FakeHouseAds>(); };
  BKSettings::Instance().EnableTimer = false;
  auto* controller = Create();
  // Before cross-promotion starts every house request answers false.
  EXPECT_FALSE(controller->ShowCrosspromoInterstitial());
  EXPECT_FALSE(controller->ShowCrosspromoNativeAd());
  EXPECT_FALSE(controller->IsCrossPromoInitialized());
  Started(controller);
  auto* house = controller->gameObject().GetComponent<FakeHouseAds>();
  ASSERT_NE(house, nullptr);
  // The controller is attached now, but its ready flags are all false, so the request is still
  // refused.
  EXPECT_FALSE(controller->ShowCrosspromoInterstitial());
  // Only two of the four flags are raised. The interstitial video request below is refused because
  // its own flag is still false; readiness is asked for each kind of ad.
  house->interstitialReady = house->nativeVideoReady = true;
  EXPECT_TRUE(controller->ShowCrosspromoInterstitial());
  EXPECT_FALSE(controller->ShowCrosspromoInterstitialVideo());
  // A native video with a position goes through the house library's ShowNativeAdWithPosition,
  // which the fake records as "native at".
  EXPECT_TRUE(controller->ShowCrosspromoNativeVideoAdWithPosition(1, 2));
  controller->ShowCrosspromoIcon();
  controller->HideCrosspromoVideo();
  controller->HideCrosspromoNativeVideoAd();
  // Refused requests leave no entry, so the list also proves that they never reached the house
  // library.
  EXPECT_EQ(house->shown,
            (std::vector<std::string>{"interstitial", "native at", "icon", "destroy VIDEO", "destroy NATIVEVIDEO"}));

  // With the timer off a reset does not shut the gate. Once EnableTimer is on, the second reset
  // does, and the interstitial is refused although its ready flag is still true.
  controller->ResetAdTimer();
  BKSettings::Instance().EnableTimer = true;
  controller->ResetAdTimer();
  EXPECT_FALSE(controller->ShowCrosspromoInterstitial());
  EXPECT_TRUE(Logged(LogLevel::Info, "Cannot show crosspromo interstitial before 30 seconds !"));
}

TEST_F(BrokettTest, ThePauseStateReachesTheSdkOnlyOnceItIsInitialised) {
  auto* controller = Create();
  // A pause that arrives before Init is not passed on. The same call is made again once the SDK
  // has started, and then it takes effect.
  controller->OnApplicationPause(true);
  EXPECT_EQ(CountSdk("OnApplicationPause"), 0);
  Started(controller);
  controller->OnApplicationPause(true);
  EXPECT_TRUE(packages::ad_network::State().paused);
  controller->OnApplicationPause(false);
  EXPECT_FALSE(packages::ad_network::State().paused);
}

}  // namespace
}  // namespace hunt::test_mediation
