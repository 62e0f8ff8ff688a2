#pragma once

#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/texture.h"
#include "houseads/views/ad_widgets.h"

namespace hunt {

class VarnelAds;

class VarnelAdsBanner : public engine::Component {
 public:
  VarnelAdData Components;
  std::string appURL;
  std::string appName;
  engine::Ref<VarnelAds> _varnelAds;  // set by the show before CreateAd, for the reports

  void CreateAd(std::shared_ptr<engine::Texture2D> texture, std::string name, std::string promo, std::string url);
  // Destroys the banner's own object (a close widget of the template may call it).
  void CloseInterstitial();
  void OpenURL();
  void SetAppRating();

  void Report(nlohmann::ordered_json& fields) const override;
};

}  // namespace hunt
