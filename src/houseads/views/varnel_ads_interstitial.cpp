/*
 * Runs a full-screen still ad that the player cannot close at first. CreateAd fills the widgets
 * from the controller's prepared textures, locks the close button and starts a one-second ticker
 * that fills the countdown ring and then unlocks the button. Closing goes back through the
 * controller, which is asked to destroy the ad.
 */
#include "houseads/views/varnel_ads_interstitial.h"

#include <utility>

#include "engine/core/report_fields.h"
#include "houseads/varnel_ads.h"
#include "houseads/views/view_support.h"

namespace hunt {
void VarnelAdsInterstitial::CreateAd(std::string name, std::string promo, std::string url, VarnelAds* controller) {
  _varnelAds = controller;
  appURL = std::move(url);
  appName = std::move(name);
  if (controller) {
    if (Components.Icon) Components.Icon->texture = controller->interstitialIcon;
    // Background and main image share one picture.
    if (Components.AdBG) Components.AdBG->texture = controller->interstitialAdImage;
    if (Components.AdImage) Components.AdImage->texture = controller->interstitialAdImage;
  }
  if (Components.Name) Components.Name->text = appName;
  if (Components.PromoText) Components.PromoText->text = std::move(promo);
  if (Components.CloseBtn) Components.CloseBtn->interactable = false;
  // Set before the coroutine starts, because its loop tests this flag first and would otherwise
  // end without unlocking the button.
  adStarted = true;
  Timer = 0;
  SetAppRating();
  house_views::SetAction(Components.DownloadBtn, this, &VarnelAdsInterstitial::OpenURL);
  house_views::SetAction(Components.CloseBtn, this, &VarnelAdsInterstitial::CloseInterstitial);
  StartCoroutine(StartTimer());
  house_views::ReportDisplay(controller, AdTypes::INTERSTITIAL, appName);
}

void VarnelAdsInterstitial::CloseInterstitial() {
  auto* controller = _varnelAds.Get();
  // Closing depends on the controller: once it is gone, a tap does nothing.
  if (!controller) return;
  if (controller->host()) controller->host()->ResetAdTimer();
  // Kept last, so nothing of this view is used after the controller has been told to destroy it.
  controller->DestroyAd(AdTypes::INTERSTITIAL);
}

void VarnelAdsInterstitial::OpenURL() {
  house_views::OpenStore(_varnelAds.Get(), AdTypes::INTERSTITIAL, appURL, appName);
}

void VarnelAdsInterstitial::SetAppRating() {
  house_views::FillRating(Components.RateStarsFill, Components.RateStarsValue);
}

engine::Routine VarnelAdsInterstitial::StartTimer() {
  // Real time: a game paused by a zero time scale still lets the player close the ad.
  while (adStarted) {
    co_await engine::WaitForSecondsRealtime{1};
    Timer += 1;
    // With a countdown of 5, the second tick gives 2 / 5 = 0.4.
    if (Components.CloseFill) Components.CloseFill->SetFillAmount(Timer / house_views::kCloseAfter);
    if (Timer >= house_views::kCloseAfter) {
      // Pins the ring at full, since a countdown that is not a whole number would overshoot: 5 /
      // 4.5 is above 1.
      if (Components.CloseFill) Components.CloseFill->SetFillAmount(1);
      if (Components.CloseBtn) Components.CloseBtn->interactable = true;
      // Ends the loop; the button stays unlocked.
      adStarted = false;
    }
  }
}

void VarnelAdsInterstitial::Report(nlohmann::ordered_json& fields) const {
  static constexpr std::tuple kReported{engine::Field{"Timer", &VarnelAdsInterstitial::Timer},
                                        engine::Field{"appURL", &VarnelAdsInterstitial::appURL},
                                        engine::Field{"appName", &VarnelAdsInterstitial::appName},
                                        engine::Field{"_varnelAds", &VarnelAdsInterstitial::_varnelAds},
                                        engine::Field{"adStarted", &VarnelAdsInterstitial::adStarted}};
  engine::ReportFields(fields, *this, kReported);
}

}  // namespace hunt
