#pragma once

// The mediation library's configuration: the project's identity as the library sees it, the ad
// network keys and ids per store platform, banner values, the interstitial gate timer and the
// house-ad switches. Loaded once from the resource "Varnel/Brokett/BKSettings"; overridden in
// memory at start-up (identity from the kit settings, keys and banner values from the mediation
// server). Nothing is written back. Keys, ids and the signature are credentials: never log them.

#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/member_table.h"
#include "foundation/enums.h"
#include "packages/ad_network/ad_network.h"

namespace hunt {

// Banner and timer values of one platform, as the mediation server sends them.
struct BannerData {
  std::string Platform;        // "Google", "Apple" or "Amazon"
  int32_t BannerSize = 0;      // a BannerSizes value
  int32_t BannerPosition = 0;  // the ad SDK's banner position: 1 top, 2 bottom
  float AdTimer = 0.0f;        // seconds of the interstitial gate
};

// One id of one network on one platform, as the mediation server sends it.
struct AdIdData {
  std::string Platform;  // "Google", "Apple", "Amazon" or "UDP"
  std::string Network;   // "ISKey", "AdmobAppId", "FBAppId", "GAGameKey", "GASecretKey", "FPGameId", "FPAPIKey"
  std::string AdKey;     // the id itself: a credential
};

struct MediationData;

// The mediation server's elements, read by JsonHelper: members by exact name, absent ones keep
// their initial values, one of the wrong kind throws nlohmann's type_error.
void from_json(const nlohmann::ordered_json& json, BannerData& data);
void from_json(const nlohmann::ordered_json& json, AdIdData& data);

// Every id of one platform.
struct AdIds {
  std::string ISKey;
  std::string AdmobAppId;
  std::string FBAppId;
  std::string GAGameKey;
  std::string GASecretKey;
  std::string FPGameId;
  std::string FPAPIKey;

  AdIds() = default;
  AdIds(std::string iSKey, std::string admobAppId, std::string fBAppId, std::string gAGameKey, std::string gASecretKey,
        std::string fPGameId, std::string fPAPIKey);
};

// The nested records' members as the settings asset and the mediation server name them.
constexpr auto FieldsOf(std::type_identity<BannerData>) {
  using engine::Field;
  return std::tuple{Field{"Platform", &BannerData::Platform}, Field{"BannerSize", &BannerData::BannerSize},
                    Field{"BannerPosition", &BannerData::BannerPosition}, Field{"AdTimer", &BannerData::AdTimer}};
}

constexpr auto FieldsOf(std::type_identity<AdIdData>) {
  using engine::Field;
  return std::tuple{Field{"Platform", &AdIdData::Platform}, Field{"Network", &AdIdData::Network},
                    Field{"AdKey", &AdIdData::AdKey}};
}

constexpr auto FieldsOf(std::type_identity<AdIds>) {
  using engine::Field;
  return std::tuple{Field{"ISKey", &AdIds::ISKey},
                    Field{"AdmobAppId", &AdIds::AdmobAppId},
                    Field{"FBAppId", &AdIds::FBAppId},
                    Field{"GAGameKey", &AdIds::GAGameKey},
                    Field{"GASecretKey", &AdIds::GASecretKey},
                    Field{"FPGameId", &AdIds::FPGameId},
                    Field{"FPAPIKey", &AdIds::FPAPIKey}};
}

class BKSettings {
 public:
  static constexpr std::string_view BKSettingsAssetName = "BKSettings";
  static constexpr std::string_view BKSettingsPath = "Resources/Varnel/Brokett";
  static constexpr std::string_view BKSettingsAssetExtension = ".asset";

  struct AdMobIDs {
    std::string AppID;
    AdMobIDs() = default;
    explicit AdMobIDs(std::string appID) : AppID(std::move(appID)) {}
  };

  struct GameAnalyticsIDs {
    std::string GameKey;
    std::string SecretKey;
    GameAnalyticsIDs() = default;
    GameAnalyticsIDs(std::string gameKey, std::string secretKey)
        : GameKey(std::move(gameKey)), SecretKey(std::move(secretKey)) {}
  };

  // The loaded settings, or an in-memory object with the constructor values when the resource is
  // missing or is not a JSON object. Lives until Unload().
  static BKSettings& Instance();
  static void Unload();

