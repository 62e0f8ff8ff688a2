// The house-ad views' timers and taps: the interstitial's close countdown on real time, the icon
// rotation on game time, and a tap after many refills.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/time.h"
#include "engine/ui/pointer.h"
#include "houseads/display_fixture.h"
#include "houseads/views/varnel_ads_banner.h"
#include "houseads/views/varnel_ads_icon.h"
#include "houseads/views/varnel_ads_interstitial.h"
#include "houseads/views/varnel_ads_native.h"

namespace hunt::test_houseads {
namespace {

// The parameter is the time scale. At 0 game time stands still, so the countdown passes only if it
// runs on real time.
class InterstitialCountdown : public HouseAdsTest, public ::testing::WithParamInterface<float> {};

TEST_P(InterstitialCountdown, UnlocksTheCloseButtonAfterFiveSecondsOfRealTime) {
  Catalogue({{3, "Timber Trail"}});
  engine::Time::SetTimeScale(GetParam());
  ASSERT_TRUE(ads->ShowInterstitialAd());
  auto* view = OnlyView<VarnelAdsInterstitial>();
  ASSERT_NE(view, nullptr);
  auto& close = *view->Components.CloseBtn;
  EXPECT_FALSE(close.interactable);
  // A tap on the locked button is refused, so the ad can't be closed early.
  EXPECT_EQ(engine::Click(&close.gameObject()), engine::ClickResult::NotInteractable);
  // The half second puts each later sample midway between two ticks (1.5 s, 2.5 s and so on), so a
  // frame more or less does not change the result.
  RunFor(0.5);  // between the ticks
  for (int second = 1; second <= 5; ++second) {
    RunFor(1);
    // Each tick adds a fifth: after three ticks the fill is 0.6, and at the fifth it is full and
    // the button unlocks.
    EXPECT_NEAR(view->Components.CloseFill->fillAmount(), 0.2f * static_cast<float>(second), 1e-5) << second;
    EXPECT_EQ(close.interactable, second == 5) << second;
  }
  EXPECT_FALSE(view->adStarted);
  EXPECT_EQ(engine::Click(&close.gameObject()), engine::ClickResult::Ok);
  // The view is looked for only after a further frame, which gives its removal time to take
  // effect.
  Frame();
  EXPECT_TRUE(Views<VarnelAdsInterstitial>().empty());
}

INSTANTIATE_TEST_SUITE_P(AtTimeScales, InterstitialCountdown, ::testing::Values(1.0f, 0.0f));

// Two apps are needed here, since with a single one the name could not show that a rotation took
// place.
TEST_F(HouseAdsTest, TheIconRotatesOnGameTimeAndStandsStillWhileTheGameIsPaused) {
  Catalogue({{3, "Timber Trail"}, {5, "Marsh Hunter"}});
  ads->ShowIconAd();
  auto* view = OnlyView<VarnelAdsIcon>();
  ASSERT_NE(view, nullptr);
  const std::string first = view->appName;
  engine::Time::SetTimeScale(0);
  // Thirty seconds is more than two rotation intervals, so a timer on real time would have changed
  // the icon by now.
  RunFor(30);
  EXPECT_EQ(view->appName, first);
  EXPECT_EQ(Reports("ICON", "Displayed"), 1);

  engine::Time::SetTimeScale(1);
  // 11.9 s and then 0.2 s bracket the 12 s interval. The change falling between them also shows
  // that the paused time was not counted.
  RunFor(11.9);
  EXPECT_EQ(view->appName, first);
  RunFor(0.2);
  EXPECT_NE(view->appName, first);
  // The rotation refills the existing view instead of making a second one.
  EXPECT_EQ(OnlyView<VarnelAdsIcon>(), view);
  EXPECT_EQ(Reports("ICON", "Displayed"), 2);
  // Each fill restarted the one timer: the next change is a whole IconTime later.
  RunFor(11.9);
  EXPECT_EQ(Reports("ICON", "Displayed"), 2);
  RunFor(0.2);
  // With two apps in the catalogue the second rotation comes back to the first.
  EXPECT_EQ(view->appName, first);
  EXPECT_EQ(Reports("ICON", "Displayed"), 3);
}

// Showing an ad again reuses its view, so a tap handler added at each fill without removing the
// last would fire five times here.
TEST_F(HouseAdsTest, ATapAfterFiveRefillsOpensTheStoreOnceAndReportsOneClick) {
  Catalogue({{3, "Timber Trail"}});
  for (int fill = 0; fill < 5; ++fill) {
    ads->ShowIconAd();
    ads->ShowBannerAd();
    ASSERT_TRUE(ads->ShowNativeAd());
  }
  Frame();
  EXPECT_EQ(Reports("ICON", "Displayed"), 5);
  // Get() turns the three references into plain pointers, so that one loop can tap them all.
  for (auto* button : {OnlyView<VarnelAdsIcon>()->Components.DownloadBtn.Get(),
                       OnlyView<VarnelAdsBanner>()->Components.DownloadBtn.Get(),
                       OnlyView<VarnelAdsNative>()->Components.DownloadBtn.Get()}) {
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(engine::Click(&button->gameObject()), engine::ClickResult::Ok) << button->gameObject().Path();
  }
  // All three ads are for app 3, so one tap on each gives three openings of the same address.
  EXPECT_EQ(StoreOpenings("https://store.example/3"), 3);
  for (const char* type : {"ICON", "BANNER", "NATIVE"}) {
    EXPECT_EQ(Reports(type, "Clicked"), 1) << type;
    EXPECT_EQ(Reports(type, "Displayed"), 5) << type;
  }
}

TEST_F(HouseAdsTest, EveryFillDrawsARatingInTheMadeUpRange) {
  Catalogue({{3, "Timber Trail"}});
  // The rating is drawn anew at each fill, so twenty fills sample the range through the widgets
  // themselves.
  for (int fill = 0; fill < 20; ++fill) {
    ads->ShowIconAd();
    auto& widgets = OnlyView<VarnelAdsIcon>()->Components;
    float stars = widgets.RateStarsFill->fillAmount();
    EXPECT_GE(stars, 0.85f);
    EXPECT_LE(stars, 0.95f);
    // "(" + 1.0 to 99.9 with one decimal + "K)".
    const std::string& count = widgets.RateStarsValue->text;
    // Asserted because the substr calls below need the length. The shortest valid text, "(1.0K)",
    // has 6 characters.
    ASSERT_GE(count.size(), 6u) << count;
    EXPECT_EQ(count.front(), '(') << count;
    EXPECT_EQ(count.substr(count.size() - 2), "K)") << count;
    // Cuts off the three framing characters: "(45.6K)" is read as 45.6.
    double value = std::stod(count.substr(1, count.size() - 3));
    EXPECT_GE(value, 1.0) << count;
    EXPECT_LE(value, 99.9) << count;
  }
}

}  // namespace
}  // namespace hunt::test_houseads
