#include "mediation/bk_settings.h"

#include <memory>
#include <tuple>

#include <nlohmann/json.hpp>

#include "engine/core/debug.h"
#include "engine/core/instance_registry.h"
#include "engine/core/resources.h"
#include "foundation/json_members.h"
#include "foundation/settings_asset_loader.h"

namespace hunt {
namespace {

constexpr std::string_view kResourcePath = "Varnel/Brokett/BKSettings";
constexpr std::string_view kContext = "BKSettings";

engine::RunLongInstance<BKSettings>& Slot() {
  static engine::RunLongInstance<BKSettings> instance("BKSettings");
  return instance;
}

constexpr auto kAssetFields = std::tuple{
    engine::Field{"EnablePlugin", &BKSettings::EnablePlugin},
    engine::Field{"UserSignature", &BKSettings::UserSignature},
    engine::Field{"BundleIdentifier", &BKSettings::BundleIdentifier},
    engine::Field{"Brand", &BKSettings::Brand},
    engine::Field{"Platform", &BKSettings::Platform},
    engine::Field{"EnableTimer", &BKSettings::EnableTimer},
    engine::Field{"TimerValue", &BKSettings::TimerValue},
    engine::Field{"MEDKEY_Google", &BKSettings::MEDKEY_Google},
    engine::Field{"MEDKEY_Amazon", &BKSettings::MEDKEY_Amazon},
    engine::Field{"MEDKEY_Apple", &BKSettings::MEDKEY_Apple},
    engine::Field{"AdmobIDs_Google", &BKSettings::AdmobIDs_Google},
    engine::Field{"AdmobIDs_Amazon", &BKSettings::AdmobIDs_Amazon},
    engine::Field{"AdmobIDs_Apple", &BKSettings::AdmobIDs_Apple},
    engine::Field{"Facebook_AppID", &BKSettings::Facebook_AppID},
    engine::Field{"FramePlay_GameID", &BKSettings::FramePlay_GameID},
    engine::Field{"FramePlay_APIKey", &BKSettings::FramePlay_APIKey},
    engine::Field{"GameAnalyticsIDs_Google", &BKSettings::GameAnalyticsIDs_Google},
    engine::Field{"GameAnalyticsIDs_Amazon", &BKSettings::GameAnalyticsIDs_Amazon},
    engine::Field{"GameAnalyticsIDs_Apple", &BKSettings::GameAnalyticsIDs_Apple},
    engine::Field{"Google_IDs", &BKSettings::Google_IDs},
    engine::Field{"Amazon_IDs", &BKSettings::Amazon_IDs},
    engine::Field{"Apple_IDs", &BKSettings::Apple_IDs},
    engine::Field{"banner_Google", &BKSettings::banner_Google},
    engine::Field{"banner_Apple", &BKSettings::banner_Apple},
    engine::Field{"banner_Amazon", &BKSettings::banner_Amazon},
    engine::Field{"error", &BKSettings::error},
    engine::Field{"SKAdNetworkIDs", &BKSettings::SKAdNetworkIDs},
    engine::Field{"BannerSize", &BKSettings::BannerSize},
    engine::Field{"BannerPosition", &BKSettings::BannerPosition},
    engine::Field{"enableIconAd", &BKSettings::enableIconAd},
    engine::Field{"enableBannerAd", &BKSettings::enableBannerAd},
    engine::Field{"enableInterstitialAd", &BKSettings::enableInterstitialAd},
    engine::Field{"enableIntersitialVideoAd", &BKSettings::enableIntersitialVideoAd},
    engine::Field{"enableVideoAd", &BKSettings::enableVideoAd},
    engine::Field{"enableNativeAd", &BKSettings::enableNativeAd},
    engine::Field{"enableNativeVideoAd", &BKSettings::enableNativeVideoAd},
    engine::Field{"Logs", &BKSettings::Logs},
    engine::Field{"Validation", &BKSettings::Validation},
};

}  // namespace

AdIds::AdIds(std::string iSKey, std::string admobAppId, std::string fBAppId, std::string gAGameKey,
             std::string gASecretKey, std::string fPGameId, std::string fPAPIKey)
    : ISKey(std::move(iSKey)),
      AdmobAppId(std::move(admobAppId)),
      FBAppId(std::move(fBAppId)),
      GAGameKey(std::move(gAGameKey)),
      GASecretKey(std::move(gASecretKey)),
      FPGameId(std::move(fPGameId)),
      FPAPIKey(std::move(fPAPIKey)) {}

BKSettings& BKSettings::Instance() {
  return LoadSettingsAsset(Slot(), kResourcePath, "BKSettings",
                           [](const nlohmann::ordered_json& asset, BKSettings& settings) {
                             ReadAssetFields(asset, kContext, settings, kAssetFields);
                           });
}

void BKSettings::Unload() { Slot().Reset(); }

Brands BKSettings::GetBrand() { return Instance().Brand; }
Platforms BKSettings::GetPlatform() { return Instance().Platform; }
bool BKSettings::GetLogs() { return Instance().Logs; }

void BKSettings::SetBrand(Brands brand) { Instance().Brand = brand; }
void BKSettings::SetLogs(bool logs) { Instance().Logs = logs; }
void BKSettings::SetPlatform(Platforms platform) { Instance().Platform = platform; }

}  // namespace hunt

