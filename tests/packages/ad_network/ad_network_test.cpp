// The ad-network SDK stand-in as the mediation controller drives it: delayed loads on real time,
// full-screen ads that block the game until closed, the reward paid on close, the failure modes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/clock.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer.h"
#include "engine/ui/rect_transform.h"
#include "flow/trace_capture.h"
#include "packages/ad_network/ad_network.h"

namespace packages::ad_network {
namespace {

// Handlers turn each SDK callback into a line in `events`, so the tests can compare both content
// and order. Time moves only through RunFor, which makes the one-second load delay and the ad
// countdown exact.
class AdNetworkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Application::SetHeadless(true);
    engine::World::Get().Reset();
    engine::World::Get().SetClock(&clock);
    BannerAdLoaded.Add([this] { events.push_back("banner loaded"); });
    BannerAdLoadFailed.Add([this](std::string error) { events.push_back("banner failed: " + error); });
    InterstitialAdReady.Add([this] { events.push_back("interstitial ready"); });
    InterstitialAdClosed.Add([this] { events.push_back("interstitial closed"); });
    RewardedVideoAvailabilityChanged.Add(
        [this](bool available) { events.push_back(available ? "video available" : "video unavailable"); });
    RewardedVideoAdRewarded.Add([this](std::string placement) { events.push_back("rewarded " + placement); });
  }
  void TearDown() override {
    engine::World::Get().Reset();
    engine::Application::SetHeadless(false);
  }

  // Steps the world in 1/60 s frames until the given real time has passed. It measures real time
  // because a test may set the time scale to zero, which would stop scaled time from ever reaching
  // the target.
  void RunFor(double seconds) {
    double until = engine::Time::realtimeAsDouble() + seconds;
    // The small slack keeps rounding in the summed frame times from adding an extra frame at the
    // end.
    while (engine::Time::realtimeAsDouble() + 1e-9 < until) {
      clock.Advance(1.0 / 60);
      engine::World::Get().Step();
    }
  }

  engine::VirtualClock clock;
  test_support::TraceCapture trace;
  std::vector<std::string> events;
};

TEST_F(AdNetworkTest, LoadsAnswerAfterTheDelayOfRealTimeEvenWhileTheGameIsPaused) {
  Init("secret-app-key");
  engine::Time::SetTimeScale(0);
  LoadBanner(BannerSize::SMART, 2);
  LoadInterstitial();
  // The answers come one second after the request: nothing has arrived at 0.9 s, and all three are
  // in by 1.1 s. The video needs no load call of its own, since Init requests it.
  RunFor(0.9);
  EXPECT_TRUE(events.empty());
  RunFor(0.2);
  EXPECT_EQ(events, (std::vector<std::string>{"video available", "banner loaded", "interstitial ready"}));
  // A loaded banner shows at once, as the real SDK's does.
  EXPECT_TRUE(State().bannerVisible);
  // Hiding only changes visibility; the banner stays loaded.
  HideBanner();
  EXPECT_FALSE(State().bannerVisible);
  EXPECT_TRUE(State().bannerLoaded);

  auto calls = trace.Events("ad");
  ASSERT_GE(calls.size(), 3u);
  EXPECT_EQ(calls[0]["sdk"], "Init");
  EXPECT_EQ(calls[0]["key"], "***");
  EXPECT_EQ(calls[1]["sdk"], "LoadBanner");
  EXPECT_EQ(calls[1]["size"], "SMART");
  EXPECT_EQ(calls[1]["position"], 2);
  // Searches the whole trace and not just the ad calls, so the key showing up through any other
  // channel fails the test too.
  for (auto& event : trace.Events()) EXPECT_EQ(event.dump().find("secret-app-key"), std::string::npos);
}

TEST_F(AdNetworkTest, ANewerBannerRequestOrADestroyDropsTheEarlierAnswer) {
  Init("key");
  LoadBanner(BannerSize::BANNER, 1);
  RunFor(0.5);
  LoadBanner(BannerSize::LARGE, 2);
  // The first request would have answered at 1.0 s and the second is due at 1.5 s. At 1.2 s the
  // dropped answer must therefore be absent, though the video that Init asked for may already be
  // there.
  RunFor(0.7);
  EXPECT_TRUE(events.empty() || events == std::vector<std::string>{"video available"});
  RunFor(0.4);
  int loaded = 0;
  for (auto& event : events) loaded += event == "banner loaded";
  // By 1.6 s only the second request has answered, so the count is one and not two.
  EXPECT_EQ(loaded, 1);

  events.clear();
  LoadBanner(BannerSize::LARGE, 2);
  DestroyBanner();
  // Two seconds is well past the load delay, so an answer that survived the destroy would show up
  // here.
  RunFor(2);
  EXPECT_TRUE(events.empty());
  EXPECT_FALSE(State().bannerLoaded);
}

