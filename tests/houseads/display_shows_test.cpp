// The house-ad shows and their teardown: refusals, view reuse, a new view per interstitial, the
// waiting video show, placing, and creatives that are missing or do not decode.

#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/ui/rect_transform.h"
#include "houseads/display_fixture.h"
#include "houseads/views/varnel_ads_icon.h"
#include "houseads/views/varnel_ads_interstitial.h"
#include "houseads/views/varnel_ads_native.h"
#include "houseads/views/varnel_ads_video.h"

namespace hunt::test_houseads {
namespace {

using engine::LogLevel;

// Runs the house-ad shows on real cached creatives and follows them from the ready flag, through
// the view they create or fill, to its teardown. Each test starts with Catalogue(), which leaves
// the types prepared, and then takes away the one thing it is about: a switch, the gate, a file or
// a ready flag. A refused show keeps what was prepared, while a video show with nothing ready
// waits as a listener on the static OnVideoAdReady until a later request fires it. Views are
// counted after a Frame() wherever something may have been destroyed.
TEST_F(HouseAdsTest, IconShowsReuseOneViewUntilTheSceneChanges) {
  Catalogue({{3, "Timber Trail"}});
  ads->ShowIconAd();
  // Held as a Ref because it turns false once the view is destroyed, which is asked after the
  // scene change; a raw pointer would dangle there. OnlyView gives null unless exactly one view is
  // alive.
  engine::Ref<VarnelAdsIcon> first = OnlyView<VarnelAdsIcon>();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->appName, "Timber Trail");
  EXPECT_EQ(first->appURL, "https://store.example/3");
  ASSERT_NE(ads->icon, nullptr);
  EXPECT_EQ(ads->icon->width, 64);  // decoded from the cached file
  EXPECT_EQ(first->Components.Icon->texture, ads->icon);
  EXPECT_EQ(first->Components.Name->text, "Timber Trail");
  // The show asked for the next icon, which is ready again at once from the cache.
  ASSERT_TRUE(ads->isIconAdReady);
  ads->ShowIconAd();
  EXPECT_EQ(Views<VarnelAdsIcon>().size(), 1u);
  EXPECT_EQ(OnlyView<VarnelAdsIcon>(), first.Get());

