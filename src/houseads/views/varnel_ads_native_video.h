/*
 * Holds the widgets, player and texts of a native video ad, filled through the create methods and
 * driven afterwards by the player's two events.
 */
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/ui/rect_transform.h"
#include "engine/video/video_player.h"
#include "houseads/views/ad_widgets.h"

namespace hunt {

class VarnelAds;

// A native ad with a video that asks for the next native video when its clip ends.
class VarnelAdsNativeVideo : public engine::Component {
 public:
  VarnelAdData Components;
  engine::Ref<engine::RectTransform> NativeObject;
  // Shown from BuildAd until the clip is prepared.
  engine::Ref<engine::GameObject> LoaderPanel;
  engine::Ref<VarnelAds> _varnelAds;
  // Found on this same object in Awake.
  engine::Ref<engine::VideoPlayer> player;
  std::string appURL;
  std::string appName;

  void CreateAd(VarnelAds* controller, std::string name, std::string promo, std::string videoURL, std::string url);
  void CreateAdWithPosition(VarnelAds* controller, float PosX, float PosY, std::string name, std::string promo,
                            std::string videoURL, std::string url);
  // Expects _varnelAds to be set already, and takes the store address before the clip's, the
  // reverse of CreateAd.
  void BuildAd(std::string name, std::string promo, std::string url, std::string videoURL);
  void OpenURL();
  void SetAppRating();

  void Report(nlohmann::ordered_json& fields) const override;

 protected:
  void Awake() override;

 private:
  void OnVideoLoaded(engine::VideoPlayer* source);
  void OnVideoEnded(engine::VideoPlayer* source);
};

}  // namespace hunt
