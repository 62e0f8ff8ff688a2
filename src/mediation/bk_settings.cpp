/*
 * Holds the mediation library's settings in one instance for the run, filled from a JSON asset and
 * then changed in memory by the setters; no method here writes the asset back. The static getters
 * and setters all go through Instance. Server data takes the longest path:
 * SetMediationDataFromServer files the records by platform, SetMediationIDs derives the keys from
 * them and copies some into the analytics and social SDK settings, and SetBannerValues picks the
 * banner of the current platform. The platform therefore has to be set before server data arrives.
 */
#include "mediation/bk_settings.h"

#include <memory>
#include <tuple>

#include <nlohmann/json.hpp>

#include "engine/core/application.h"
#include "engine/core/debug.h"
#include "engine/core/instance_registry.h"
#include "engine/core/resources.h"
#include "foundation/json_members.h"
#include "foundation/settings_asset_loader.h"
#include "foundation/shared_utils.h"
#include "packages/analytics_sdk/analytics_settings.h"
#include "packages/social_sdk/social_settings.h"

namespace hunt {
namespace {

constexpr std::string_view kResourcePath = "Varnel/Brokett/BKSettings";
constexpr std::string_view kContext = "BKSettings";

// A function-local static is built on first call, so use from another file's static initialisation
// finds it ready. Instance and Unload must share this one slot.
engine::RunLongInstance<BKSettings>& Slot() {
  static engine::RunLongInstance<BKSettings> instance("BKSettings");
  return instance;
}

// Pairs each asset key with the member it fills; a member left out here is not read from the
// asset. The strings have to match the asset letter for letter, unusual spellings such as
// "enableIntersitialVideoAd" included, even if a member is renamed. It is a tuple because the
// member types differ.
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

// Cuts white space from both ends and leaves inner spaces alone. For " ab " the first kept
// position is 1 and the last is 2, so the length is 2 - 1 + 1 = 2. Text that is empty or all space
// returns early, so the last search always finds something.
std::string Trimmed(std::string_view text) {
  constexpr std::string_view kSpace = " \t\n\v\f\r";
  const auto first = text.find_first_not_of(kSpace);
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(kSpace) - first + 1));
}

// The record an id element fills: "UDP" ids land with Amazon's.
AdIds* IdsOf(BKSettings& settings, std::string_view platform) {
  // The comparison is case-sensitive, and a name that matches none gives null, which makes the
  // caller skip the element.
  if (platform == "Google") return &settings.Google_IDs;
  if (platform == "Apple") return &settings.Apple_IDs;
  if (platform == "Amazon" || platform == "UDP") return &settings.Amazon_IDs;
  return nullptr;
}

// Finds the string of `ids` whose table name equals `network`, or null when there is none. The
// pointer leads into `ids`, so writing through it changes the record itself.
std::string* MemberOf(AdIds& ids, std::string_view network) {
  std::string* member = nullptr;
  engine::ForEachField(engine::TableOf<AdIds>(), [&](const auto& field) {
    // field.member binds before .*, so this reads the member the table entry points to. The
    // assignment compiles only while all fields in the AdIds table are strings.
    if (field.name == network) member = &(ids.*field.member);
  });
  return member;
}

}  // namespace

// The JSON library finds these two by argument-dependent lookup, so they must stay in the records'
// namespace and outside the unnamed one above.
void from_json(const nlohmann::ordered_json& json, BannerData& data) { ReadServerRecord(json, data); }
void from_json(const nlohmann::ordered_json& json, AdIdData& data) { ReadServerRecord(json, data); }

// All seven parameters are strings, so swapped arguments still compile; keep to the order of the
// declaration.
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

// Several getters return references into the instance held by this slot, so do not keep one across
// this call.
void BKSettings::Unload() { Slot().Reset(); }

const std::string& BKSettings::GetSignature() { return Instance().UserSignature; }
Brands BKSettings::GetBrand() { return Instance().Brand; }
Platforms BKSettings::GetPlatform() { return Instance().Platform; }
bool BKSettings::IsAdTimerEnabled() { return Instance().EnableTimer; }
float BKSettings::GetAdTimer() { return Instance().TimerValue; }
const std::string& BKSettings::GetMediationKey_Google() { return Instance().MEDKEY_Google; }
const std::string& BKSettings::GetMediationKey_Apple() { return Instance().MEDKEY_Apple; }

// Amazon shares Google's app id here, and UDP gets an empty string. Returned by value because the
// empty case has no member to refer to.
std::string BKSettings::GetAdmobAppID() {
  auto& settings = Instance();
  switch (settings.Platform) {
    case Platforms::Google:
    case Platforms::Amazon:
      return settings.AdmobIDs_Google.AppID;
    case Platforms::Apple:
      return settings.AdmobIDs_Apple.AppID;
    case Platforms::UDP:
      break;
  }
  return {};
}

