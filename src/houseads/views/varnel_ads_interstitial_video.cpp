/*
 * Plays a full-screen video ad from loading to replay. CreateAd subscribes to the player and
 * starts preparing the clip; the loaded or failed handler then resets the timers and starts a
 * one-second ticker, which reveals the close button and shows the time left. When the clip ends, a
 * still picture and the replay button take over, and ReplayVideo puts the video surface back and
 * starts the countdown again. The ticker runs while adStarted holds, so that flag and the timers
 * are set before RestartTimer.
 */
#include "houseads/views/varnel_ads_interstitial_video.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/core/report_fields.h"
#include "houseads/varnel_ads.h"
#include "houseads/views/view_support.h"

namespace hunt {
namespace {

// Hides the whole button object rather than just disabling it; showing it also makes it clickable.
void ShowCloseButton(const VarnelAdData& widgets, bool shown) {
  if (!widgets.CloseBtn) return;
  widgets.CloseBtn->gameObject().SetActive(shown);
  if (shown) widgets.CloseBtn->interactable = true;
}

void ShowPicture(const VarnelAdData& widgets, const std::shared_ptr<engine::Texture2D>& picture) {
  if (widgets.AdBG) widgets.AdBG->texture = picture;
  if (widgets.AdImage) widgets.AdImage->texture = picture;
}

}  // namespace

// Has to run before CreateAd, which skips loading the clip when there is no player.
void VarnelAdsInterstitialVideo::Awake() { player = GetComponent<engine::VideoPlayer>(); }

void VarnelAdsInterstitialVideo::CreateAd(std::string name, std::string promo, std::string url, std::string videoURL,
                                          VarnelAds* controller) {
  _varnelAds = controller;
  // Saves the template's video surface before the end picture replaces it on AdImage; ReplayVideo
  // restores it from here.
  if (Components.AdImage) InterstitialVideoTex = Components.AdImage->texture;
  house_views::SetShown(LoaderPanel, true);
  house_views::SetShown(ReplayButton, false);
  appURL = std::move(url);
  appName = std::move(name);
  if (controller && Components.Icon) Components.Icon->texture = controller->interstitialIcon;
  // Marks a countdown that has not begun; the loaded and failed handlers set it to 0.
  CloseTimer = -1;
  if (auto* video = player.Get()) {
    video->url = std::move(videoURL);
    // Both handlers are attached before Prepare, so a result that comes at once is not missed.
    video->prepareCompleted.Add(this, &VarnelAdsInterstitialVideo::OnVideoLoaded);
    video->errorReceived.Add(this, &VarnelAdsInterstitialVideo::OnVideoFailed);
    video->Prepare();
  }
  if (Components.Name) Components.Name->text = appName;
  if (Components.PromoText) Components.PromoText->text = std::move(promo);
  // No ticker runs while the clip loads, so the button stays hidden until loading has succeeded or
  // failed and the countdown has passed.
  ShowCloseButton(Components, false);
  SetAppRating();
  house_views::SetAction(Components.DownloadBtn, this, &VarnelAdsInterstitialVideo::OpenURL);
  house_views::SetAction(Components.CloseBtn, this, &VarnelAdsInterstitialVideo::CloseInterstitial);
  house_views::ReportDisplay(controller, AdTypes::INTERSTITIALVIDEO, appName);
}

void VarnelAdsInterstitialVideo::OnVideoLoaded(engine::VideoPlayer* source) {
  house_views::SetShown(LoaderPanel, false);
  source->Play();
  house_views::SetShown(ReplayButton, false);
  source->loopPointReached.Add(this, &VarnelAdsInterstitialVideo::OnVideoEnded);
  CloseTimer = 0;
  videoTimer = videoMaxTimer = source->length();
  // Preparation is over, so both of its handlers go; a later player error no longer reaches
  // OnVideoFailed.
  source->prepareCompleted.Remove(this, &VarnelAdsInterstitialVideo::OnVideoLoaded);
  source->errorReceived.Remove(this, &VarnelAdsInterstitialVideo::OnVideoFailed);
  adStarted = true;
  RestartTimer();
}

void VarnelAdsInterstitialVideo::OnVideoFailed(engine::VideoPlayer* source, std::string) {
  source->prepareCompleted.Remove(this, &VarnelAdsInterstitialVideo::OnVideoLoaded);
  source->errorReceived.Remove(this, &VarnelAdsInterstitialVideo::OnVideoFailed);
  // The loader stays up; there is no clip to count down, only the close button to unlock.
  CloseTimer = 0;
  // A zero length keeps the ticker out of its progress branch, so it just counts to the close
  // delay, shows the button and stops.
  videoTimer = videoMaxTimer = 0;
  adStarted = true;
  RestartTimer();
}

void VarnelAdsInterstitialVideo::OnVideoEnded(engine::VideoPlayer* source) {
  source->loopPointReached.Remove(this, &VarnelAdsInterstitialVideo::OnVideoEnded);
  if (VideoTimer) VideoTimer->gameObject().SetActive(false);
  // The picture also covers AdImage, the surface the video was shown on.
  if (auto* controller = _varnelAds.Get()) ShowPicture(Components, controller->interstitialAdImage);
  house_views::SetShown(ReplayButton, true);
}

void VarnelAdsInterstitialVideo::ReplayVideo() {
  auto* video = player.Get();
  if (!video) return;
  video->Stop();
  video->Play();
  // The countdown restarts, but a close button already shown is not hidden again.
  CloseTimer = 0;
  videoTimer = videoMaxTimer = video->length();
  house_views::SetShown(ReplayButton, false);
  if (VideoTimer) VideoTimer->gameObject().SetActive(true);
  ShowPicture(Components, InterstitialVideoTex);
  adStarted = true;
  RestartTimer();
  // Removed first so that a replay begun before the clip ended does not leave the handler attached
  // twice.
  video->loopPointReached.Remove(this, &VarnelAdsInterstitialVideo::OnVideoEnded);
  video->loopPointReached.Add(this, &VarnelAdsInterstitialVideo::OnVideoEnded);
}

void VarnelAdsInterstitialVideo::CloseInterstitial() {
  auto* controller = _varnelAds.Get();
  if (!controller) return;
  if (controller->host()) controller->host()->ResetAdTimer();
  // The player is released while the view still exists, before the controller is asked to destroy
  // the ad.
  if (auto* video = player.Get()) video->Release();
  controller->DestroyAd(AdTypes::INTERSTITIALVIDEO);
}

void VarnelAdsInterstitialVideo::OpenURL() {
  house_views::OpenStore(_varnelAds.Get(), AdTypes::INTERSTITIALVIDEO, appURL, appName);
}

void VarnelAdsInterstitialVideo::SetAppRating() {
  house_views::FillRating(Components.RateStarsFill, Components.RateStarsValue);
}

void VarnelAdsInterstitialVideo::RestartTimer() {
  // Two tickers at once would add 2 to CloseTimer each second and show the button too early.
  StopCoroutine(timer_);
  timer_ = StartCoroutine(StartTimer());
}

// Two clocks run here: CloseTimer counts real seconds, while the time left follows the player's
// own position, so a stalled clip does not delay the close button.
engine::Routine VarnelAdsInterstitialVideo::StartTimer() {
  while (adStarted) {
    co_await engine::WaitForSecondsRealtime{1};
    CloseTimer += 1;
    bool closable = CloseTimer >= house_views::kCloseAfter;
    if (closable) ShowCloseButton(Components, true);
    if (videoTimer > 0 && videoMaxTimer > 0) {
      // A vanished player counts as a fully played clip, so the time left drops to 0 and the loop
      // can end.
      double played = player ? player->time() : videoMaxTimer;
      videoTimer = std::max(0.0, videoMaxTimer - played);
      // The bar drains: 5 seconds into a 12-second clip, 7 are left, giving 7 / 12, about 0.58,
      // and the text "7".
      if (Components.CloseFill) Components.CloseFill->SetFillAmount(static_cast<float>(videoTimer / videoMaxTimer));
      if (VideoTimer) VideoTimer->text = fmt::format("{}", std::lround(videoTimer));
    } else if (closable) {
      // A clip shorter than the countdown keeps counting until the close button is there.
      videoTimer = 0;
      // Reached once the clip has no time left and the close delay has passed: a 3-second clip
      // ticks on until 5.
      adStarted = false;
    }
  }
}

// VideoTimer is the text widget and videoTimer the seconds left; the two names differ only in
// case. Components and timer_ are not reported.
void VarnelAdsInterstitialVideo::Report(nlohmann::ordered_json& fields) const {
  static constexpr std::tuple kReported{
      engine::Field{"LoaderPanel", &VarnelAdsInterstitialVideo::LoaderPanel},
      engine::Field{"ReplayButton", &VarnelAdsInterstitialVideo::ReplayButton},
      engine::Field{"VideoTimer", &VarnelAdsInterstitialVideo::VideoTimer},
      engine::Field{"_varnelAds", &VarnelAdsInterstitialVideo::_varnelAds},
      engine::Field{"player", &VarnelAdsInterstitialVideo::player},
      engine::Field{"InterstitialVideoTex", &VarnelAdsInterstitialVideo::InterstitialVideoTex},
      engine::Field{"CloseTimer", &VarnelAdsInterstitialVideo::CloseTimer},
      engine::Field{"videoTimer", &VarnelAdsInterstitialVideo::videoTimer},
      engine::Field{"videoMaxTimer", &VarnelAdsInterstitialVideo::videoMaxTimer},
      engine::Field{"appURL", &VarnelAdsInterstitialVideo::appURL},
      engine::Field{"appName", &VarnelAdsInterstitialVideo::appName},
      engine::Field{"adStarted", &VarnelAdsInterstitialVideo::adStarted}};
  engine::ReportFields(fields, *this, kReported);
}

}  // namespace hunt
