// Every request and analytics event that reaches the ads facade is recorded in the trace, in
// order, whether or not the mediation controller can serve it yet.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flow/trace_capture.h"
#include "mediation/ads_manager.h"
#include "support/game_fixture.h"

namespace hunt {
namespace {

class AdsManagerTest : public test_support::GameFixture {};

TEST_F(AdsManagerTest, EveryCallIsRecordedWithItsArgument) {
  test_support::TraceCapture trace;
  AdsManager::ShowAds(PlacementNames::LevelFailed);
  AdsManager::ShowBanner(PlacementNames::MainMenu);
  AdsManager::HideBanner();
  AdsManager::ShowCrosspromoNativeAd();
  AdsManager::HideCrosspromoNativeAd();
  bool available = AdsManager::IsRewardVideoAvailable();
  AdsManager::ShowRewardedVideo();
  AdsManager::LevelStartEvent(3);
  AdsManager::LevelCompletedEvent(3);
  AdsManager::LevelFailedEvent(4);
  AdsManager::SceneLoadEvent("MainMenu");
  EXPECT_EQ(
      trace.Calls(),
      (std::vector<std::string>{
          "ad ShowAds LevelFailed", "ad ShowHouseAdvertisement LevelFailed", "ad ShowBanner MainMenu", "ad HideBanner",
          "ad ShowCrosspromoNativeAd", "ad HideCrosspromoNativeAd", "ad IsRewardVideoAvailable", "ad ShowRewardedVideo",
          "ad LevelStartEvent 3", "ad LevelCompletedEvent 3", "ad LevelFailedEvent 4", "ad SceneLoadEvent MainMenu"}));
  auto events = trace.Events("ad");
  // No mediation controller has started: no video is available, and the trace says so.
  EXPECT_FALSE(available);
  EXPECT_EQ(events.at(6)["result"], false);
  EXPECT_EQ(events.at(8)["level"], 3);
}

}  // namespace
}  // namespace hunt
