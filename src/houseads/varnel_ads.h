#pragma once

// The house-ad controller: the catalogue of the maker's promoted games, their cached creatives,
// the rotation of each house-ad type and the shows. One per run, on the mediation controller's
// object, which hands itself in as the host before Initialize. Main thread only.
//
// Its work is spread over files by concern: the catalogue fetch (varnel_catalogue.cpp), the
// creative cache (varnel_cache.cpp), the rotation and requests (varnel_rotation.cpp), the shows
// and teardown (varnel_display.cpp).

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/instance_registry.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/texture.h"
#include "foundation/enums.h"
#include "houseads/ad_data.h"
#include "houseads/house_ad_controller.h"
#include "houseads/house_ad_host.h"

namespace hunt {

enum class Creative;  // houseads/varnel_type_slot.h

class VarnelAdsIcon;
class VarnelAdsBanner;
class VarnelAdsInterstitial;
class VarnelAdsInterstitialVideo;
class VarnelAdsNative;
class VarnelAdsNativeVideo;
class VarnelAdsVideo;

class VarnelAds : public engine::Component, public HouseAdController {
 public:
  // Raised once when the catalogue holds at least one project, before the first requests.
  static inline engine::Event<> OnAdsInitialized;
  static inline engine::Event<> OnAdsInitializeFailed;  // for listeners; nothing raises it
  // A video ad became ready (a waiting video show listens).
  static inline engine::Event<> OnVideoAdReady;
  static inline engine::Event<AdTypes> OnAdDisplayed;  // for listeners; nothing raises it

  // The creative base path on the house-ad server.
  static constexpr std::string_view kCreativePath = "/varnelads/ads/";
  // A cached creative younger than this many hours is used without downloading it again.
  static constexpr double kFreshHours = 168;

  // --- Catalogue (the catalogue and link fetches) ---
  bool isInitialized = false;
  std::vector<int32_t> projects;
  std::vector<AdData> adData;
  // Indexes into adData, each at most once.
  std::vector<int32_t> IconAds, BannerAds, InterstitialAds, InterstitialVideoAds, VideoAds, NativeAds, NativeVideoAds;

  // Loads the view templates, starts the catalogue fetch and listens for scene changes; nothing
  // once initialised.
  void Initialize() override;
  // FileLink of every record of `project` and creative kind `kind`, in order.
  static std::vector<std::string> GetLinks(int32_t project, int32_t kind, const std::vector<CrossPromoURL>& links);
  // PromoMessage of every record of `project`, in order; absent when there is none.
  static std::optional<std::vector<std::string>> GetPromoMessages(int32_t project, const std::vector<PromoText>& texts);
  // Builds adData and the seven lists from the catalogue and link answers (the link fetch's
  // steps 4 and 5, without the network); public for the benchmark and tests.
  void BuildCatalogue(const std::vector<int32_t>& projectList, const std::vector<PromoText>& promos,
                      const std::vector<CrossPromoURL>& links);

  // --- Creative cache ---
  // Downloads one creative to its cache path and counts it for `adType` one second of real time
  // after the write.
  engine::Routine AdDownloadHandler(std::string downloadURL, std::string saveURL, AdTypes adType, int totalFiles);
  static bool IsFileFresh(double hours) { return hours < kFreshHours; }
  static bool FileExists(const std::string& path);
  // Removes numbered folders of the persistent data folder whose project left the catalogue.
  void CleanExtraAds();
  // The cache path of a catalogue link inside the persistent data folder, or nullopt (logged)
  // when the link is not a relative path of one folder level.
  static std::optional<std::string> CachePath(std::string_view link);

  // --- Rotation and requests ---
  int32_t currentIcon = -1, currentBanner = -1, currentInterstitial = -1, currentInterstitialVideo = -1,
          currentVideo = -1, currentNative = -1, currentNativeVideo = -1;
  bool isIconAdReady = false, isBannerAdReady = false, isInterstitialAdReady = false,
       isInterstitialVideoAdReady = false, isVideoAdReady = false, isNativeAdReady = false,
       isNativeVideoAdReady = false;
  int32_t iconFilesCounter = 0, bannerFilesCounter = 0, interstitialFilesCounter = 0, interstitialVideoFilesCounter = 0,
          videoFilesCounter = 0, nativeFilesCounter = 0, nativeVideoFilesCounter = 0;
  int32_t seedValue = -1;

