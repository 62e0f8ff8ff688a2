// The house-ad video views on real clips: the interstitial video's loader, countdown, timer text,
// still picture and replay; a clip that cannot be prepared; the native video and the video view
// asking for the next clip when theirs ends.

#include <gtest/gtest.h>

#include <fstream>

#include "engine/ui/pointer.h"
#include "houseads/display_fixture.h"
#include "houseads/views/varnel_ads_interstitial_video.h"
#include "houseads/views/varnel_ads_native_video.h"
#include "houseads/views/varnel_ads_video.h"

namespace hunt::test_houseads {
namespace {

// False for an unset reference as well as for an inactive object. Only the object's own flag is
// read, not the state of its parents.
bool Shown(const engine::Ref<engine::GameObject>& object) { return object && object->activeSelf(); }

class InterstitialVideoTest : public HouseAdsTest {
 protected:
  // Puts one app with the given clip into the catalogue and shows it. Null means the ad was
  // refused, so callers assert on the result first.
  VarnelAdsInterstitialVideo* Show(const std::string& clip) {
    Catalogue({{3, "Timber Trail", clip}});
    if (!ads->ShowInterstitialVideoAd()) return nullptr;
    return OnlyView<VarnelAdsInterstitialVideo>();
  }
  // The button must be both visible and tappable, because this view hides the whole button object
  // at first instead of only locking it.
  static bool CloseShown(const VarnelAdsInterstitialVideo& view) {
    return view.Components.CloseBtn->gameObject().activeSelf() && view.Components.CloseBtn->interactable;
  }
};

TEST_F(InterstitialVideoTest, CountsDownTheClipShowsTheStillPictureAtItsEndAndReplays) {
  auto* view = Show("clip_30s.mp4");
  ASSERT_NE(view, nullptr);
  // Kept for the whole test: it is compared again after the replay, and it lets the release be
  // checked once the ad has been closed.
  auto surface = view->Components.AdImage->texture;
  EXPECT_EQ(view->InterstitialVideoTex, surface);
  EXPECT_TRUE(Shown(view->LoaderPanel));
  EXPECT_FALSE(Shown(view->ReplayButton));
  EXPECT_FALSE(view->Components.CloseBtn->gameObject().activeSelf());
  EXPECT_EQ(Reports("INTERSTITIALVIDEO", "Displayed"), 1);

  Frame();  // prepared: the clip plays
  EXPECT_FALSE(Shown(view->LoaderPanel));
  ASSERT_TRUE(view->player->isPlaying());
  EXPECT_NEAR(view->videoMaxTimer, 30, 0.3);
  // Sampled between the once-a-second ticks.
  RunFor(1.5);
  // One tick has passed at 1.5 s, taking the text from 30 to 29. The second, by 2.5 s, takes it to
  // 28.
  EXPECT_EQ(view->VideoTimer->text, "29");
  RunFor(1);
  EXPECT_EQ(view->VideoTimer->text, "28");
  // Brings the playing time to 4.5 s, so four ticks have passed and the fifth, which shows the
  // close button, is still to come.
  RunFor(2);
  EXPECT_FALSE(CloseShown(*view)) << "4 s";
  RunFor(1);
  EXPECT_TRUE(CloseShown(*view)) << "5 s";
  EXPECT_EQ(view->VideoTimer->text, "25");
  // The fill here is the share of the clip still to play, 25 of 30 s or about 0.83, unlike the
  // plain interstitial's steps of a fifth.
  EXPECT_NEAR(view->Components.CloseFill->fillAmount(), 25.0f / 30, 0.02);

  // Playing time is now 30.5 s, just past the end of the clip.
  RunFor(25);  // the clip's end
  EXPECT_FALSE(view->VideoTimer->gameObject().activeSelf());
  // The still picture replaces the video surface both on the card and behind it.
  EXPECT_EQ(view->Components.AdImage->texture, ads->interstitialAdImage);
  EXPECT_EQ(view->Components.AdBG->texture, ads->interstitialAdImage);
  ASSERT_TRUE(Shown(view->ReplayButton));

  ASSERT_EQ(engine::Click(view->ReplayButton.Get()), engine::ClickResult::Ok);
  // The replay has to put the video surface back, or the still picture would go on covering the
  // playing clip.
  EXPECT_EQ(view->Components.AdImage->texture, surface);
  EXPECT_FALSE(Shown(view->ReplayButton));
  EXPECT_TRUE(view->VideoTimer->gameObject().activeSelf());
  EXPECT_TRUE(view->player->isPlaying());
  RunFor(1.5);
  // The same value as 1.5 s into the first run, so the replay counts from the full length again.
  EXPECT_EQ(view->VideoTimer->text, "29");

  ASSERT_EQ(engine::Click(&view->Components.CloseBtn->gameObject()), engine::ClickResult::Ok);
  // Checked before the next frame, so the release has to happen with the tap and not wait for the
  // view to go.
  EXPECT_TRUE(surface->rgba.empty()) << "the render target is released";
  Frame();
  EXPECT_TRUE(Views<VarnelAdsInterstitialVideo>().empty());
}

TEST_F(InterstitialVideoTest, AClipThatCannotBePreparedStillLetsThePlayerClose) {
  Catalogue({{3, "Timber Trail"}});
  // Written after Catalogue and before the ad is shown, so the view is given a file that exists
  // but holds one repeated byte instead of a clip.
  std::ofstream(data_folder / "3/video.mp4", std::ios::binary | std::ios::trunc) << std::string(4096, '\x5a');
  ASSERT_TRUE(ads->ShowInterstitialVideoAd());
  auto* view = OnlyView<VarnelAdsInterstitialVideo>();
  ASSERT_NE(view, nullptr);
  // The clip never gets ready, so the loader stays up. The close button still appears between 4.5
  // s and 5.5 s, which means its countdown does not wait for playback.
  RunFor(4.5);
  EXPECT_TRUE(Shown(view->LoaderPanel));
  EXPECT_FALSE(CloseShown(*view));
  RunFor(1);
  ASSERT_TRUE(CloseShown(*view));
  EXPECT_EQ(engine::Click(&view->Components.CloseBtn->gameObject()), engine::ClickResult::Ok);
  Frame();
  EXPECT_TRUE(Views<VarnelAdsInterstitialVideo>().empty());
}

TEST_F(InterstitialVideoTest, AClipShorterThanTheCountdownStillShowsTheCloseButton) {
  auto* view = Show("clip_2s.mp4");
  ASSERT_NE(view, nullptr);
  Frame();
  // The clip is over after 2 s, so the replay button is there, but the close button still waits
  // for its own five seconds. The next 2.1 s bring the total to 5.1 s.
  RunFor(3);
  EXPECT_TRUE(Shown(view->ReplayButton));
  EXPECT_FALSE(CloseShown(*view));
  RunFor(2.1);
  EXPECT_TRUE(CloseShown(*view));
}

// Follows one view through a clip, a refill and an end with no successor, then a tap and its
// destruction.
TEST_F(HouseAdsTest, TheNativeVideoReportsAsNativeAndKeepsItsLastFrameWhenNoneFollows) {
  Catalogue({{3, "Timber Trail"}});
  ASSERT_TRUE(ads->ShowNativeVideoAd());
  auto* view = OnlyView<VarnelAdsNativeVideo>();
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(Shown(view->LoaderPanel));
  Frame();
  EXPECT_FALSE(Shown(view->LoaderPanel));
  EXPECT_TRUE(view->player->isPlaying());

  // The next one is ready: the clip's end refills the same view.
  RunFor(2.1);
  EXPECT_EQ(OnlyView<VarnelAdsNativeVideo>(), view);
  // The refill counts as a second display, and it is reported under NATIVE.
  EXPECT_EQ(Reports("NATIVE", "Displayed"), 2);
  Frame();
  // Then nothing more: the view stays on its ended clip.
  ads->isNativeVideoAdReady = false;
  // Plays out the second clip. Its end asks for another, which is refused with a single log line.
  RunFor(2.2);
  EXPECT_EQ(CountKitLines("Native Video Ad either not enabled or not ready!"), 1);
  EXPECT_EQ(OnlyView<VarnelAdsNativeVideo>(), view);
  EXPECT_FALSE(view->player->isPlaying());
  // The surface keeps its size, so the last frame can stay on the card.
  EXPECT_GT(view->Components.AdImage->texture->width, 0);

  ASSERT_EQ(engine::Click(&view->Components.DownloadBtn->gameObject()), engine::ClickResult::Ok);
  EXPECT_EQ(Reports("NATIVE", "Clicked"), 1);
  // Both counts are added up, so one comparison shows that nothing was reported under the view's
  // own type.
  EXPECT_EQ(Reports("NATIVEVIDEO", "Displayed") + Reports("NATIVEVIDEO", "Clicked"), 0);

  auto surface = view->Components.AdImage->texture;
  ads->DestroyAd(AdTypes::NATIVEVIDEO);
  // As with the interstitial video, the pixels are gone at once, before the frame that removes the
  // view.
  EXPECT_TRUE(surface->rgba.empty()) << "the render target is released";
  EXPECT_EQ(ads->nativeIcon, nullptr);
  Frame();
  EXPECT_TRUE(Views<VarnelAdsNativeVideo>().empty());
}

TEST_F(HouseAdsTest, APlacedVideoChainsThenextVideoAtTheSamePlace) {
  Catalogue({{3, "Timber Trail"}});
  ads->ShowVideoWithPosition(500, 400);
  auto* view = OnlyView<VarnelAdsVideo>();
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(view->withPosition);
  EXPECT_EQ(view->AppName->text, "Timber Trail");
  EXPECT_TRUE(view->player->isPlaying());
  // Runs past the end of the first clip, so the checks below look at the view after it was
  // refilled.
  RunFor(2.2);
  EXPECT_EQ(Reports("VIDEO", "Displayed"), 2);
  EXPECT_EQ(OnlyView<VarnelAdsVideo>(), view);
  EXPECT_TRUE(view->withPosition);
  engine::Rect drawn = view->VideoObject->GetScreenRect();
  // The requested position is the centre of the drawn rectangle, not a corner, and it must survive
  // the change of clip.
  EXPECT_NEAR(drawn.x + drawn.width / 2, 500, 0.5);
  EXPECT_NEAR(drawn.y + drawn.height / 2, 400, 0.5);
  EXPECT_TRUE(view->player->isPlaying());

  ads->DestroyAd(AdTypes::VIDEO);
  Frame();
  EXPECT_TRUE(Views<VarnelAdsVideo>().empty());
}

}  // namespace
}  // namespace hunt::test_houseads
