/*
 * Plays a promoted game's clip, opens its store page on a tap and asks for another clip at the
 * end. A create method records the controller and whether the view was placed, and BuildAd starts
 * playback and reports the display. When the player reaches the clip's end, OnVideoComplete uses
 * that record to request the next ad in the same form. The end event is hooked while the component
 * is enabled.
 */
#include "houseads/views/varnel_ads_video.h"

#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/report_fields.h"
#include "engine/ui/button.h"
#include "houseads/varnel_ads.h"
#include "houseads/views/view_support.h"

namespace hunt {

void VarnelAdsVideo::Awake() { player = GetComponent<engine::VideoPlayer>(); }

// Paired with OnDisable, so each enabling adds one handler and a disabled view requests nothing.
// It needs the player that Awake found.
void VarnelAdsVideo::OnEnable() {
  if (auto* video = player.Get()) video->loopPointReached.Add(this, &VarnelAdsVideo::OnVideoComplete);
}

void VarnelAdsVideo::OnDisable() {
  if (auto* video = player.Get()) video->loopPointReached.Remove(this, &VarnelAdsVideo::OnVideoComplete);
}

void VarnelAdsVideo::CreateAd(std::string videoUrl, std::string name, std::string appurl, VarnelAds* controller) {
  _varnelAds = controller;
  // Reset explicitly because a view placed earlier may be refilled without a position.
  withPosition = false;
  BuildAd(std::move(videoUrl), std::move(name), std::move(appurl));
}

void VarnelAdsVideo::CreateAdWithPosition(float PosX, float PosY, std::string videoUrl, std::string name,
                                          std::string appurl, VarnelAds* controller) {
  _varnelAds = controller;
  withPosition = true;
  BuildAd(std::move(videoUrl), std::move(name), std::move(appurl));
  // Kept so that OnVideoComplete can ask for the next video at the same spot.
  Pos = {PosX, PosY};
  VideoObject = GetComponent<engine::RectTransform>();
  house_views::PlaceAt(*this, PosX, PosY);
}

// Unlike the native video view, it calls Play directly, with no loader and no wait for the
// prepared event.
void VarnelAdsVideo::BuildAd(std::string videoUrl, std::string name, std::string appurl) {
  appURL = std::move(appurl);
  appName = std::move(name);
  if (AppName) AppName->text = appName;
  if (auto* video = player.Get()) {
    video->url = std::move(videoUrl);
    video->Play();
  }
  // The button has no field of its own; it is looked up among the children on each fill, and
  // without one the ad simply has no tap action.
  if (auto* button = gameObject().GetComponentInChildren<engine::Button>(true)) {
    house_views::SetAction(engine::Ref<engine::Button>(button), this, &VarnelAdsVideo::OpenURL);
  }
  house_views::ReportDisplay(_varnelAds.Get(), AdTypes::VIDEO, appName);
}

void VarnelAdsVideo::OnVideoComplete(engine::VideoPlayer*) {
  auto* controller = _varnelAds.Get();
  // With no controller there is nobody to ask, so the chain of videos ends here.
  if (!controller) return;
  if (withPosition) {
    controller->ShowVideoWithPosition(Pos.x, Pos.y);
  } else {
    controller->ShowVideoAd();
  }
}

void VarnelAdsVideo::OpenURL() { house_views::OpenStore(_varnelAds.Get(), AdTypes::VIDEO, appURL, appName); }

void VarnelAdsVideo::Report(nlohmann::ordered_json& fields) const {
  static constexpr std::tuple kReported{engine::Field{"AppName", &VarnelAdsVideo::AppName},
                                        engine::Field{"player", &VarnelAdsVideo::player},
                                        engine::Field{"appURL", &VarnelAdsVideo::appURL},
                                        engine::Field{"appName", &VarnelAdsVideo::appName},
                                        engine::Field{"VideoObject", &VarnelAdsVideo::VideoObject},
                                        engine::Field{"withPosition", &VarnelAdsVideo::withPosition},
                                        engine::Field{"Pos", &VarnelAdsVideo::Pos},
                                        engine::Field{"_varnelAds", &VarnelAdsVideo::_varnelAds}};
  engine::ReportFields(fields, *this, kReported);
}

}  // namespace hunt
