// The seven house-ad templates of both orientations: each carries its view on the root, with every
// widget the view fills wired, and the video templates draw their player's frames.

#include <gtest/gtest.h>

#include <string>

#include "content/content.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"
#include "engine/video/video_player.h"
#include "houseads/views/varnel_ads_banner.h"
#include "houseads/views/varnel_ads_icon.h"
#include "houseads/views/varnel_ads_interstitial.h"
#include "houseads/views/varnel_ads_interstitial_video.h"
#include "houseads/views/varnel_ads_native.h"
#include "houseads/views/varnel_ads_native_video.h"
#include "houseads/views/varnel_ads_video.h"
#include "support/game_fixture.h"

namespace hunt::test_houseads {
namespace {

// The parameter is the name of an orientation's prefab folder, which Build puts into the path.
// Content is registered in SetUp, ahead of any Build.
class HouseAdTemplates : public test_support::GameFixture, public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    content::RegisterContent();
  }

  template <class View>
  View* Build(const std::string& name) {
    // With "Landscape" and "IconAd" the path is Varnel/Brokett/VarnelAds/Prefabs/Landscape/IconAd.
    // Null comes back both when nothing is instantiated and when the root lacks the view, so
    // callers must assert before using the result.
    auto* root =
        engine::Resources::Instantiate(std::string("Varnel/Brokett/VarnelAds/Prefabs/") + GetParam() + "/" + name);
    return root ? root->GetComponent<View>() : nullptr;
  }
};

// The widgets every view with a VarnelAdData record fills.
void ExpectCardWidgets(const VarnelAdData& data) {
  EXPECT_TRUE(data.Name);
  EXPECT_TRUE(data.PromoText);
  EXPECT_TRUE(data.Icon);
  EXPECT_TRUE(data.AdImage);
  EXPECT_TRUE(data.RateStarsFill);
  EXPECT_TRUE(data.RateStarsValue);
  EXPECT_TRUE(data.DownloadBtn);
  // EXPECT_TRUE lets the test go on after a failure, so the image is tested again before it is
  // dereferenced.
  if (data.RateStarsFill) {
    EXPECT_EQ(data.RateStarsFill->type, engine::Image::Type::Filled);
  }
}

// A missing view ends the test for that orientation, because the lines after it dereference the
// pointer. A missing widget is only recorded, so one run can report several unwired widgets.
TEST_P(HouseAdTemplates, EachCarriesItsViewWithItsWidgetsWired) {
  auto* icon = Build<VarnelAdsIcon>("IconAd");
  ASSERT_NE(icon, nullptr);
  // Checked by hand rather than through ExpectCardWidgets, which would also ask for a promo text
  // and an ad image.
  EXPECT_TRUE(icon->Components.Name && icon->Components.Icon && icon->Components.RateStarsFill &&
              icon->Components.RateStarsValue && icon->Components.DownloadBtn);

  auto* banner = Build<VarnelAdsBanner>("BannerAd");
  ASSERT_NE(banner, nullptr);
  EXPECT_TRUE(banner->Components.Name && banner->Components.PromoText && banner->Components.Icon &&
              banner->Components.DownloadBtn);

  auto* interstitial = Build<VarnelAdsInterstitial>("InterstitialAd");
  ASSERT_NE(interstitial, nullptr);
  // The shared card widgets come first, then the ones needed for closing the full-screen ad.
  ExpectCardWidgets(interstitial->Components);
  EXPECT_TRUE(interstitial->Components.AdBG && interstitial->Components.CloseBtn && interstitial->Components.CloseFill);

  auto* native = Build<VarnelAdsNative>("NativeAd");
  ASSERT_NE(native, nullptr);
  ExpectCardWidgets(native->Components);

  auto* interstitialVideo = Build<VarnelAdsInterstitialVideo>("InterstitialVideoAd");
  ASSERT_NE(interstitialVideo, nullptr);
  ExpectCardWidgets(interstitialVideo->Components);
  EXPECT_TRUE(interstitialVideo->LoaderPanel && interstitialVideo->ReplayButton && interstitialVideo->VideoTimer &&
              interstitialVideo->Components.CloseBtn && interstitialVideo->Components.CloseFill);
  // Asserted rather than expected, since the next line reads the player's target texture.
  ASSERT_TRUE(interstitialVideo->player);
  // The picture and the player must share one texture. With two different ones the clip would play
  // without its frames showing on the card.
  EXPECT_EQ(interstitialVideo->Components.AdImage->texture, interstitialVideo->player->targetTexture);

  auto* nativeVideo = Build<VarnelAdsNativeVideo>("NativeVideoAd");
  ASSERT_NE(nativeVideo, nullptr);
  ExpectCardWidgets(nativeVideo->Components);
  EXPECT_TRUE(nativeVideo->LoaderPanel);
  ASSERT_TRUE(nativeVideo->player);
  // Same rule as for the interstitial video: the card shows what the player draws.
  EXPECT_EQ(nativeVideo->Components.AdImage->texture, nativeVideo->player->targetTexture);

  auto* video = Build<VarnelAdsVideo>("VideoAd");
  ASSERT_NE(video, nullptr);
  EXPECT_TRUE(video->AppName);
  ASSERT_TRUE(video->player);
  // The button is looked up through the hierarchy, so the test does not depend on which object in
  // the template carries it.
  EXPECT_NE(video->gameObject().GetComponentInChildren<engine::Button>(), nullptr);
}

// Each value must match a prefab folder name exactly, as it goes into the path unchanged.
INSTANTIATE_TEST_SUITE_P(BothOrientations, HouseAdTemplates, ::testing::Values("Landscape", "Portrait"));

}  // namespace
}  // namespace hunt::test_houseads