TEST_F(AdNetworkTest, AnInterstitialBlocksTheGameUntilItsCloseButtonIsTapped) {
  // A game button under the ad.
  auto* canvas = engine::GameObject::Create("GameCanvas");
  canvas->AddComponent<engine::Canvas>();
  canvas->AddComponent<engine::RectTransform>()->StretchFull();
  auto* play = engine::GameObject::Create("Play", &canvas->transform());
  play->AddComponent<engine::RectTransform>()->StretchFull();
  play->AddComponent<engine::Image>();
  int played = 0;
  play->AddComponent<engine::Button>()->onClick.Add([&] { ++played; });

  Init("key");
  LoadInterstitial();
  RunFor(1.1);
  ASSERT_TRUE(IsInterstitialReady());
  ShowInterstitial();
  EXPECT_FALSE(IsInterstitialReady());
  EXPECT_TRUE(State().showing);
  auto* overlay = engine::GameObject::Find(kOverlayName);
  ASSERT_NE(overlay, nullptr);
  auto* closeTransform = overlay->transform().Find(kCloseButtonName);
  ASSERT_NE(closeTransform, nullptr);
  auto* close = &closeTransform->gameObject();
  // The game button fills the screen, so a click on it is stopped by the overlay and not by
  // missing the button.
  EXPECT_EQ(engine::Click(play), engine::ClickResult::Blocked);
  // The close button exists from the start but refuses clicks until the countdown has run; it
  // accepts one 5.1 s later.
  EXPECT_EQ(engine::Click(close), engine::ClickResult::Inactive);

  RunFor(5.1);
  EXPECT_EQ(engine::Click(close), engine::ClickResult::Ok);
  EXPECT_FALSE(State().showing);
  EXPECT_EQ(events.back(), "interstitial closed");
  // `showing` turns false within the click itself, while the overlay object is looked for only
  // after a few more frames.
  RunFor(0.1);
  EXPECT_EQ(engine::GameObject::Find(kOverlayName), nullptr);
  EXPECT_EQ(engine::Click(play), engine::ClickResult::Ok);
  EXPECT_EQ(played, 1);
}

TEST_F(AdNetworkTest, ARewardedVideoPaysWhenClosedAfterItsCountdownThenLoadsAgain) {
  Init("key");
  RunFor(1.1);
  ASSERT_TRUE(IsRewardedVideoAvailable());
  ShowRewardedVideo();
  EXPECT_FALSE(IsRewardedVideoAvailable());
  // The second call must leave no mark: the list below has a single \"video unavailable\" and a
  // single reward.
  ShowRewardedVideo();  // one at a time
  RunFor(5.1);
  ASSERT_EQ(engine::Click(engine::GameObject::Find(kCloseButtonName)), engine::ClickResult::Ok);
  // Closing starts the next load by itself, so one more load delay brings the video back without
  // any call from the game.
  RunFor(1.1);
  EXPECT_EQ(events, (std::vector<std::string>{"video available", "video unavailable", "rewarded DefaultRewardedVideo",
                                              "video available"}));
}

TEST_F(AdNetworkTest, FailureModesAnswerEveryLoadWithoutAnAd) {
  struct Case {
    Failure failure;
    std::string bannerError;
  };
  for (const Case& c : {Case{Failure::NoFill, "No fill"}, Case{Failure::LoadFailure, "Load failed"},
                        Case{Failure::InitFailure, "Init failed"}}) {
    SCOPED_TRACE(c.bannerError);
    // Starts a fresh world for each failure mode. The handlers are added again here, so the single
    // event expected below also shows that none from the previous round are still attached.
    SetUp();
    // Set before Init, because one of the modes makes Init itself fail.
    Options().failure = c.failure;
    Init("key");
    // No fill and load failure still leave the SDK initialised; only the init failure does not.
    EXPECT_EQ(State().initialized, c.failure != Failure::InitFailure);
    LoadBanner(BannerSize::SMART, 2);
    LoadInterstitial();
    RunFor(2);
    // Only the banner reports its failure. The interstitial and the video fail without an event,
    // so callers have to ask whether they are ready.
    EXPECT_EQ(events, std::vector<std::string>{"banner failed: " + c.bannerError});
    EXPECT_FALSE(IsInterstitialReady());
    EXPECT_FALSE(IsRewardedVideoAvailable());
    // SetUp does not empty this list, so the next round would otherwise see this round's event.
    events.clear();
  }
}

TEST_F(AdNetworkTest, AnEmptyKeyDoesNotStartTheSdk) {
  Init("");
  EXPECT_FALSE(State().initialized);
  // Longer than the load delay, so a video would have become available had the SDK started.
  RunFor(1.5);
  EXPECT_FALSE(IsRewardedVideoAvailable());
}

TEST_F(AdNetworkTest, ConsentMetadataAndPauseAreKeptAndRecorded) {
  SetConsent(true);
  SetMetaData("do_not_sell", "false");
  OnApplicationPause(true);
  EXPECT_TRUE(State().consent);
  EXPECT_EQ(MetaData("do_not_sell"), "false");
  EXPECT_EQ(MetaData("missing"), "");
  EXPECT_TRUE(State().paused);
  auto calls = trace.Events("ad");
  // Consent, metadata and pause are each traced once, in call order, and none of them needs Init
  // first.
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[1]["key"], "do_not_sell");
  EXPECT_EQ(calls[2]["paused"], true);
}

}  // namespace
}  // namespace packages::ad_network
