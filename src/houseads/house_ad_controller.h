#pragma once

#include "foundation/enums.h"
#include "houseads/house_ad_host.h"

namespace hunt {

// The house-ad controller as the mediation controller drives it (VarnelAds implements it). The
// mediation controller sits above the house-ad library, so it holds the controller through this.
class HouseAdController {
 public:
  // The mediation controller that carries this one; set before Initialize, lives as long.
  virtual void SetHost(HouseAdHost* host) = 0;
  virtual bool IsInitialized() const = 0;
  virtual void Initialize() = 0;

  virtual bool IsInterstitialReady() const = 0;
  virtual bool IsInterstitialVideoReady() const = 0;
  virtual bool IsNativeReady() const = 0;
  virtual bool IsNativeVideoReady() const = 0;

  virtual void ShowIconAd() = 0;
  virtual void ShowBannerAd() = 0;
  // The interstitial and native shows answer whether an ad went on screen.
  virtual bool ShowInterstitialAd() = 0;
  virtual bool ShowInterstitialVideoAd() = 0;
  virtual void ShowVideoAd() = 0;
  virtual void ShowVideoWithPosition(float PosX, float PosY) = 0;
  virtual bool ShowNativeAd() = 0;
  virtual bool ShowNativeAdWithPosition(float PosX, float PosY) = 0;
  virtual bool ShowNativeVideoAd() = 0;
  virtual void DestroyAd(AdTypes adType) = 0;

 protected:
  ~HouseAdController() = default;
};

}  // namespace hunt
