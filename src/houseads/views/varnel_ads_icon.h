#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "houseads/views/ad_widgets.h"

namespace hunt {

class VarnelAds;

// A small promoted-game icon that shows the next prepared game every IconTime seconds of game time.
class VarnelAdsIcon : public engine::Component {
 public:
  IconData Components;
  std::string appURL;
  std::string appName;
  float IconTime = 12;
  engine::Ref<VarnelAds> _varnelAds;

  void CreateAd(VarnelAds* controller, std::string name, std::string url);
  // The download button's action: opens the store page and reports the tap.
  void OpenURL();
  void SetAppRating();

  void Report(nlohmann::ordered_json& fields) const override;

 private:
  engine::Routine IconTimer();
  engine::Coroutine timer_;
};

}  // namespace hunt