  void RequestIconAd();
  void RequestBanneAd();
  void RequestInterstitialAd();
  void RequestInterstitialVideoAd();
  void RequestVideoAd();
  void RequestNativeAd();
  void RequestNativeVideoAd();
  // One promo message of adData[adIndex] at random; empty when it has none.
  std::string GetPromoText(int32_t adIndex) const;

  // --- Shows and teardown ---
  // Textures decoded from cached images for the views; each show makes new ones.
  std::shared_ptr<engine::Texture2D> icon, bannerIcon, interstitialIcon, interstitialAdImage, nativeIcon, nativeAdImage;

  void ShowIconAd() override;
  void ShowBannerAd() override;
  bool ShowInterstitialAd() override;
  bool ShowInterstitialVideoAd() override;
  void ShowVideoAd() override;
  void ShowVideoWithPosition(float PosX, float PosY) override;
  bool ShowNativeAd() override;
  bool ShowNativeAdWithPosition(float PosX, float PosY) override;
  bool ShowNativeVideoAd() override;
  // Destroys every live view of the type and releases its textures.
  void DestroyAd(AdTypes adType) override;
  // Drops a waiting video show when the new scene is not "MainMenu".
  void OnSceneChanged(std::string current, std::string next);

  // --- HouseAdController ---
  void SetHost(HouseAdHost* owner) override { host_ = owner; }
  HouseAdHost* host() const { return host_; }
  bool IsInitialized() const override { return isInitialized; }
  bool IsInterstitialReady() const override { return isInterstitialAdReady; }
  bool IsInterstitialVideoReady() const override { return isInterstitialVideoAdReady; }
  bool IsNativeReady() const override { return isNativeAdReady; }
  bool IsNativeVideoReady() const override { return isNativeVideoAdReady; }

  void Report(nlohmann::ordered_json& fields) const override;

 protected:
  void OnDestroy() override;

 private:
  // Per-type state, one row per house-ad type (houseads/varnel_type_slot.h).
  struct TypeSlot;
  // The row of `adType`, or null for a type without one (REWARDED).
  static const TypeSlot* Slot(AdTypes adType);
  // Every row, in the order of the initial shuffle and the first requests.
  static std::span<const TypeSlot> Slots();

  engine::Routine FetchCatalogue();
  engine::Routine FetchLinks(std::vector<int32_t> projectList, std::vector<PromoText> promos);
  void ShuffleAdCounters();
  // The video and native shows, placed at {x, y} when given (varnel_display.cpp).
  // Forgets a show waiting for a video to become ready (at most one waits).
  void DropPendingVideoShow();
  void ShowVideo(std::optional<std::array<float, 2>> position);
  bool ShowNative(std::optional<std::array<float, 2>> position);
  void SetNextAdCounter(AdTypes adType);
  void AdRequestHandler(AdTypes adType);
  void AdRequestCompleted(AdTypes adType, int totalFiles);
  void RequestEnabledTypes();
  // The request operation of every type: starts Initialize when there is nothing to rotate yet.
  void RequestAd(AdTypes adType);
  // AdDownloadHandler knowing which creative it fetches: an image must decode to be kept.
  engine::Routine DownloadCreative(std::string downloadURL, std::string saveURL, AdTypes adType, int totalFiles,
                                   Creative creative);
  // The template path of the type's view for this run's orientation; empty when not registered.
  const std::string& TemplatePath(AdTypes adType) const;

  HouseAdHost* host_ = nullptr;
  // The seven templates' paths, by orientation, once loaded.
  std::array<std::string, 7> templates_{};
  bool listeningForScenes_ = false;
  // A catalogue or link fetch is under way: a request meanwhile must not start another.
  bool fetching_ = false;
  // Live views; a reference to a destroyed view reads as absent.
  engine::Ref<VarnelAdsIcon> iconView_;
  engine::Ref<VarnelAdsBanner> bannerView_;
  engine::Ref<VarnelAdsNative> nativeView_;
  engine::Ref<VarnelAdsNativeVideo> nativeVideoView_;
  engine::Ref<VarnelAdsVideo> videoView_;
  engine::Ref<VarnelAdsInterstitial> interstitialView_;
  engine::Ref<VarnelAdsInterstitialVideo> interstitialVideoView_;

  // Their listeners belong to the run.
  static inline const engine::ResetHook kClearEvents{"VarnelAds events", [] {
                                                       OnAdsInitialized.Clear();
                                                       OnAdsInitializeFailed.Clear();
                                                       OnVideoAdReady.Clear();
                                                       OnAdDisplayed.Clear();
                                                     }};
};

}  // namespace hunt
