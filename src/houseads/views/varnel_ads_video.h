/*
 * Holds the state of a chained video ad: the player and label it fills, the store data for a tap,
 * and the placement to reuse for the next clip.
 */
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/video/video_player.h"

namespace hunt {

class VarnelAds;

// A promoted-game video that plays at once and asks for the next one when it ends.
class VarnelAdsVideo : public engine::Component {
 public:
  // The label widget; appName below, which differs by case alone, is the string shown in it and
  // sent with reports.
  engine::Ref<engine::Text> AppName;
  engine::Ref<engine::VideoPlayer> player;
  std::string appURL;
  std::string appName;
  engine::Ref<engine::RectTransform> VideoObject;
  // Chooses which request OnVideoComplete makes; Pos is read there when this is true.
  bool withPosition = false;
  engine::Vector2 Pos{0, 0};
  engine::Ref<VarnelAds> _varnelAds;

  void CreateAd(std::string videoUrl, std::string name, std::string appurl, VarnelAds* controller);
  void CreateAdWithPosition(float PosX, float PosY, std::string videoUrl, std::string name, std::string appurl,
                            VarnelAds* controller);
  // Set _varnelAds before calling, or the display is not reported.
  void BuildAd(std::string videoUrl, std::string name, std::string appurl);
  void OpenURL();

  void Report(nlohmann::ordered_json& fields) const override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnVideoComplete(engine::VideoPlayer* source);
};

}  // namespace hunt