  engine::SceneManager::LoadScene("GamePlay");
  Frame();
  // The view went with the old scene, so the next show has to create one instead of reusing it.
  EXPECT_FALSE(first);
  EXPECT_TRUE(Views<VarnelAdsIcon>().empty());
  ads->ShowIconAd();
  EXPECT_NE(OnlyView<VarnelAdsIcon>(), nullptr);
}

TEST_F(HouseAdsTest, TwoInterstitialsStayUntilOneClosesThemBoth) {
  Catalogue({{3, "Timber Trail"}});
  ASSERT_TRUE(ads->ShowInterstitialAd());
  // Can succeed straight after the first because that show already prepared the next interstitial
  // from the cache. Unlike the icon, it gets a view of its own.
  ASSERT_TRUE(ads->ShowInterstitialAd());
  auto views = Views<VarnelAdsInterstitial>();
  ASSERT_EQ(views.size(), 2u);
  EXPECT_EQ(views[1]->Components.AdImage->texture, ads->interstitialAdImage);
  EXPECT_EQ(views[1]->Components.Icon->texture, ads->interstitialIcon);
  EXPECT_EQ(views[1]->Components.Name->text, "Timber Trail");
  RunFor(5.05);
  // The fixture switched the timer off so that the gate could not stop the two shows above. It has
  // to be on before the press, or CanShowAd() would stay true whatever closing does.
  BKSettings::Instance().EnableTimer = true;
  views.back()->Components.CloseBtn->Press();
  // Closing restarted the mediation controller's ad timer, which shuts the gate.
  EXPECT_FALSE(Brokett::CanShowAd());
  Frame();
  // One button was pressed, yet both views are gone, and the controller has let go of the textures
  // they displayed.
  EXPECT_TRUE(Views<VarnelAdsInterstitial>().empty());
  EXPECT_EQ(ads->interstitialIcon, nullptr);
  EXPECT_EQ(ads->interstitialAdImage, nullptr);
}

TEST_F(HouseAdsTest, RefusalsLogTheirLineAndChangeNothing) {
  Catalogue({{3, "Timber Trail"}});
  auto& settings = BKSettings::Instance();
  // Switched off only after Catalogue() has made the types ready, so the switch is the sole reason
  // for each refusal.
  settings.enableIconAd = settings.enableBannerAd = settings.enableInterstitialAd = false;
  settings.enableIntersitialVideoAd = settings.enableNativeAd = settings.enableNativeVideoAd = false;
  settings.enableVideoAd = false;
  ads->ShowIconAd();
  ads->ShowBannerAd();
  EXPECT_FALSE(ads->ShowInterstitialAd());
  EXPECT_FALSE(ads->ShowInterstitialVideoAd());
  EXPECT_FALSE(ads->ShowNativeAd());
  EXPECT_FALSE(ads->ShowNativeVideoAd());
  ads->ShowVideoAd();
  // The placed video show words its refusal differently from ShowVideoAd, so the two can be
  // counted apart below.
  ads->ShowVideoWithPosition(10, 20);
  for (const char* line :
       {"Icon Ad either not enabled or not ready!", "Banner Ad either not enabled or not ready!",
        "Interstitial Ad either not enabled or not ready!", "Interstitial Video Ad either not enabled or not ready!",
        "Native Ad either not enabled or not ready!", "Native Video Ad either not enabled or not ready!",
        "Video Ad either not enabled or not ready!", "Video Ad not enabled !"}) {
    // CountKitLines compares the whole line, so exactly one means that each call logged its own
    // refusal once.
    EXPECT_EQ(CountKitLines(line), 1) << line;
  }
  Frame();
  EXPECT_EQ(engine::FindObjectsOfType<VarnelAdsIcon>(true).size(), 0u);
  // No texture was loaded either: the refusal comes before any file is read.
  EXPECT_EQ(ads->icon, nullptr);
  EXPECT_TRUE(ads->isIconAdReady);
  // A disabled video is refused outright; only an enabled one that is not ready may wait for the
  // event.
  EXPECT_FALSE(VarnelAds::OnVideoAdReady.HasListeners());
}

TEST_F(HouseAdsTest, AClosedGateRefusesInterstitialsBeforeTheirSwitch) {
  Catalogue({{3, "Timber Trail"}});
  BKSettings::Instance().EnableTimer = true;
  // Restarts the count, so the gate is shut from this moment.
  Brokett::Instance()->ResetAdTimer();
  ASSERT_FALSE(Brokett::CanShowAd());
  EXPECT_FALSE(ads->ShowInterstitialAd());
  EXPECT_FALSE(ads->ShowInterstitialVideoAd());
  // One line from each of the two calls.
  EXPECT_EQ(CountLogged("Cannot show interstitial before 30 seconds !"), 2);
  EXPECT_EQ(CountLogged("Interstitial Ad either not enabled"), 0);
  Frame();
  EXPECT_TRUE(Views<VarnelAdsInterstitial>().empty());
  // The prepared ad is kept, so it can be shown once the gate opens without another request.
  EXPECT_TRUE(ads->isInterstitialAdReady);
}

TEST_F(HouseAdsTest, AMissingOrUndecodablePictureCancelsTheShowAndKeepsTheTypeReady) {
  Catalogue({{3, "Timber Trail"}});
  // Readiness was settled at request time, but the show reads the files again, so one that
  // vanished in between has to be caught here.
  fs::remove(data_folder / "3/image.png");
  EXPECT_FALSE(ads->ShowNativeAd());
  EXPECT_TRUE(ads->isNativeAdReady);
  EXPECT_EQ(ads->nativeIcon, nullptr);  // released before the file check

  // The file now exists and is not empty, but 200 letters are no PNG, so the show gets past the
  // file check and fails in the decoder.
  std::ofstream(data_folder / "3/image.png", std::ios::binary) << std::string(200, 'x');
  EXPECT_FALSE(ads->ShowNativeAd());
  EXPECT_TRUE(Logged(LogLevel::Warning, "cannot be decoded"));
  Frame();
  EXPECT_TRUE(Views<VarnelAdsNative>().empty());
  // Neither failed attempt may count as a display in the analytics.
  EXPECT_EQ(Reports("NATIVE", "Displayed"), 0);

  WritePicture("3/image.png", 320, 180);
  // No request was made in between: the ad prepared by Catalogue() was still waiting and works as
  // soon as its picture does.
  EXPECT_TRUE(ads->ShowNativeAd());
  EXPECT_EQ(Reports("NATIVE", "Displayed"), 1);
}

TEST_F(HouseAdsTest, ANativeShowWithAPlaceCreatesFillsAndPlacesTheView) {
  Catalogue({{3, "Timber Trail"}});
  ASSERT_TRUE(ads->ShowNativeAdWithPosition(400, 300));
  auto* view = OnlyView<VarnelAdsNative>();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->Components.Name->text, "Timber Trail");
  EXPECT_EQ(view->Components.PromoText->text, "Play Timber Trail now!");
  EXPECT_EQ(view->Components.AdImage->texture, ads->nativeAdImage);
  ASSERT_TRUE(view->NativeObject);
  engine::Rect drawn = view->NativeObject->GetScreenRect();
  // The given place is the centre of the drawn ad and not a corner, so half the size is added to
  // the rectangle's origin; half a pixel is allowed for rounding.
  EXPECT_NEAR(drawn.x + drawn.width / 2, 400, 0.5);
  EXPECT_NEAR(drawn.y + drawn.height / 2, 300, 0.5);
  EXPECT_EQ(view->transform().position().x, 400);
}

