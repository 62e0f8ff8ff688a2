/*
 * Fills a banner with one promoted project's picture, texts and rating, then reports the display.
 * The link and name stay in the component because the download button reads them later, when it is
 * tapped. The controller reference has to be set before CreateAd, which passes it straight to the
 * report.
 */
#include "houseads/views/varnel_ads_banner.h"

#include <utility>

#include "engine/core/report_fields.h"
#include "engine/core/world.h"
#include "houseads/varnel_ads.h"
#include "houseads/views/view_support.h"

namespace hunt {

void VarnelAdsBanner::CreateAd(std::shared_ptr<engine::Texture2D> texture, std::string name, std::string promo,
                               std::string url) {
  appURL = std::move(url);
  appName = std::move(name);
  if (Components.Icon) Components.Icon->texture = std::move(texture);
  // Copied rather than moved: the report below and OpenURL still need the name. Widgets a template
  // leaves out are skipped.
  if (Components.Name) Components.Name->text = appName;
  if (Components.PromoText) Components.PromoText->text = std::move(promo);
  house_views::SetAction(Components.DownloadBtn, this, &VarnelAdsBanner::OpenURL);
  SetAppRating();
  house_views::ReportDisplay(_varnelAds.Get(), AdTypes::BANNER, appName);
}

void VarnelAdsBanner::CloseInterstitial() { engine::Destroy(&gameObject()); }

void VarnelAdsBanner::OpenURL() { house_views::OpenStore(_varnelAds.Get(), AdTypes::BANNER, appURL, appName); }

void VarnelAdsBanner::SetAppRating() { house_views::FillRating(Components.RateStarsFill, Components.RateStarsValue); }

void VarnelAdsBanner::Report(nlohmann::ordered_json& fields) const {
  static constexpr std::tuple kReported{engine::Field{"appURL", &VarnelAdsBanner::appURL},
                                        engine::Field{"appName", &VarnelAdsBanner::appName}};
  engine::ReportFields(fields, *this, kReported);
}

}  // namespace hunt