const std::string& BKSettings::GetFacebookKey() { return Instance().Facebook_AppID; }
bool BKSettings::GetLogs() { return Instance().Logs; }
bool BKSettings::GetValidation() { return Instance().Validation; }

packages::ad_network::BannerSize BKSettings::GetBannerSize() {
  using packages::ad_network::BannerSize;
  // Matches by name, so the two enumerations need not share numbers. The final return has to stay
  // outside the switch, since SetBannerValues can store a number that matches no case.
  switch (Instance().BannerSize) {
    case BannerSizes::LARGE:
      return BannerSize::LARGE;
    case BannerSizes::RECTANGLE:
      return BannerSize::RECTANGLE;
    case BannerSizes::BANNER:
      return BannerSize::BANNER;
    case BannerSizes::SMART:
      break;
  }
  return BannerSize::SMART;
}

int32_t BKSettings::GetBannerPosition() { return Instance().BannerPosition; }
bool BKSettings::EnableIconAd() { return Instance().enableIconAd; }
bool BKSettings::EnableBannerAd() { return Instance().enableBannerAd; }
bool BKSettings::EnableInterstitialAd() { return Instance().enableInterstitialAd; }
bool BKSettings::EnableIntersitialVideoAd() { return Instance().enableIntersitialVideoAd; }
bool BKSettings::EnableVideoAd() { return Instance().enableVideoAd; }
bool BKSettings::EnableNativeAd() { return Instance().enableNativeAd; }
bool BKSettings::EnableNativeVideoAd() { return Instance().enableNativeVideoAd; }

void BKSettings::SetBrand(Brands brand) { Instance().Brand = brand; }
void BKSettings::SetLogs(bool logs) { Instance().Logs = logs; }
// Changes the platform alone: the banner size, banner position and timer value keep what was
// chosen for the earlier platform until they are set again.
void BKSettings::SetPlatform(Platforms platform) { Instance().Platform = platform; }

// Any call turns the timer on, but the value is taken only for the current platform. On Apple, a
// Google timer of 30 leaves TimerValue as it was, and an Apple timer of 45 sets it to 45.
void BKSettings::SetAdTimer(float timer, Platforms platform) {
  auto& settings = Instance();
  settings.EnableTimer = true;
  if (platform == settings.Platform) settings.TimerValue = timer;
}

void BKSettings::SetMediationDataFromServer(const std::vector<BannerData>& bannerData,
                                            const std::vector<AdIdData>& adIdData) {
  auto& settings = Instance();
  // Cleared first, so a platform missing from the new data falls back to default values instead of
  // keeping the previous answer's.
  settings.banner_Google = BannerData();
  settings.banner_Apple = BannerData();
  settings.banner_Amazon = BannerData();
  // With two records for one platform the later one wins. Other platform names are ignored, "UDP"
  // included, although the id loop below accepts it.
  for (const auto& banner : bannerData) {
    if (banner.Platform == "Google") {
      settings.banner_Google = banner;
      SetAdTimer(banner.AdTimer, Platforms::Google);
    } else if (banner.Platform == "Apple") {
      settings.banner_Apple = banner;
      SetAdTimer(banner.AdTimer, Platforms::Apple);
    } else if (banner.Platform == "Amazon") {
      settings.banner_Amazon = banner;
      SetAdTimer(banner.AdTimer, Platforms::Amazon);
    }
  }

  settings.Google_IDs = AdIds();
  settings.Amazon_IDs = AdIds();
  settings.Apple_IDs = AdIds();
  for (const auto& id : adIdData) {
    AdIds* ids = IdsOf(settings, id.Platform);
    // An unknown platform or network leaves a null pointer and the element is skipped. The key is
    // stored as sent; SetMediationIDs trims it.
    std::string* member = ids ? MemberOf(*ids, id.Network) : nullptr;
    if (member) *member = id.AdKey;
  }
  // Both calls read the records filled above, so they have to come after the two loops.
  SetMediationIDs();
  SetBannerValues();
}