// The mediation controller's reads and its server hand-over, kept minimal until the settings'
// full operations arrive.
namespace hunt {

void from_json(const nlohmann::ordered_json& json, BannerData& data) {
  if (auto it = json.find("Platform"); it != json.end()) it->get_to(data.Platform);
  if (auto it = json.find("BannerSize"); it != json.end()) it->get_to(data.BannerSize);
  if (auto it = json.find("BannerPosition"); it != json.end()) it->get_to(data.BannerPosition);
  if (auto it = json.find("AdTimer"); it != json.end()) it->get_to(data.AdTimer);
}

void from_json(const nlohmann::ordered_json& json, AdIdData& data) {
  if (auto it = json.find("Platform"); it != json.end()) it->get_to(data.Platform);
  if (auto it = json.find("Network"); it != json.end()) it->get_to(data.Network);
  if (auto it = json.find("AdKey"); it != json.end()) it->get_to(data.AdKey);
}

std::string BKSettings::GetSignature() { return Instance().UserSignature; }
bool BKSettings::IsAdTimerEnabled() { return Instance().EnableTimer; }
float BKSettings::GetAdTimer() { return Instance().TimerValue; }
std::string BKSettings::GetMediationKey_Google() { return Instance().MEDKEY_Google; }
std::string BKSettings::GetMediationKey_Apple() { return Instance().MEDKEY_Apple; }
bool BKSettings::GetValidation() { return Instance().Validation; }
int32_t BKSettings::GetBannerPosition() { return Instance().BannerPosition; }

packages::ad_network::BannerSize BKSettings::GetBannerSize() {
  using packages::ad_network::BannerSize;
  switch (Instance().BannerSize) {
    case BannerSizes::LARGE:
      return BannerSize::LARGE;
    case BannerSizes::RECTANGLE:
      return BannerSize::RECTANGLE;
    case BannerSizes::BANNER:
      return BannerSize::BANNER;
    default:
      return BannerSize::SMART;
  }
}

void BKSettings::SetMediationDataFromServer(const std::vector<BannerData>& bannerData,
                                            const std::vector<AdIdData>& adIdData) {
  auto& settings = Instance();
  settings.banner_Google = settings.banner_Apple = settings.banner_Amazon = BannerData{};
  for (const auto& banner : bannerData) {
    BannerData* slot = banner.Platform == "Google"   ? &settings.banner_Google
                       : banner.Platform == "Apple"  ? &settings.banner_Apple
                       : banner.Platform == "Amazon" ? &settings.banner_Amazon
                                                     : nullptr;
    if (!slot) continue;
    *slot = banner;
    settings.EnableTimer = true;
    if (EnumName(settings.Platform) == banner.Platform) settings.TimerValue = banner.AdTimer;
  }
  settings.Google_IDs = settings.Amazon_IDs = settings.Apple_IDs = AdIds{};
  for (const auto& id : adIdData) {
    AdIds* ids = id.Platform == "Google"                           ? &settings.Google_IDs
                 : id.Platform == "Apple"                          ? &settings.Apple_IDs
                 : id.Platform == "Amazon" || id.Platform == "UDP" ? &settings.Amazon_IDs
                                                                   : nullptr;
    if (ids && id.Network == "ISKey") ids->ISKey = id.AdKey;
  }
  settings.MEDKEY_Google = settings.Google_IDs.ISKey;
  settings.MEDKEY_Amazon = settings.Amazon_IDs.ISKey;
  settings.MEDKEY_Apple = settings.Apple_IDs.ISKey;
  const BannerData* own = settings.Platform == Platforms::Google   ? &settings.banner_Google
                          : settings.Platform == Platforms::Apple  ? &settings.banner_Apple
                          : settings.Platform == Platforms::Amazon ? &settings.banner_Amazon
                                                                   : nullptr;
  if (own) {
    settings.BannerSize = static_cast<BannerSizes>(own->BannerSize);
    settings.BannerPosition = own->BannerPosition;
  }
}

}  // namespace hunt
