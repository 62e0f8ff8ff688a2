#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/ui/rect_transform.h"
#include "houseads/views/ad_widgets.h"

namespace hunt {

class VarnelAds;

// A promoted game laid into the screen's own layout (picture, icon, name, promo), optionally placed.
class VarnelAdsNative : public engine::Component {
 public:
  VarnelAdData Components;
  engine::Ref<engine::RectTransform> NativeObject;
  engine::Ref<VarnelAds> _varnelAds;
  std::string appURL;
  std::string appName;

  void CreateAd(VarnelAds* controller, std::string name, std::string promo, std::string url);
  void CreateAdWithPosition(VarnelAds* controller, float PosX, float PosY, std::string name, std::string promo,
                            std::string url);
  void BuildAd(std::string name, std::string promo, std::string url);
  void OpenURL();
  void SetAppRating();

  void Report(nlohmann::ordered_json& fields) const override;
};

}  // namespace hunt