// Rebuilds the derived keys from the three id records. The mediation, AdMob and analytics keys are
// overwritten even by empty text, while the Facebook and FramePlay values change only if some
// platform supplies one.
void BKSettings::SetMediationIDs() {
  auto& settings = Instance();
  const AdIds* platforms[] = {&settings.Google_IDs, &settings.Amazon_IDs, &settings.Apple_IDs};
  settings.MEDKEY_Google = Trimmed(settings.Google_IDs.ISKey);
  settings.MEDKEY_Amazon = Trimmed(settings.Amazon_IDs.ISKey);
  settings.MEDKEY_Apple = Trimmed(settings.Apple_IDs.ISKey);
  settings.AdmobIDs_Google = AdMobIDs(Trimmed(settings.Google_IDs.AdmobAppId));
  settings.AdmobIDs_Amazon = AdMobIDs(Trimmed(settings.Amazon_IDs.AdmobAppId));
  settings.AdmobIDs_Apple = AdMobIDs(Trimmed(settings.Apple_IDs.AdmobAppId));

  // Google, Amazon, then Apple: the last platform that has one wins.
  for (const AdIds* ids : platforms) {
    if (!ids->FBAppId.empty()) settings.Facebook_AppID = Trimmed(ids->FBAppId);
    // The game id and API key are taken together from one platform, so a pair is never mixed from
    // two. With ids from Google and Apple, Apple's pair remains.
    if (!ids->FPGameId.empty()) {
      settings.FramePlay_GameID = Trimmed(ids->FPGameId);
      settings.FramePlay_APIKey = Trimmed(ids->FPAPIKey);
    }
  }
  auto analyticsIds = [](const AdIds& ids) {
    return GameAnalyticsIDs(Trimmed(ids.GAGameKey), Trimmed(ids.GASecretKey));
  };
  settings.GameAnalyticsIDs_Google = analyticsIds(settings.Google_IDs);
  settings.GameAnalyticsIDs_Amazon = analyticsIds(settings.Amazon_IDs);
  settings.GameAnalyticsIDs_Apple = analyticsIds(settings.Apple_IDs);

  // The analytics SDK's first entry is Google's, its second Apple's.
  auto& analytics = packages::analytics::AnalyticsSettings::Instance();
  // Starting from an empty list both lines run, giving exactly two entries. Entries already
  // present keep their other fields and only have their keys replaced below. Amazon's analytics
  // keys are not copied to the SDK.
  if (analytics.platforms.size() < 1) analytics.platforms.push_back({"Google", "", ""});
  if (analytics.platforms.size() < 2) analytics.platforms.push_back({"Apple", "", ""});
  analytics.platforms[0].gameKey = settings.GameAnalyticsIDs_Google.GameKey;
  analytics.platforms[0].secretKey = settings.GameAnalyticsIDs_Google.SecretKey;
  analytics.platforms[1].gameKey = settings.GameAnalyticsIDs_Apple.GameKey;
  analytics.platforms[1].secretKey = settings.GameAnalyticsIDs_Apple.SecretKey;

  // Tests the setting rather than the new records, so an id loaded from the asset or an earlier
  // answer also counts.
  if (settings.Facebook_AppID.empty()) {
    engine::Debug::LogError("Facebook App Id is not available on server.");
  } else {
    auto& social = packages::social::SocialSettings::Instance();
    // Label and id belong together at index 0, so each list needs a first element before the
    // assignments below.
    if (social.appLabels.empty()) social.appLabels.emplace_back();
    if (social.appIds.empty()) social.appIds.emplace_back();
    social.appLabels[0] = engine::Application::productName();
    social.appIds[0] = settings.Facebook_AppID;
  }
}

// Copies the size and position of the current platform's banner record into the values the getters
// return. UDP has no record and keeps the present values.
void BKSettings::SetBannerValues() {
  auto& settings = Instance();
  const BannerData* banner = nullptr;
  switch (settings.Platform) {
    case Platforms::Google:
      banner = &settings.banner_Google;
      break;
    case Platforms::Apple:
      banner = &settings.banner_Apple;
      break;
    case Platforms::Amazon:
      banner = &settings.banner_Amazon;
      break;
    case Platforms::UDP:
      return;
  }
  // Kept as sent: a value that is no member reads as the smart size through GetBannerSize.
  settings.BannerSize = static_cast<BannerSizes>(banner->BannerSize);
  settings.BannerPosition = banner->BannerPosition;
}

// Replaces only the keys of the platforms listed, stored as given without trimming. The id records
// are not touched, so a later SetMediationIDs replaces these overrides; call this after the server
// data is in.
void BKSettings::OverrideMediationKeys(const std::vector<MediationData>& data) {
  auto& settings = Instance();
  for (const auto& entry : data) {
    if (entry.Platform == "Google") {
      settings.MEDKEY_Google = entry.MediationKey;
    } else if (entry.Platform == "Amazon") {
      settings.MEDKEY_Amazon = entry.MediationKey;
    } else if (entry.Platform == "Apple") {
      settings.MEDKEY_Apple = entry.MediationKey;
    }
  }
}

void BKSettings::SetBuildTimeParameters(std::string signature, Brands brand, Platforms platform,
                                        std::string_view buildStage) {
  auto& settings = Instance();
  settings.UserSignature = std::move(signature);
  settings.Brand = brand;
  settings.Platform = platform;
  // Any other stage name leaves both switches as they were.
  if (buildStage == "testing") {
    settings.Logs = true;
    settings.Validation = true;
  } else if (buildStage == "production") {
    settings.Logs = false;
    settings.Validation = false;
  }
}

// Clears the flag in the loaded instance only; the asset keeps its own value.
void BKSettings::DisablePlugin() { Instance().EnablePlugin = false; }

}  // namespace hunt
