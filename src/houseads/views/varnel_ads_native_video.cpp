/*
 * Fills a native ad whose picture is a video clip and chains one clip to the next. BuildAd shows
 * the loader, sets the clip and starts preparing it; OnVideoLoaded then hides the loader, plays
 * the clip and hooks its end. OnVideoEnded asks the controller for another ad. The two player
 * events are hooked and unhooked by hand, so a reused view has one pending handler per event at
 * most.
 */
#include "houseads/views/varnel_ads_native_video.h"

#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/report_fields.h"
#include "houseads/varnel_ads.h"
#include "houseads/views/view_support.h"

namespace hunt {

// BuildAd and the event hooks depend on this lookup, so it has to run before the first fill; with
// no player found, BuildAd skips the video steps.
void VarnelAdsNativeVideo::Awake() { player = GetComponent<engine::VideoPlayer>(); }

void VarnelAdsNativeVideo::CreateAd(VarnelAds* controller, std::string name, std::string promo, std::string videoURL,
                                    std::string url) {
  _varnelAds = controller;
  // The two addresses change places here: CreateAd takes videoURL before url, BuildAd takes url
  // before videoURL. Both are strings, so the compiler would not notice a swap.
  BuildAd(std::move(name), std::move(promo), std::move(url), std::move(videoURL));
}

void VarnelAdsNativeVideo::CreateAdWithPosition(VarnelAds* controller, float PosX, float PosY, std::string name,
                                                std::string promo, std::string videoURL, std::string url) {
  _varnelAds = controller;
  BuildAd(std::move(name), std::move(promo), std::move(url), std::move(videoURL));
  NativeObject = GetComponent<engine::RectTransform>();
  house_views::PlaceAt(*this, PosX, PosY);
}

void VarnelAdsNativeVideo::BuildAd(std::string name, std::string promo, std::string url, std::string videoURL) {
  // Covers the view until OnVideoLoaded reports the new clip ready.
  house_views::SetShown(LoaderPanel, true);
  appURL = std::move(url);
  appName = std::move(name);
  if (auto* video = player.Get()) {
    // A refill while the last clip still plays: only the new clip's end chains.
    video->loopPointReached.Remove(this, &VarnelAdsNativeVideo::OnVideoEnded);
    video->url = std::move(videoURL);
  }
  if (auto* controller = _varnelAds.Get(); controller && Components.Icon) {
    Components.Icon->texture = controller->nativeIcon;
  }
  if (Components.Name) Components.Name->text = appName;
  if (Components.PromoText) Components.PromoText->text = std::move(promo);
  if (auto* video = player.Get()) {
    // Removing first keeps a single handler when a refill arrives while the former clip is still
    // being prepared.
    video->prepareCompleted.Remove(this, &VarnelAdsNativeVideo::OnVideoLoaded);
    video->prepareCompleted.Add(this, &VarnelAdsNativeVideo::OnVideoLoaded);
    // Comes after the url and the handler are set, so the right clip is prepared and its
    // completion is heard.
    video->Prepare();
  }
  SetAppRating();
  house_views::SetAction(Components.DownloadBtn, this, &VarnelAdsNativeVideo::OpenURL);
  // Reported as a native ad: the analytics have no native-video kind.
  house_views::ReportDisplay(_varnelAds.Get(), AdTypes::NATIVE, appName);
}

void VarnelAdsNativeVideo::OnVideoLoaded(engine::VideoPlayer* source) {
  house_views::SetShown(LoaderPanel, false);
  source->Play();
  // The end is hooked once the clip is playing, again with a removal first so that one end gives
  // one request.
  source->loopPointReached.Remove(this, &VarnelAdsNativeVideo::OnVideoEnded);
  source->loopPointReached.Add(this, &VarnelAdsNativeVideo::OnVideoEnded);
  // The handler serves one preparation; the next BuildAd adds it again.
  source->prepareCompleted.Remove(this, &VarnelAdsNativeVideo::OnVideoLoaded);
}

void VarnelAdsNativeVideo::OnVideoEnded(engine::VideoPlayer* source) {
  // Unhooked before the controller is asked, so a clip that loops, or stays for lack of a next
  // one, does not ask again at its next end.
  source->loopPointReached.Remove(this, &VarnelAdsNativeVideo::OnVideoEnded);
  // With nothing ready the view keeps its last frame.
  if (auto* controller = _varnelAds.Get()) controller->ShowNativeVideoAd();
}

void VarnelAdsNativeVideo::OpenURL() { house_views::OpenStore(_varnelAds.Get(), AdTypes::NATIVE, appURL, appName); }

void VarnelAdsNativeVideo::SetAppRating() {
  house_views::FillRating(Components.RateStarsFill, Components.RateStarsValue);
}

void VarnelAdsNativeVideo::Report(nlohmann::ordered_json& fields) const {
  static constexpr std::tuple kReported{engine::Field{"NativeObject", &VarnelAdsNativeVideo::NativeObject},
                                        engine::Field{"LoaderPanel", &VarnelAdsNativeVideo::LoaderPanel},
                                        engine::Field{"_varnelAds", &VarnelAdsNativeVideo::_varnelAds},
                                        engine::Field{"player", &VarnelAdsNativeVideo::player},
                                        engine::Field{"appURL", &VarnelAdsNativeVideo::appURL},
                                        engine::Field{"appName", &VarnelAdsNativeVideo::appName}};
  engine::ReportFields(fields, *this, kReported);
}

}  // namespace hunt