  static const std::string& GetSignature();  // a credential: never log it
  static Brands GetBrand();
  static Platforms GetPlatform();
  static bool IsAdTimerEnabled();
  static float GetAdTimer();
  static const std::string& GetMediationKey_Google();
  static const std::string& GetMediationKey_Apple();
  // Google and Amazon builds use the Google AdMob id, Apple the Apple one, UDP none.
  static std::string GetAdmobAppID();
  static const std::string& GetFacebookKey();
  static bool GetLogs();
  static bool GetValidation();
  // The SDK's size of the same name; any value that is not a member is the smart size.
  static packages::ad_network::BannerSize GetBannerSize();
  static int32_t GetBannerPosition();
  // House-ad switches, read before each house-ad request and show.
  static bool EnableIconAd();
  static bool EnableBannerAd();
  static bool EnableInterstitialAd();
  static bool EnableIntersitialVideoAd();
  static bool EnableVideoAd();
  static bool EnableNativeAd();
  static bool EnableNativeVideoAd();

  // Written by the kit settings' identity push.
  static void SetBrand(Brands brand);
  static void SetLogs(bool logs);
  static void SetPlatform(Platforms platform);

  // Switches the gate timer on; the length changes only when `platform` is this build's.
  static void SetAdTimer(float timer, Platforms platform);
  // The mediation server's two lines: rebuilds the per-platform ids and banner records, derives the
  // keys in use, pushes the analytics and social keys into those SDKs' settings and takes the
  // banner values of this build's platform.
  static void SetMediationDataFromServer(const std::vector<BannerData>& bannerData,
                                         const std::vector<AdIdData>& adIdData);
  // Keys and ids from the per-platform records, and the SDKs' settings from them.
  static void SetMediationIDs();
  // BannerSize and BannerPosition from this build's platform record (UDP: unchanged).
  static void SetBannerValues();
  // For the maker's tools: Google, Amazon and Apple entries set that platform's key.
  static void OverrideMediationKeys(const std::vector<MediationData>& data);
  // For the build tooling: "testing" switches logs and validation on, "production" off.
  static void SetBuildTimeParameters(std::string signature, Brands brand, Platforms platform,
                                     std::string_view buildStage);
  static void DisablePlugin();

  // Members, with the values of an object created without an asset.
  bool EnablePlugin = false;
  std::string UserSignature;
  std::string BundleIdentifier;
  Brands Brand = Brands::HollowpineGames;
  Platforms Platform = Platforms::Google;
  bool EnableTimer = true;
  float TimerValue = 20.0f;
  std::string MEDKEY_Google;
  std::string MEDKEY_Amazon;
  std::string MEDKEY_Apple;
  AdMobIDs AdmobIDs_Google;
  AdMobIDs AdmobIDs_Amazon;
  AdMobIDs AdmobIDs_Apple;
  std::string Facebook_AppID;
  std::string FramePlay_GameID;
  std::string FramePlay_APIKey;
  GameAnalyticsIDs GameAnalyticsIDs_Google;
  GameAnalyticsIDs GameAnalyticsIDs_Amazon;
  GameAnalyticsIDs GameAnalyticsIDs_Apple;
  AdIds Google_IDs;
  AdIds Amazon_IDs;
  AdIds Apple_IDs;
  BannerData banner_Google;
  BannerData banner_Apple;
  BannerData banner_Amazon;
  std::string error;
  std::vector<std::string> SKAdNetworkIDs;
  BannerSizes BannerSize = BannerSizes::SMART;
  int32_t BannerPosition = 2;  // bottom
  bool enableIconAd = false;
  bool enableBannerAd = false;
  bool enableInterstitialAd = true;
  bool enableIntersitialVideoAd = true;
  bool enableVideoAd = true;
  bool enableNativeAd = true;
  bool enableNativeVideoAd = true;
  bool Logs = false;
  bool Validation = false;
};

constexpr auto FieldsOf(std::type_identity<BKSettings::AdMobIDs>) {
  return std::tuple{engine::Field{"AppID", &BKSettings::AdMobIDs::AppID}};
}

constexpr auto FieldsOf(std::type_identity<BKSettings::GameAnalyticsIDs>) {
  using engine::Field;
  return std::tuple{Field{"GameKey", &BKSettings::GameAnalyticsIDs::GameKey},
                    Field{"SecretKey", &BKSettings::GameAnalyticsIDs::SecretKey}};
}

}  // namespace hunt
