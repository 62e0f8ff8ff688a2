// The mediation controller's ad operations: network ads through the SDK, house ads through the
// house-ad controller, analytics through the bridge, and the consent dialogue.

#include <string>

#include "foundation/shared_utils.h"
#include "mediation/bk_game_analytics.h"
#include "mediation/bk_privacy_consent.h"
#include "mediation/bk_settings.h"
#include "mediation/brokett.h"
#include "packages/ad_network/ad_network.h"

namespace hunt {
namespace sdk = packages::ad_network;

void Brokett::RequestBanner() {
  // Cleared before the load, since the flag must describe the new banner; BannerLoaded sets it
  // again when that one arrives.
  isBannerLoaded = false;
  SharedUtils::ShowMessage_BK("Requesting Banner.");
  sdk::LoadBanner(BKSettings::GetBannerSize(), BKSettings::GetBannerPosition());
}

// Not a plain query: a miss also starts a load, so a later call can succeed.
bool Brokett::IsBannerAvailable() {
  if (isBannerLoaded) return true;
  RequestBanner();
  return false;
}

void Brokett::ShowBanner() {
  if (IsBannerAvailable()) {
    SharedUtils::ShowMessage_BK("Showing Banner.");
    // Brings back the banner that BannerLoaded hid on arrival.
    sdk::DisplayBanner();
  } else {
    RequestBanner();
  }
}

void Brokett::HideBanner() {
  SharedUtils::ShowMessage_BK("Destroying Banner.");
  // The banner is destroyed, not just hidden, and a new one is requested at once. A ShowBanner
  // right after this finds none until that load has finished.
  sdk::DestroyBanner();
  RequestBanner();
}

void Brokett::RequestInterstitial() {
  // The flag stays false until InterstitialReady reports the new ad, which keeps ShowInterstitial
  // from showing the one already used.
  isInterstitialLoaded = false;
  SharedUtils::ShowMessage_BK("Requesting Interstitial.");
  sdk::LoadInterstitial();
}

// Like the banner check, a miss starts a load as a side effect.
bool Brokett::IsInterstitialAvailable() {
  if (isInterstitialLoaded) return true;
  RequestInterstitial();
  return false;
}

bool Brokett::ShowInterstitial() {
  // The gate is tested first, so a call while it is closed does not request an ad either. Showing
  // does not close the gate; InterstitialClosed does that through ResetAdTimer.
  if (!canShowAd) {
    SharedUtils::ShowMessage_BK("Cannot show interstitial before 30 seconds !");
    return false;
  }
  if (!IsInterstitialAvailable()) return false;
  SharedUtils::ShowMessage_BK("Showing Interstitial.");
  sdk::ShowInterstitial();
  // True means that the show was handed to the SDK, not that the player has finished with the ad.
  return true;
}

bool Brokett::IsRewardedVideoAvailable() { return sdk::IsRewardedVideoAvailable(); }

void Brokett::ShowRewardedVideo() {
  // Unlike banners and interstitials, a miss requests nothing here. The reward is not granted by
  // this call: it arrives later through RewardedVideoRewarded.
  if (!IsRewardedVideoAvailable()) return;
  SharedUtils::ShowMessage_BK("Showing RewardedVideo.");
  sdk::ShowRewardedVideo();
}

bool Brokett::IsCrossPromoInitialized() const {
  auto* house = houseAds();
  // False both before cross-promotion has attached a controller and while that controller is not
  // yet initialised.
  return house && house->IsInitialized();
}

void Brokett::ShowCrosspromoIcon() {
  if (auto* house = houseAds()) house->ShowIconAd();
}

void Brokett::HideCrosspromoIcon() { DestroyCrossPromo(AdTypes::ICON); }

void Brokett::ShowCrosspromoBanner() {
  if (auto* house = houseAds()) house->ShowBannerAd();
}

void Brokett::HideCrosspromoBanner() { DestroyCrossPromo(AdTypes::BANNER); }

// Takes the ready test and the show call as member pointers, so that several ad kinds share one
// sequence. The null test comes first because both pointers are called on the controller.
bool Brokett::ShowHouseAdWhenReady(bool (HouseAdController::*ready)() const, bool (HouseAdController::*show)()) {
  auto* house = houseAds();
  if (!house || !(house->*ready)()) return false;
  return (house->*show)();
}

bool Brokett::ShowGatedHouseAd(bool (HouseAdController::*ready)() const, bool (HouseAdController::*show)()) {
  // House interstitials share canShowAd with the network ones, so closing a network interstitial
  // holds these back too. This method leaves the gate as it is; the controller can close it
  // through the host's ResetAdTimer.
  if (!canShowAd) {
    SharedUtils::ShowMessage_BK("Cannot show crosspromo interstitial before 30 seconds !");
    return false;
  }
  return ShowHouseAdWhenReady(ready, show);
}

bool Brokett::ShowCrosspromoInterstitial() {
  return ShowGatedHouseAd(&HouseAdController::IsInterstitialReady, &HouseAdController::ShowInterstitialAd);
}

bool Brokett::ShowCrosspromoInterstitialVideo() {
  return ShowGatedHouseAd(&HouseAdController::IsInterstitialVideoReady, &HouseAdController::ShowInterstitialVideoAd);
}

void Brokett::ShowCrosspromoVideo() {
  if (auto* house = houseAds()) house->ShowVideoAd();
}

void Brokett::ShowCrosspromoVideoWithPosition(float PosX, float PosY) {
  if (auto* house = houseAds()) house->ShowVideoWithPosition(PosX, PosY);
}

void Brokett::HideCrosspromoVideo() { DestroyCrossPromo(AdTypes::VIDEO); }

bool Brokett::ShowCrosspromoNativeAd() {
  // Native ads go straight to the ready test and are not held back by the interstitial gate.
  return ShowHouseAdWhenReady(&HouseAdController::IsNativeReady, &HouseAdController::ShowNativeAd);
}

// Separate from ShowHouseAdWhenReady because the positioned show takes two coordinates, which do
// not fit that member pointer's signature. They are passed on unchanged.
bool Brokett::ShowNativeAtWhenReady(bool (HouseAdController::*ready)() const, float PosX, float PosY) {
  auto* house = houseAds();
  if (!house || !(house->*ready)()) return false;
  return house->ShowNativeAdWithPosition(PosX, PosY);
}

bool Brokett::ShowCrosspromoNativeAdWithPosition(float PosX, float PosY) {
  return ShowNativeAtWhenReady(&HouseAdController::IsNativeReady, PosX, PosY);
}

bool Brokett::ShowCrosspromoNativeVideoAd() {
  return ShowHouseAdWhenReady(&HouseAdController::IsNativeVideoReady, &HouseAdController::ShowNativeVideoAd);
}

// The house-ad library has no positioned native-video show: the positioned native show stands in.
bool Brokett::ShowCrosspromoNativeVideoAdWithPosition(float PosX, float PosY) {
  return ShowNativeAtWhenReady(&HouseAdController::IsNativeVideoReady, PosX, PosY);
}

void Brokett::HideCrosspromoNativeAd() { DestroyCrossPromo(AdTypes::NATIVE); }
void Brokett::HideCrosspromoNativeVideoAd() { DestroyCrossPromo(AdTypes::NATIVEVIDEO); }

// Reads the settings on each call, so a changed switch counts from the next question the
// controller asks.
bool Brokett::HouseAdEnabled(AdTypes adType) const {
  switch (adType) {
    case AdTypes::ICON:
      return BKSettings::EnableIconAd();
    case AdTypes::BANNER:
      return BKSettings::EnableBannerAd();
    case AdTypes::INTERSTITIAL:
      return BKSettings::EnableInterstitialAd();
    case AdTypes::INTERSTITIALVIDEO:
      return BKSettings::EnableIntersitialVideoAd();
    case AdTypes::VIDEO:
      return BKSettings::EnableVideoAd();
    case AdTypes::NATIVE:
      return BKSettings::EnableNativeAd();
    case AdTypes::NATIVEVIDEO:
      return BKSettings::EnableNativeVideoAd();
    default:
      // A type without a switch of its own counts as disabled.
      return false;
  }
}

void Brokett::DestroyCrossPromo(AdTypes adtype) {
  // The Hide calls for house ads all end here, so hiding one asks the controller to destroy it.
  // Without a controller nothing happens.
  if (auto* house = houseAds()) house->DestroyAd(adtype);
}

void Brokett::SceneLoadEvent(std::string_view LevelName) {
  // Until StartAnalytics has set the bridge, events are dropped, not queued; the same holds for
  // the other analytics calls below.
  if (auto* analytics = _GameAnalytics.Get()) analytics->SceneLoadEvent(LevelName);
}

void Brokett::SceneLoadEvent(std::string_view LevelName, int LevelIndex) {
  if (auto* analytics = _GameAnalytics.Get()) analytics->SceneLoadEvent(LevelName, LevelIndex);
}

void Brokett::LevelStartEvent(int LevelIndex) {
  // The bridge takes the level as text: index 7 is sent as "7".
  if (auto* analytics = _GameAnalytics.Get()) analytics->LevelStartEvent(std::to_string(LevelIndex));
}

void Brokett::LevelWinEvent(int LevelIndex) {
  if (auto* analytics = _GameAnalytics.Get()) analytics->LevelWinEvent(std::to_string(LevelIndex));
}

void Brokett::LevelFailedEvent(int LevelIndex) {
  if (auto* analytics = _GameAnalytics.Get()) analytics->LevelFailedEvent(std::to_string(LevelIndex));
}

void Brokett::CrossPromoAdDisplayed(AdTypes adType, std::string_view ApplicationName) {
  // Reached through the HouseAdHost interface, so the house-ad controller can report displays
  // without knowing the analytics bridge.
  if (auto* analytics = _GameAnalytics.Get()) analytics->CrossPromoAdDisplayed(adType, ApplicationName);
}

void Brokett::CrossPromoAdClicked(AdTypes adType, std::string_view ApplicationName) {
  if (auto* analytics = _GameAnalytics.Get()) analytics->CrossPromoAdClicked(adType, ApplicationName);
}

void Brokett::ShowConsentDialogue() {
  // Does nothing before Initialize has added the consent component.
  if (auto* privacy = _Privacy.Get()) privacy->ShowConsent();
}

void Brokett::HideConsentDialogue() {
  if (auto* privacy = _Privacy.Get()) privacy->HideConsent();
}

}  // namespace hunt
