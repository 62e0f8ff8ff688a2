/*
 * Fills an icon view from the controller's current icon and keeps it rotating. CreateAd stores the
 * link and name for the button, then starts a timer that asks the controller for another icon when
 * it runs out.
 */
#include "houseads/views/varnel_ads_icon.h"

#include <utility>

#include "engine/core/report_fields.h"
#include "houseads/varnel_ads.h"
#include "houseads/views/view_support.h"

namespace hunt {

void VarnelAdsIcon::CreateAd(VarnelAds* controller, std::string name, std::string url) {
  _varnelAds = controller;
  appURL = std::move(url);
  appName = std::move(name);
  // Without a controller the old picture is cleared, so it cannot stay beside the new name.
  if (Components.Icon) Components.Icon->texture = controller ? controller->icon : nullptr;
  if (Components.Name) Components.Name->text = appName;
  SetAppRating();
  house_views::SetAction(Components.DownloadBtn, this, &VarnelAdsIcon::OpenURL);
  // Each fill restarts the rotation, so only one timer runs.
  StopCoroutine(timer_);
  timer_ = StartCoroutine(IconTimer());
  house_views::ReportDisplay(controller, AdTypes::ICON, appName);
}

void VarnelAdsIcon::OpenURL() { house_views::OpenStore(_varnelAds.Get(), AdTypes::ICON, appURL, appName); }

void VarnelAdsIcon::SetAppRating() { house_views::FillRating(Components.RateStarsFill, Components.RateStarsValue); }

// Waits once and ends; the rotation goes on when a later CreateAd starts a new timer.
engine::Routine VarnelAdsIcon::IconTimer() {
  co_await engine::WaitForSeconds{IconTime};
  // Looked up after the wait, as the controller may have gone in the meantime.
  if (auto* controller = _varnelAds.Get()) controller->ShowIconAd();
}

void VarnelAdsIcon::Report(nlohmann::ordered_json& fields) const {
  static constexpr std::tuple kReported{
      engine::Field{"appURL", &VarnelAdsIcon::appURL}, engine::Field{"appName", &VarnelAdsIcon::appName},
      engine::Field{"IconTime", &VarnelAdsIcon::IconTime}, engine::Field{"_varnelAds", &VarnelAdsIcon::_varnelAds}};
  engine::ReportFields(fields, *this, kReported);
}

}  // namespace hunt
