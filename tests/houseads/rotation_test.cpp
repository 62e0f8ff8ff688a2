// Requests over a warm cache: which project and creative each type prepares, and when it is ready.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "flow/trace_capture.h"
#include "houseads/catalogue_fixture.h"

namespace hunt::test_houseads {
namespace {

// Calls the request methods after writing the linked files into the cache and watches what each
// one picks. A request steps its type's position through that type's rotation list to choose a
// project, steps the counter in that project's entry to choose a link, and raises the type's ready
// flag if the files are there. Positions and counters start at -1, so the first step gives 0. Past
// the end of the list the order is reshuffled and seedValue goes up by one.
class RotationTest : public CatalogueFixture {
 protected:
  // Puts the files in place before any request is made, because a request decides at once whether
  // its type is ready.
  void Build(const std::vector<int32_t>& projects, const std::vector<CrossPromoURL>& links, bool cached = true) {
    ads->BuildCatalogue(projects, {}, links);
    if (cached) WriteCached(links);
  }
  // A member, so it is already capturing when a test makes its first request.
  test_support::TraceCapture trace;
};

TEST_F(RotationTest, AWarmCacheMakesATypeReadyInTheRequestWithoutTraffic) {
  // One icon, one image and one clip are enough for several types, since they share creatives.
  Build({12}, {Link(12, AdTypes::ICON, "12/icon.png"), Link(12, AdTypes::INTERSTITIAL, "12/a.jpg"),
               Link(12, AdTypes::INTERSTITIALVIDEO, "12/iv.mp4")});
  ads->RequestInterstitialAd();
  EXPECT_TRUE(ads->isInterstitialAdReady);
  ads->RequestInterstitialVideoAd();
  EXPECT_TRUE(ads->isInterstitialVideoAdReady);
  // There is no banner record above: banners rotate over the icon list and use the icon link.
  ads->RequestBanneAd();
  EXPECT_TRUE(ads->isBannerAdReady);
  EXPECT_EQ(ads->interstitialFilesCounter, 0);
  EXPECT_EQ(ads->interstitialVideoFilesCounter, 0);
  EXPECT_TRUE(trace.Events("http").empty());
  EXPECT_FALSE(ads->isIconAdReady) << "each type is prepared by its own request";
}

TEST_F(RotationTest, AProjectsImagesRotateAcrossInterstitialAndNativeRequests) {
  Build({12}, {Link(12, AdTypes::ICON, "12/icon.png"), Link(12, AdTypes::INTERSTITIAL, "12/a.jpg"),
               Link(12, AdTypes::INTERSTITIAL, "12/b.jpg"), Link(12, AdTypes::INTERSTITIAL, "12/c.jpg")});
  std::vector<int32_t> counters, seeds;
  auto note = [&] {
    // The counter belongs to the project's entry and is shared by the interstitial and native
    // types, so each moves it on for the other.
    counters.push_back(ads->adData[0].interstitialFileCounter);
    seeds.push_back(ads->seedValue);
  };
  ads->RequestInterstitialAd();
  note();
  ads->RequestNativeAd();
  note();
  ads->RequestInterstitialAd();
  note();
  ads->RequestInterstitialAd();
  note();
  // The 1 comes from the native request. The fourth request steps from 2 past the three images and
  // wraps to 0.
  EXPECT_EQ(counters, (std::vector<int32_t>{0, 1, 2, 0}));
  // A list of one: the first request takes position 0, every later one reshuffles and starts again.
  EXPECT_EQ(seeds, (std::vector<int32_t>{-1, -1, 0, 1}));
  EXPECT_EQ(ads->currentInterstitial, 0);
  EXPECT_EQ(ads->currentNative, 0);
  EXPECT_TRUE(ads->isInterstitialAdReady);
  EXPECT_TRUE(ads->isNativeAdReady);
}

TEST_F(RotationTest, PositionsWalkTheListThenItIsReshuffled) {
  std::vector<CrossPromoURL> links;
  for (int32_t project : {20, 21, 22})
    links.push_back(Link(project, AdTypes::VIDEO, std::to_string(project) + "/v.mp4"));
  Build({20, 21, 22}, links);
  int ready = 0;
  // Captures a local by reference, so the listener must not fire once this test body has ended.
  VarnelAds::OnVideoAdReady.Add([&] { ++ready; });
  std::vector<int32_t> positions;
  for (int request = 0; request < 4; ++request) {
    ads->RequestVideoAd();
    positions.push_back(ads->currentVideo);
  }
  // These are places in the video list and not projects: after the reshuffle, place 0 can hold any
  // of the three.
  EXPECT_EQ(positions, (std::vector<int32_t>{0, 1, 2, 0}));
  // One reshuffle in four requests takes the seed from -1 to 0.
  EXPECT_EQ(ads->seedValue, 0);
  // The event fires for every request, even though the type was already ready from the one before.
  EXPECT_EQ(ready, 4);
  // The first three requests visit three different projects, so no counter is still -1, whichever
  // project the fourth one draws.
  for (const auto& entry : ads->adData) EXPECT_GE(entry.videoFileCounter, 0);
}

TEST_F(RotationTest, AProjectMissingANeededLinkIsNotPrepared) {
  struct Case {
    const char* name;
    std::vector<CrossPromoURL> links;
    std::function<void(VarnelAds&)> request;
    std::function<bool(const VarnelAds&)> ready;
    const char* warning;
  };
  // In the third case the counter steps from -1 to 0 and meets the empty link. The request gives
  // up there and does not move on to "12/b.jpg", although that link is what got the project
  // listed.
  const Case cases[] = {
      {"interstitial video without an interstitial image",
       {Link(12, AdTypes::ICON, "12/icon.png"), Link(12, AdTypes::INTERSTITIALVIDEO, "12/iv.mp4")},
       [](VarnelAds& ads) { ads.RequestInterstitialVideoAd(); },
       [](const VarnelAds& ads) { return ads.isInterstitialVideoAdReady; },
       "Interstitial Video Ad of project 12 has no interstitial image link"},
      {"native video without an icon",
       {Link(12, AdTypes::INTERSTITIALVIDEO, "12/iv.mp4")},
       [](VarnelAds& ads) { ads.RequestNativeVideoAd(); },
       [](const VarnelAds& ads) { return ads.isNativeVideoAdReady; },
       "Native Video Ad of project 12 has no icon link"},
      {"interstitial whose counter lands on an empty link",
       {Link(12, AdTypes::ICON, "12/icon.png"), Link(12, AdTypes::INTERSTITIAL, ""),
        Link(12, AdTypes::INTERSTITIAL, "12/b.jpg")},
       [](VarnelAds& ads) { ads.RequestInterstitialAd(); },
       [](const VarnelAds& ads) { return ads.isInterstitialAdReady; },
       "Interstitial Ad of project 12 has no interstitial image link"},
      {"a link outside the project's folder",
       {Link(12, AdTypes::ICON, "13/icon.png")},
       [](VarnelAds& ads) { ads.RequestIconAd(); },
       [](const VarnelAds& ads) { return ads.isIconAdReady; },
       "is not in the folder of project 12"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one controller and one log, so an earlier warning must not count for the
    // next case.
    logs.clear();
    // The rebuild sets the counters back to -1, which the case with the empty first link depends
    // on.
    Build({12}, c.links);
    c.request(*ads);
    EXPECT_FALSE(c.ready(*ads));
    if (c.warning) {
      EXPECT_TRUE(Logged(engine::LogLevel::Info, c.warning));
    }
  }
  // A missing or misplaced link ends the request before any download is tried.
  EXPECT_TRUE(trace.Events("http").empty());
}

// Build() is left out on purpose. The request turns to fetching the catalogue, which stops at the
// missing project id with a single log line.
TEST_F(RotationTest, ARequestBeforeTheCatalogueStartsItInstead) {
  ads->RequestIconAd();
  Frame();
  EXPECT_FALSE(ads->isInitialized);
  EXPECT_EQ(CountLogged("Project Id Not Created. Sync Project First"), 1);
  // The position has not moved, so the first request after a successful build still begins at
  // place 0.
  EXPECT_EQ(ads->currentIcon, -1);
}

}  // namespace
}  // namespace hunt::test_houseads
