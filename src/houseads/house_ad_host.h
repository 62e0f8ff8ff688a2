#pragma once

#include <string_view>

#include "foundation/enums.h"

namespace hunt {

// What the house-ad library needs from the mediation controller that carries it: the
// interstitial gate and its timer, the analytics reports of displays and taps, and the mediation
// settings' per-type switches. The mediation controller implements it and hands itself to the
// house-ad controller before initialising it.
class HouseAdHost {
 public:
  // The interstitial gate is open (the ad timer has run out or is off).
  virtual bool InterstitialGateOpen() const = 0;
  // Closes the gate again for the ad timer's length; a closed house interstitial calls it.
  virtual void ResetAdTimer() = 0;
  virtual void CrossPromoAdDisplayed(AdTypes adType, std::string_view ApplicationName) = 0;
  virtual void CrossPromoAdClicked(AdTypes adType, std::string_view ApplicationName) = 0;
  // The mediation settings' switch for a house-ad type (EnableIconAd ... EnableNativeVideoAd);
  // false for a type without one.
  virtual bool HouseAdEnabled(AdTypes adType) const = 0;

 protected:
  ~HouseAdHost() = default;
};

}  // namespace hunt
