/*
 * Fills a native ad view with a promoted game and handles the tap on it. Both create methods store
 * the controller first and then hand over to BuildAd, which reads the textures from that
 * controller, fills the widgets, hooks up the download button and reports the display. The stored
 * appURL and appName serve the later tap, when OpenURL passes them on to the store helper.
 */
#include "houseads/views/varnel_ads_native.h"

#include <utility>

#include "engine/core/report_fields.h"
#include "houseads/varnel_ads.h"
#include "houseads/views/view_support.h"

namespace hunt {

void VarnelAdsNative::CreateAd(VarnelAds* controller, std::string name, std::string promo, std::string url) {
  _varnelAds = controller;
  BuildAd(std::move(name), std::move(promo), std::move(url));
}

void VarnelAdsNative::CreateAdWithPosition(VarnelAds* controller, float PosX, float PosY, std::string name,
                                           std::string promo, std::string url) {
  _varnelAds = controller;
  // Built before it is placed, and _varnelAds must already be set, since BuildAd takes the
  // pictures and the display report's target from it.
  BuildAd(std::move(name), std::move(promo), std::move(url));
  NativeObject = GetComponent<engine::RectTransform>();
  house_views::PlaceAt(*this, PosX, PosY);
}

void VarnelAdsNative::BuildAd(std::string name, std::string promo, std::string url) {
  appURL = std::move(url);
  appName = std::move(name);
  // Without a controller the pictures stay as they were, while the texts, rating and button are
  // still filled.
  if (auto* controller = _varnelAds.Get()) {
    if (Components.Icon) Components.Icon->texture = controller->nativeIcon;
    if (Components.AdImage) Components.AdImage->texture = controller->nativeAdImage;
  }
  if (Components.Name) Components.Name->text = appName;
  // The promo text is moved straight into its widget; unlike appName, no copy is kept in this
  // class.
  if (Components.PromoText) Components.PromoText->text = std::move(promo);
  SetAppRating();
  house_views::SetAction(Components.DownloadBtn, this, &VarnelAdsNative::OpenURL);
  house_views::ReportDisplay(_varnelAds.Get(), AdTypes::NATIVE, appName);
}

void VarnelAdsNative::OpenURL() { house_views::OpenStore(_varnelAds.Get(), AdTypes::NATIVE, appURL, appName); }

void VarnelAdsNative::SetAppRating() { house_views::FillRating(Components.RateStarsFill, Components.RateStarsValue); }

void VarnelAdsNative::Report(nlohmann::ordered_json& fields) const {
  static constexpr std::tuple kReported{engine::Field{"NativeObject", &VarnelAdsNative::NativeObject},
                                        engine::Field{"_varnelAds", &VarnelAdsNative::_varnelAds},
                                        engine::Field{"appURL", &VarnelAdsNative::appURL},
                                        engine::Field{"appName", &VarnelAdsNative::appName}};
  engine::ReportFields(fields, *this, kReported);
}

}  // namespace hunt