TEST_F(HouseAdsTest, AVideoShowWithNothingReadyWaitsAndShowsTheNextVideoUnplaced) {
  Catalogue({{3, "Timber Trail"}});
  // Catalogue() has already prepared a video, so the flag is cleared by hand to get the waiting
  // path.
  ads->isVideoAdReady = false;
  ads->ShowVideoWithPosition(300, 200);
  EXPECT_EQ(CountLogged("Video Ad not ready yet!"), 1);
  ads->ShowVideoAd();  // still one waiting show
  // Two calls leave one listener; with two, a single ready video would be shown twice.
  EXPECT_EQ(VarnelAds::OnVideoAdReady.Count(), 1u);
  Frame();
  EXPECT_TRUE(Views<VarnelAdsVideo>().empty());

  ads->RequestVideoAd();  // fresh in the cache: ready at once, and the waiting show runs
  auto* view = OnlyView<VarnelAdsVideo>();
  ASSERT_NE(view, nullptr);
  // The 300, 200 of the first call is not carried over to the show that finally runs.
  EXPECT_FALSE(view->withPosition);
  EXPECT_EQ(view->appName, "Timber Trail");
  // The listener is gone after its one run, so later videos becoming ready do not open by
  // themselves.
  EXPECT_FALSE(VarnelAds::OnVideoAdReady.HasListeners());
}

TEST_F(HouseAdsTest, AWaitingVideoShowIsDroppedByDestroyAdOrLeavingForAnotherScene) {
  Catalogue({{3, "Timber Trail"}});
  ads->isVideoAdReady = false;
  ads->ShowVideoAd();
  ads->DestroyAd(AdTypes::VIDEO);
  EXPECT_FALSE(VarnelAds::OnVideoAdReady.HasListeners());

  ads->ShowVideoAd();
  engine::SceneManager::LoadScene("MainMenu");
  Frame();
  EXPECT_TRUE(VarnelAds::OnVideoAdReady.HasListeners()) << "the main menu keeps it";
  engine::SceneManager::LoadScene("GamePlay");
  Frame();
  // The event is static and outlives scenes, so a listener left on it would open a video in a
  // scene that never asked for one.
  EXPECT_FALSE(VarnelAds::OnVideoAdReady.HasListeners());
  // This request would fire a listener that was still there; no view appearing proves that the
  // wait was really dropped.
  ads->RequestVideoAd();
  Frame();
  EXPECT_TRUE(Views<VarnelAdsVideo>().empty());
}

}  // namespace
}  // namespace hunt::test_houseads
