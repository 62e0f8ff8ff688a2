#pragma once

#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "engine/core/texture.h"
#include "engine/ui/text.h"
#include "engine/video/video_player.h"
#include "houseads/views/ad_widgets.h"

namespace hunt {

class VarnelAds;

// A full-screen promoted-game video with a loader, progress, a close button shown 5 seconds after
// playback starts, the still picture and a replay button at its end.
class VarnelAdsInterstitialVideo : public engine::Component {
 public:
  VarnelAdData Components;
  engine::Ref<engine::GameObject> LoaderPanel;
  engine::Ref<engine::GameObject> ReplayButton;
  engine::Ref<engine::Text> VideoTimer;
  engine::Ref<VarnelAds> _varnelAds;
  engine::Ref<engine::VideoPlayer> player;
  std::shared_ptr<engine::Texture2D> InterstitialVideoTex;
  float CloseTimer = 0;
  double videoTimer = 0;
  double videoMaxTimer = 0;
  std::string appURL;
  std::string appName;
  bool adStarted = false;

  void CreateAd(std::string name, std::string promo, std::string url, std::string videoURL, VarnelAds* controller);
  void ReplayVideo();
  void CloseInterstitial();
  void OpenURL();
  void SetAppRating();

  void Report(nlohmann::ordered_json& fields) const override;

 protected:
  void Awake() override;

 private:
  void OnVideoLoaded(engine::VideoPlayer* source);
  void OnVideoEnded(engine::VideoPlayer* source);
  // A clip that cannot be prepared still lets the player close the ad once the countdown ends.
  void OnVideoFailed(engine::VideoPlayer* source, std::string reason);
  void RestartTimer();
  engine::Routine StartTimer();
  engine::Coroutine timer_;
};

}  // namespace hunt
