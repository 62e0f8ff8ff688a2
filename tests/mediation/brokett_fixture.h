#pragma once

// A mediation controller on the ad-network stand-in, with the mediation server out of reach (so
// the SDK starts with the authored key) and the mediation log switched on.

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/web/server_addresses.h"
#include "flow/trace_capture.h"
#include "foundation/shared_utils.h"
#include "mediation/bk_settings.h"
#include "mediation/brokett.h"
#include "packages/ad_network/ad_network.h"
#include "support/game_fixture.h"

namespace hunt::test_mediation {

// What the house-ad library will attach; records what it is asked to show.
class FakeHouseAds : public engine::Component, public HouseAdController {
 public:
  bool initialized = false;
  bool interstitialReady = false;
  bool interstitialVideoReady = false;
  bool nativeReady = false;
  bool nativeVideoReady = false;
  std::vector<std::string> shown;

  HouseAdHost* host = nullptr;

  void SetHost(HouseAdHost* owner) override { host = owner; }
  bool IsInitialized() const override { return initialized; }
  void Initialize() override { initialized = true; }
  bool IsInterstitialReady() const override { return interstitialReady; }
  bool IsInterstitialVideoReady() const override { return interstitialVideoReady; }
  bool IsNativeReady() const override { return nativeReady; }
  bool IsNativeVideoReady() const override { return nativeVideoReady; }
  void ShowIconAd() override { shown.push_back("icon"); }
  void ShowBannerAd() override { shown.push_back("banner"); }
  bool ShowInterstitialAd() override {
    shown.push_back("interstitial");
    return true;
  }
  bool ShowInterstitialVideoAd() override {
    shown.push_back("interstitial video");
    return true;
  }
  void ShowVideoAd() override { shown.push_back("video"); }
  void ShowVideoWithPosition(float, float) override { shown.push_back("video at"); }
  bool ShowNativeAd() override {
    shown.push_back("native");
    return true;
  }
  bool ShowNativeAdWithPosition(float, float) override {
    shown.push_back("native at");
    return true;
  }
  bool ShowNativeVideoAd() override {
    shown.push_back("native video");
    return true;
  }
  void DestroyAd(AdTypes adType) override { shown.push_back(std::string("destroy ") + std::string(EnumName(adType))); }
};

class BrokettTest : public test_support::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    SharedUtils::EnableLogs = true;
    // Nothing listens there: the fetch fails at once and the SDK starts with the authored key.
    engine::ServerAddresses::SetOverride("http://127.0.0.1:9");
    auto& settings = BKSettings::Instance();
    settings.MEDKEY_Google = "authored-google-key";
    settings.MEDKEY_Apple = "authored-apple-key";
    settings.EnableTimer = true;
    settings.TimerValue = 20;
  }
  void TearDown() override {
    Brokett::AttachHouseAds = nullptr;
    GameFixture::TearDown();
  }

  Brokett* Create() { return engine::GameObject::Create("Brokett")->AddComponent<Brokett>(); }

  // A controller (`controller`, or a new one) whose mediation start has run to its end.
  Brokett* Started(Brokett* controller = nullptr) {
    if (!controller) controller = Create();
    controller->StartMediation();
    for (int frame = 0; frame < 600 && !Logged(engine::LogLevel::Info, "Initializing Crosspromo!"); ++frame) Frame();
    return controller;
  }

  // The SDK calls recorded so far, by name.
  std::vector<std::string> SdkCalls() const {
    std::vector<std::string> calls;
    for (auto& event : trace.Events("ad")) {
      if (event.contains("sdk")) calls.push_back(event["sdk"].get<std::string>());
    }
    return calls;
  }
  int CountSdk(const std::string& call) const {
    int count = 0;
    for (auto& name : SdkCalls()) count += name == call;
    return count;
  }

  test_support::TraceCapture trace;
};

}  // namespace hunt::test_mediation
