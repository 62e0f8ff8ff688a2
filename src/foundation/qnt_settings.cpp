/*
 * Keeps one run-long settings object and answers questions about it through static functions. The
 * static readers and the override writers reach it through Instance(), so whichever runs first
 * loads the resource, and later reads see what was written. Questions that depend on the store go
 * by the Platform member, which picks one of the project entries or address strings. SharedUtils
 * receives copies, so OverrideSharedUtils() has to run after the overrides it is meant to publish.
 */
#include "foundation/qnt_settings.h"

#include <utility>

#include "engine/core/debug.h"
#include "engine/core/instance_registry.h"
#include "engine/core/resources.h"
#include "engine/core/texture.h"
#include "foundation/qnt_settings_asset.h"
#include "foundation/settings_asset_loader.h"
#include "foundation/shared_utils.h"

namespace hunt {
namespace {

constexpr std::string_view kResourcePath = "Varnel/Quennet/QNTSettings";

// The holder is built on the first call, so code that asks for settings while another source
// file's statics are being initialized still finds it constructed.
engine::RunLongInstance<QNTSettings>& Slot() {
  static engine::RunLongInstance<QNTSettings> instance("QNTSettings");
  return instance;
}

}  // namespace

// The loader fills the slot before it looks for the resource, so a missing one leaves the defaults
// in place and is not looked for again until Unload() empties the slot.
QNTSettings& QNTSettings::Instance() {
  return LoadSettingsAsset(Slot(), kResourcePath, "QNTSettings", ReadQNTSettingsAsset);
}

// References handed out earlier, such as the one from GetSignature(), end with the object and must
// be fetched again.
void QNTSettings::Unload() { Slot().Reset(); }

Stage QNTSettings::GetProjectStage() { return Instance().ProjectStage; }
const std::string& QNTSettings::GetSignature() { return Instance().UserSignature; }
int32_t QNTSettings::GetProjectID() { return Instance().ProjectID; }
Platforms QNTSettings::GetPlatform() { return Instance().Platform; }
bool QNTSettings::IsAdvertisementsEnabled() { return Instance().EnableAdvertisements; }
bool QNTSettings::IsCrossPromoEnabled() { return Instance().EnableCrossPromo; }
bool QNTSettings::EnableFadeTransition() { return Instance().FadeTransition; }
float QNTSettings::GetFadeSpeed() { return Instance().FadeSpeed; }
float QNTSettings::GetDefaultTimeScale() { return Instance().DefaultTimeScale; }
float QNTSettings::GetPauseTimeScale() { return Instance().PauseTimeScale; }
int32_t QNTSettings::GetPlayableLevels() { return Instance().PlayableLevels; }
bool QNTSettings::GetLockLevels() { return Instance().LockLevels; }
int32_t QNTSettings::GetTotalPlayers() { return Instance().TotalPlayers; }
bool QNTSettings::GetLockPlayers() { return Instance().LockPlayers; }
const std::string& QNTSettings::GetFacebookURL() { return Instance().SocialMedia_Facebook; }
const std::string& QNTSettings::GetInstagramURL() { return Instance().SocialMedia_Instagram; }
const std::string& QNTSettings::GetYoutubeURL() { return Instance().SocialMedia_Youtube; }

const std::optional<ProjectInfo>& QNTSettings::EntryOf(Platforms platform) const {
  // The function returns a reference, so a value outside the four stores needs an empty optional
  // that outlives the call.
  static const std::optional<ProjectInfo> kNone;
  switch (platform) {
    case Platforms::Google:
      return ProjectData_Google;
    case Platforms::Apple:
      return ProjectData_Apple;
    case Platforms::Amazon:
      return ProjectData_Amazon;
    case Platforms::UDP:
      return ProjectData_UDP;
  }
  return kNone;
}

ProjectInfo QNTSettings::GetProjectInfoExplicit(Platforms platform) {
  // The result is a copy, so changing it leaves the settings alone. An empty entry comes back as
  // brand HollowpineGames, category Action and build code 0.
  return Instance().EntryOf(platform).value_or(ProjectInfo());
}

ProjectInfo QNTSettings::GetProjectInfo() { return GetProjectInfoExplicit(GetPlatform()); }

Brands QNTSettings::GetBrand() { return GetProjectInfo().Brand; }

std::string QNTSettings::GetRateUsURL() {
  const auto& settings = Instance();
  switch (settings.Platform) {
    case Platforms::Google:
      return settings.RateUs_Google;
    case Platforms::Apple:
      return settings.RateUs_Apple;
    case Platforms::Amazon:
      return settings.RateUs_Amazon;
    case Platforms::UDP:
      return "UPD RateUs";
  }
  return {};
}

// A present value does not prove that an address was loaded: the three store strings start as "Not
// Fetched" and are returned like that until something replaces them.
std::optional<std::string> QNTSettings::GetMoreGamesURL() {
  const auto& settings = Instance();
  switch (settings.Platform) {
    case Platforms::Google:
      return settings.MoreGames_Google;
    case Platforms::Apple:
      return settings.MoreGames_Apple;
    case Platforms::Amazon:
      return settings.MoreGames_Amazon;
    case Platforms::UDP:
      return std::nullopt;
  }
  return std::nullopt;
}

std::shared_ptr<engine::Texture2D> QNTSettings::GetBrandLogo() {
  std::string_view brand = EnumName(GetBrand());
  // Without a name the path would stop at the folder "Varnel/BrandLogo/", so no load is attempted.
  if (brand.empty()) return nullptr;
  return engine::Resources::LoadTexture("Varnel/BrandLogo/" + std::string(brand));
}

const AdPlacements* QNTSettings::GetPlacementByName(PlacementNames placementName) {
  const auto& table = Instance().AdPlacement;
  // AdPlacement is a public shared pointer and may be empty, although OverridePlacements() and the
  // asset reader both store a list when they replace it.
  if (!table) return nullptr;
  for (const auto& row : *table) {
    if (row.PlacementName == placementName) return &row;
  }
  return nullptr;
}

// The neighbouring flags share a type, so the compiler accepts swapped arguments: test ads come
// before advertisements, and the last campaign value lands in ReceiveUniversalAds.
void QNTSettings::OverrideProjectSettings(bool enableTestAds, bool enableAdvertismenets, bool enableCrosspromo,
                                          bool enableLogs, hunt::CampaignType campaignType,
                                          hunt::CampaignType campaignOverride) {
  auto& settings = Instance();
  settings.EnableTestAds = enableTestAds;
  settings.EnableAdvertisements = enableAdvertismenets;
  settings.EnableCrossPromo = enableCrosspromo;
  settings.EnableLogs = enableLogs;
  settings.CampaignType = campaignType;
  settings.ReceiveUniversalAds = campaignOverride;
}

// Replaces the whole table; rows read from the asset are not merged with the new ones.
void QNTSettings::OverridePlacements(std::shared_ptr<PlacementList> placements) {
  // A null list stands for an empty table rather than a table nobody can read.
  Instance().AdPlacement = placements ? std::move(placements) : std::make_shared<PlacementList>();
}

void QNTSettings::OverrideSharedUtils() {
  const auto& settings = Instance();
  // Looked up by the real platform, before the mapping below. A UDP build thus publishes the brand
  // and category of ProjectData_UDP together with the platform Google.
  ProjectInfo info = GetProjectInfo();

  SharedUtils::ProjectID = settings.ProjectID;
  SharedUtils::Signature = settings.UserSignature;
  SharedUtils::EnableLogs = settings.EnableLogs;
  SharedUtils::TestAds = settings.EnableTestAds;
  SharedUtils::Brand = info.Brand;
  SharedUtils::GameOrientation = settings.ProjectOrientation;
  // The servers know UDP builds by their Google entry; the mediation settings keep UDP.
  SharedUtils::Platform = settings.Platform == Platforms::UDP ? Platforms::Google : settings.Platform;
  SharedUtils::Category = info.Category;
}

void QNTSettings::SetTotalPlayers(int32_t PlayersCount) { Instance().TotalPlayers = PlayersCount; }

void QNTSettings::ResetAdvertisementsData() {
  Icon.clear();
  InterstitialAds.clear();
  // clear() alone keeps the capacity; this asks the vector to give the memory back as well.
  InterstitialAds.shrink_to_fit();
  VideoAds.clear();
  VideoAds.shrink_to_fit();
  InterstitialVideoAds.clear();
  InterstitialVideoAds.shrink_to_fit();
}

// Touches only the four store entries, and leaves them present with default values rather than
// empty, so CopyGoogleSettingstoOthers() will then copy those defaults.
void QNTSettings::ResetAllSettings() {
  ProjectData_Google = ProjectInfo();
  ProjectData_Apple = ProjectInfo();
  ProjectData_Amazon = ProjectInfo();
  ProjectData_UDP = ProjectInfo();
}

void QNTSettings::CopyGoogleSettingstoOthers() {
  if (!ProjectData_Google) return;
  const ProjectInfo& google = *ProjectData_Google;
  // This constructor takes four of the six members. If Google has Version "1.2" and BuildCode 12,
  // the Apple entry ends with an empty Version and BuildCode 0, whatever it held before.
  ProjectData_Apple = ProjectInfo(google.ProjectName, google.Brand, google.Category, google.BundleIdentifier);
  ProjectData_Amazon = ProjectInfo(google.ProjectName, google.Brand, google.Category, google.BundleIdentifier);
  ProjectData_UDP = ProjectInfo(google.ProjectName, google.Brand, google.Category, google.BundleIdentifier);
}

}  // namespace hunt
