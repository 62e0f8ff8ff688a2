#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/instance_registry.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "foundation/enums.h"
#include "houseads/house_ad_controller.h"
#include "houseads/house_ad_host.h"
#include "mediation/bk_settings.h"

namespace hunt {

class BK_GameAnalytics;
class BK_PrivacyConsent;

// The persistent mediation controller. One per run; the facade creates an object named "Brokett"
// carrying it when none exists. It starts consent, fetches the project's ad-network ids from the
// mediation server, starts the ad-network SDK with the app key, keeps the banner, interstitial and
// rewarded-video state, gates interstitials behind the ad timer (real time), and hands house-ad
// requests to the house-ad controller. Main thread only.
class Brokett : public engine::Component, public HouseAdHost {
 public:
  // The mediation server's two-line answer read into its banner and id records. False, with
  // `error` set, when it is not two lines of the expected JSON.
  static bool ReadMediationAnswer(std::string_view answer, std::vector<BannerData>& banners, std::vector<AdIdData>& ids,
                                  std::string& error);

  static Brokett* Instance() { return instance_.Get(); }
  // The gate: an interstitial may show now. False while there is no controller.
  static bool CanShowAd();

  static inline engine::Event<> OnMediationInitialized;
  static inline engine::Event<> OnBannerAdLoaded;
  static inline engine::Event<> OnRewardedVideoCompleted;

  // How the house-ad library puts its controller on the mediation controller's object when
  // cross-promotion starts: it adds its component to `object` and returns it (the component must
  // implement HouseAdController). Unset, cross-promotion starts with no controller.
  using HouseAdsAttacher = std::function<engine::Component*(engine::GameObject& object)>;
  static inline HouseAdsAttacher AttachHouseAds;

  bool IsInitialized = false;
  bool ConsentGiven = false;

  // Adds the consent component once and starts it (which leads to StartMediation).
  void Initialize();
  // Logs, attaches the analytics bridges, then fetches the mediation data and starts the SDK.
  // Called by the consent component each time its dialogue closes while not initialised.
  void StartMediation();
  // ConsentGiven = the stored preference "ConsentGiven" is 1.
  void SetGDPRConsent();
  // Closes the interstitial gate for adTimer seconds of real time (at once open again when the
  // timer is off).
  void ResetAdTimer() override;
  // Adds the analytics and social bridges when missing; the analytics one is started once.
  void StartAnalytics();

  // The mediation-data fetch; ends by starting the SDK, except on an answer it cannot read.
  engine::Routine FetchMediationData();
  // Hands a good two-line answer to the mediation settings and rereads the ad timer. False, with
  // `error` set, when the answer is not two lines of the expected JSON (nothing changes then).
  bool ApplyMediationAnswer(std::string_view answer, std::string& error);

  // Network ads.
  void RequestBanner();
  bool IsBannerAvailable();
  void ShowBanner();
  void HideBanner();
  void RequestInterstitial();
  bool IsInterstitialAvailable();
  bool ShowInterstitial();
  bool IsRewardedVideoAvailable();
  void ShowRewardedVideo();

  // House ads, passed to the house-ad controller.
  bool IsCrossPromoInitialized() const;
  void ShowCrosspromoIcon();
  void HideCrosspromoIcon();
  void ShowCrosspromoBanner();
  void HideCrosspromoBanner();
  bool ShowCrosspromoInterstitial();
  bool ShowCrosspromoInterstitialVideo();
  void ShowCrosspromoVideo();
  void ShowCrosspromoVideoWithPosition(float PosX, float PosY);
  void HideCrosspromoVideo();
  bool ShowCrosspromoNativeAd();
  bool ShowCrosspromoNativeAdWithPosition(float PosX, float PosY);
  bool ShowCrosspromoNativeVideoAd();
  bool ShowCrosspromoNativeVideoAdWithPosition(float PosX, float PosY);
  void HideCrosspromoNativeAd();
  void HideCrosspromoNativeVideoAd();
  void DestroyCrossPromo(AdTypes adtype);

  // Analytics, forwarded to the analytics bridge when it is attached.
  void SceneLoadEvent(std::string_view LevelName);
  void SceneLoadEvent(std::string_view LevelName, int LevelIndex);
  void LevelStartEvent(int LevelIndex);
  void LevelWinEvent(int LevelIndex);
  void LevelFailedEvent(int LevelIndex);
  void CrossPromoAdDisplayed(AdTypes adType, std::string_view ApplicationName) override;
  void CrossPromoAdClicked(AdTypes adType, std::string_view ApplicationName) override;

  // The rest of what the house-ad controller asks of its host.
  bool InterstitialGateOpen() const override { return canShowAd; }
  bool HouseAdEnabled(AdTypes adType) const override;

  // Consent dialogue, when the consent component is there.
  void ShowConsentDialogue();
  void HideConsentDialogue();

  // The house-ad controller, or null before cross-promotion started with one.
  HouseAdController* houseAds() const;

  void Report(nlohmann::ordered_json& fields) const override;
  void OnApplicationPause(bool paused) override;

 protected:
  void Awake() override;

 private:
  void StartAdTimer();
  engine::Routine AdTimer(float seconds);
  void LoadConsentView();
  void InitializeMediation();
  void SetMediationKey();
  void SubscribeSdkEvents();
  void StartCrosspromo();
  // A house ad shown when the house-ad controller says it is ready; the gated one first needs the
  // interstitial gate open.
  bool ShowHouseAdWhenReady(bool (HouseAdController::*ready)() const, bool (HouseAdController::*show)());
  bool ShowGatedHouseAd(bool (HouseAdController::*ready)() const, bool (HouseAdController::*show)());
  bool ShowNativeAtWhenReady(bool (HouseAdController::*ready)() const, float PosX, float PosY);

  void BannerLoaded();
  void BannerLoadFailed(std::string error);
  void InterstitialReady();
  void InterstitialClosed();
  void RewardedVideoAvailabilityChanged(bool available);
  void RewardedVideoRewarded(std::string placement);

  bool isBannerLoaded = false;
  bool isInterstitialLoaded = false;
  bool isRewardedVideoAvailable = false;
  std::string MED_KEY;  // a secret: never logged, traced or reported
  float adTimer = 0.0f;
  bool canShowAd = false;
  engine::Ref<BK_PrivacyConsent> _Privacy;
  engine::Ref<engine::Component> _VarnelAds;
  HouseAdController* houseAds_ = nullptr;  // _VarnelAds as the interface; valid while it lives
  engine::Ref<BK_GameAnalytics> _GameAnalytics;
  engine::Coroutine adTimerRoutine_;

  static inline engine::RunLongRef<Brokett> instance_{"Brokett"};
  // Their subscribers are scene components, gone with the run.
  static inline const engine::ResetHook kClearEvents{"Brokett events", [] {
                                                       OnMediationInitialized.Clear();
                                                       OnBannerAdLoaded.Clear();
                                                       OnRewardedVideoCompleted.Clear();
                                                     }};
};

}  // namespace hunt
