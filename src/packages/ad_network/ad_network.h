#pragma once

// The ad-network SDK as the game sees it: consent and metadata, an app key, one banner, one
// interstitial and one rewarded video. Ads load after a short delay of real time (game frames on
// the real clock, so a paused game still loads), an interstitial or rewarded video covers the
// screen until its close button is tapped, and a rewarded video pays when it closes after its
// countdown. Every call that asks for something is written to the trace as an "ad" event whose
// "sdk" member names it (so it stays apart from the ads facade's "call"s); the two questions
// (IsInterstitialReady, IsRewardedVideoAvailable) change nothing and are not recorded. The app key
// shows as "***".
//
// Main thread only. Events are raised from the frame's update pass, never inside the call that
// asked for the ad.

#include <string>
#include <string_view>

#include "engine/core/event.h"

namespace packages::ad_network {

enum class BannerSize { BANNER, LARGE, RECTANGLE, SMART };
std::string_view ToString(BannerSize size);

// What the SDK answers to every load, for tests and the headless runner.
enum class Failure {
  None,
  NoFill,       // loads end without an ad: banners report "No fill", nothing else becomes ready
  LoadFailure,  // loads fail: banners report "Load failed", nothing else becomes ready
  InitFailure,  // Init does not take: banners report "Init failed", nothing else becomes ready
};

struct AdNetworkOptions {
  float loadDelaySeconds = 1.0f;   // real time from a load request to its answer
  float closeAfterSeconds = 5.0f;  // real time before a full-screen ad offers its close button
  Failure failure = Failure::None;
};

// The options in force. Reset at each run to the defaults, then HUNTGAME_AD_NETWORK_FAILURE
// ("nofill", "loadfailure" or "initfailure") when it is set.
AdNetworkOptions& Options();

// What the SDK holds, for tests and probes.
struct AdNetworkState {
  bool initialized = false;
  bool consent = false;
  bool paused = false;
  bool bannerLoaded = false;
  bool bannerVisible = false;
  bool interstitialReady = false;
  bool rewardedVideoAvailable = false;
  bool showing = false;  // a full-screen ad covers the game
};
const AdNetworkState& State();
// The metadata value of `key`, or empty.
std::string MetaData(std::string_view key);

// Calls, as the SDK's own API offers them.
void SetConsent(bool consent);
void SetMetaData(std::string key, std::string value);
void ValidateIntegration();
// Starts the SDK; an empty key is refused with a log line. The rewarded video starts loading.
void Init(std::string_view appKey);
// Loads one banner (replacing the current one); it is shown only by DisplayBanner.
void LoadBanner(BannerSize size, int position);
void DisplayBanner();
void HideBanner();
void DestroyBanner();
void LoadInterstitial();
bool IsInterstitialReady();
void ShowInterstitial();
bool IsRewardedVideoAvailable();
void ShowRewardedVideo();
void OnApplicationPause(bool paused);

// The six events. The failed banner carries the error text; the reward carries the placement.
inline engine::Event<> BannerAdLoaded;
inline engine::Event<std::string> BannerAdLoadFailed;
inline engine::Event<> InterstitialAdReady;
inline engine::Event<> InterstitialAdClosed;
inline engine::Event<bool> RewardedVideoAvailabilityChanged;
inline engine::Event<std::string> RewardedVideoAdRewarded;

// Names of the full-screen ad's objects.
inline constexpr std::string_view kOverlayName = "AdNetworkOverlay";
inline constexpr std::string_view kCloseButtonName = "AdClose";

}  // namespace packages::ad_network
