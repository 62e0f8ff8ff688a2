#include "mediation/bk_settings.h"

#include <memory>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/debug.h"
#include "engine/core/instance_registry.h"
#include "engine/core/resources.h"
#include "foundation/json_members.h"

namespace hunt {
namespace {

constexpr std::string_view kResourcePath = "Varnel/Brokett/BKSettings";
constexpr std::string_view kContext = "BKSettings";

engine::RunLongInstance<BKSettings>& Slot() {
  static engine::RunLongInstance<BKSettings> instance("BKSettings");
  return instance;
}

// A nested record of the asset: the object itself, or null (logged) when it is of another kind.
const nlohmann::ordered_json* NestedObject(const nlohmann::ordered_json& asset, std::string_view name) {
  auto found = asset.find(name);
  if (found == asset.end()) return nullptr;
  if (!found->is_object()) {
    LogBadAssetMember(kContext, name, "an object");
    return nullptr;
  }
  return &*found;
}

void ReadAdMobIDs(const nlohmann::ordered_json& asset, std::string_view name, BKSettings::AdMobIDs& ids) {
  if (const auto* object = NestedObject(asset, name)) {
    ReadAssetMember(*object, fmt::format("{}.{}", kContext, name), "AppID", ids.AppID);
  }
}

void ReadGameAnalyticsIDs(const nlohmann::ordered_json& asset, std::string_view name,
                          BKSettings::GameAnalyticsIDs& ids) {
  if (const auto* object = NestedObject(asset, name)) {
    std::string context = fmt::format("{}.{}", kContext, name);
    ReadAssetMember(*object, context, "GameKey", ids.GameKey);
    ReadAssetMember(*object, context, "SecretKey", ids.SecretKey);
  }
}

void ReadAdIds(const nlohmann::ordered_json& asset, std::string_view name, AdIds& ids) {
  if (const auto* object = NestedObject(asset, name)) {
    std::string context = fmt::format("{}.{}", kContext, name);
    ReadAssetMember(*object, context, "ISKey", ids.ISKey);
    ReadAssetMember(*object, context, "AdmobAppId", ids.AdmobAppId);
    ReadAssetMember(*object, context, "FBAppId", ids.FBAppId);
    ReadAssetMember(*object, context, "GAGameKey", ids.GAGameKey);
    ReadAssetMember(*object, context, "GASecretKey", ids.GASecretKey);
    ReadAssetMember(*object, context, "FPGameId", ids.FPGameId);
    ReadAssetMember(*object, context, "FPAPIKey", ids.FPAPIKey);
  }
}

void ReadBannerData(const nlohmann::ordered_json& asset, std::string_view name, BannerData& banner) {
  if (const auto* object = NestedObject(asset, name)) {
    std::string context = fmt::format("{}.{}", kContext, name);
    ReadAssetMember(*object, context, "Platform", banner.Platform);
    ReadAssetMember(*object, context, "BannerSize", banner.BannerSize);
    ReadAssetMember(*object, context, "BannerPosition", banner.BannerPosition);
    ReadAssetMember(*object, context, "AdTimer", banner.AdTimer);
  }
}

void ReadBKSettingsAsset(const nlohmann::ordered_json& asset, BKSettings& s) {
  ReadAssetMember(asset, kContext, "EnablePlugin", s.EnablePlugin);
  ReadAssetMember(asset, kContext, "UserSignature", s.UserSignature);
  ReadAssetMember(asset, kContext, "BundleIdentifier", s.BundleIdentifier);
  ReadAssetMember(asset, kContext, "Brand", s.Brand);
  ReadAssetMember(asset, kContext, "Platform", s.Platform);
  ReadAssetMember(asset, kContext, "EnableTimer", s.EnableTimer);
  ReadAssetMember(asset, kContext, "TimerValue", s.TimerValue);
  ReadAssetMember(asset, kContext, "MEDKEY_Google", s.MEDKEY_Google);
  ReadAssetMember(asset, kContext, "MEDKEY_Amazon", s.MEDKEY_Amazon);
  ReadAssetMember(asset, kContext, "MEDKEY_Apple", s.MEDKEY_Apple);
  ReadAdMobIDs(asset, "AdmobIDs_Google", s.AdmobIDs_Google);
  ReadAdMobIDs(asset, "AdmobIDs_Amazon", s.AdmobIDs_Amazon);
  ReadAdMobIDs(asset, "AdmobIDs_Apple", s.AdmobIDs_Apple);
  ReadAssetMember(asset, kContext, "Facebook_AppID", s.Facebook_AppID);
  ReadAssetMember(asset, kContext, "FramePlay_GameID", s.FramePlay_GameID);
  ReadAssetMember(asset, kContext, "FramePlay_APIKey", s.FramePlay_APIKey);
  ReadGameAnalyticsIDs(asset, "GameAnalyticsIDs_Google", s.GameAnalyticsIDs_Google);
  ReadGameAnalyticsIDs(asset, "GameAnalyticsIDs_Amazon", s.GameAnalyticsIDs_Amazon);
  ReadGameAnalyticsIDs(asset, "GameAnalyticsIDs_Apple", s.GameAnalyticsIDs_Apple);
  ReadAdIds(asset, "Google_IDs", s.Google_IDs);
  ReadAdIds(asset, "Amazon_IDs", s.Amazon_IDs);
  ReadAdIds(asset, "Apple_IDs", s.Apple_IDs);
  ReadBannerData(asset, "banner_Google", s.banner_Google);
  ReadBannerData(asset, "banner_Apple", s.banner_Apple);
  ReadBannerData(asset, "banner_Amazon", s.banner_Amazon);
  ReadAssetMember(asset, kContext, "error", s.error);
  ReadAssetMember(asset, kContext, "SKAdNetworkIDs", s.SKAdNetworkIDs);
  ReadAssetMember(asset, kContext, "BannerSize", s.BannerSize);
  ReadAssetMember(asset, kContext, "BannerPosition", s.BannerPosition);
  ReadAssetMember(asset, kContext, "enableIconAd", s.enableIconAd);
  ReadAssetMember(asset, kContext, "enableBannerAd", s.enableBannerAd);
  ReadAssetMember(asset, kContext, "enableInterstitialAd", s.enableInterstitialAd);
  ReadAssetMember(asset, kContext, "enableIntersitialVideoAd", s.enableIntersitialVideoAd);
  ReadAssetMember(asset, kContext, "enableVideoAd", s.enableVideoAd);
  ReadAssetMember(asset, kContext, "enableNativeAd", s.enableNativeAd);
  ReadAssetMember(asset, kContext, "enableNativeVideoAd", s.enableNativeVideoAd);
  ReadAssetMember(asset, kContext, "Logs", s.Logs);
  ReadAssetMember(asset, kContext, "Validation", s.Validation);
}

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
  auto& slot = Slot();
  if (slot) return *slot.Get();
  slot.Set(std::make_unique<BKSettings>());
  auto& instance = *slot.Get();
  auto asset = engine::Resources::LoadJson(kResourcePath);
  if (!asset) return instance;
  if (!asset->is_object()) {
    engine::Debug::LogWarning("BKSettings: the resource is not a JSON object; using the built-in defaults");
    return instance;
  }
  ReadBKSettingsAsset(*asset, instance);
  return instance;
}

void BKSettings::Unload() { Slot().Reset(); }

Brands BKSettings::GetBrand() { return Instance().Brand; }
Platforms BKSettings::GetPlatform() { return Instance().Platform; }
bool BKSettings::GetLogs() { return Instance().Logs; }

void BKSettings::SetBrand(Brands brand) { Instance().Brand = brand; }
void BKSettings::SetLogs(bool logs) { Instance().Logs = logs; }
void BKSettings::SetPlatform(Platforms platform) { Instance().Platform = platform; }

}  // namespace hunt
