#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "houseads/views/ad_widgets.h"

namespace hunt {

class VarnelAds;

// A full-screen promoted game whose close button unlocks after 5 seconds of real time.
class VarnelAdsInterstitial : public engine::Component {
 public:
  VarnelAdData Components;
  float Timer = 0;
  std::string appURL;
  std::string appName;
  engine::Ref<VarnelAds> _varnelAds;
  bool adStarted = false;

  void CreateAd(std::string name, std::string promo, std::string url, VarnelAds* controller);
  void CloseInterstitial();
  void OpenURL();
  void SetAppRating();

  void Report(nlohmann::ordered_json& fields) const override;

 private:
  engine::Routine StartTimer();
};

}  // namespace hunt
