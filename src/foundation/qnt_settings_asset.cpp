#include "foundation/qnt_settings_asset.h"

#include <string>

#include <fmt/format.h>

#include "engine/core/debug.h"
#include "foundation/json_members.h"

namespace hunt {
namespace {

constexpr std::string_view kContext = "QNTSettings";

void ReadEntry(const nlohmann::ordered_json& asset, std::string_view name, std::optional<ProjectInfo>& entry) {
  auto found = asset.find(name);
  if (found == asset.end()) return;
  if (found->is_null()) {
    entry.reset();
    return;
  }
  if (!found->is_object()) {
    LogBadAssetMember(kContext, name, "an object");
    return;
  }
  std::string context = fmt::format("{}.{}", kContext, name);
  ProjectInfo info = entry.value_or(ProjectInfo());
  ReadAssetMember(*found, context, "ProjectName", info.ProjectName);
  ReadAssetMember(*found, context, "Brand", info.Brand);
  ReadAssetMember(*found, context, "Category", info.Category);
  ReadAssetMember(*found, context, "BundleIdentifier", info.BundleIdentifier);
  ReadAssetMember(*found, context, "Version", info.Version);
  ReadAssetMember(*found, context, "BuildCode", info.BuildCode);
  entry = std::move(info);
}

// A row with any unreadable member is left out whole: a half-read row would name the wrong moment.
std::optional<AdPlacements> ReadPlacementRow(const nlohmann::ordered_json& row) {
  if (!row.is_object()) return std::nullopt;
  AdPlacements placement(false, PlacementNames::MainMenu, PlacementTypes::Network);
  if (ReadMember(row, "Use", placement.Use) == MemberRead::WrongType) return std::nullopt;
  if (ReadMember(row, "PlacementName", placement.PlacementName) == MemberRead::WrongType) return std::nullopt;
  if (ReadMember(row, "PlacementType", placement.PlacementType) == MemberRead::WrongType) return std::nullopt;
  return placement;
}

void ReadPlacements(const nlohmann::ordered_json& asset, QNTSettings& settings) {
  auto found = asset.find("AdPlacement");
  if (found == asset.end()) return;
  if (!found->is_array()) {
    LogBadAssetMember(kContext, "AdPlacement", "an array of placement rows");
    return;
  }
  auto table = std::make_shared<QNTSettings::PlacementList>();
  for (size_t index = 0; index < found->size(); ++index) {
    if (auto row = ReadPlacementRow((*found)[index])) {
      table->push_back(*row);
    } else {
      engine::Debug::LogWarning(fmt::format(
          "{}: AdPlacement row {} is not {{\"Use\": bool, \"PlacementName\": name, \"PlacementType\": name}}; "
          "skipping it",
          kContext, index));
    }
  }
  settings.AdPlacement = std::move(table);
}

}  // namespace

void ReadQNTSettingsAsset(const nlohmann::ordered_json& asset, QNTSettings& s) {
  if (!asset.is_object()) return;
  ReadAssetMember(asset, kContext, "ProjectStage", s.ProjectStage);
  ReadAssetMember(asset, kContext, "UserSignature", s.UserSignature);
  ReadAssetMember(asset, kContext, "ProjectID", s.ProjectID);
  ReadAssetMember(asset, kContext, "Platform", s.Platform);
  ReadAssetMember(asset, kContext, "ProjectOrientation", s.ProjectOrientation);
  ReadEntry(asset, "ProjectData_Google", s.ProjectData_Google);
  ReadEntry(asset, "ProjectData_Apple", s.ProjectData_Apple);
  ReadEntry(asset, "ProjectData_Amazon", s.ProjectData_Amazon);
  ReadEntry(asset, "ProjectData_UDP", s.ProjectData_UDP);
  ReadAssetMember(asset, kContext, "Icon", s.Icon);
  ReadAssetMember(asset, kContext, "EnableAdvertisements", s.EnableAdvertisements);
  ReadAssetMember(asset, kContext, "EnableTestAds", s.EnableTestAds);
  ReadAssetMember(asset, kContext, "EnableCrossPromo", s.EnableCrossPromo);
  ReadAssetMember(asset, kContext, "CampaignType", s.CampaignType);
  ReadAssetMember(asset, kContext, "ReceiveUniversalAds", s.ReceiveUniversalAds);
  ReadAssetMember(asset, kContext, "EnableLogs", s.EnableLogs);
  ReadAssetMember(asset, kContext, "RateUs_Google", s.RateUs_Google);
  ReadAssetMember(asset, kContext, "RateUs_Amazon", s.RateUs_Amazon);
  ReadAssetMember(asset, kContext, "RateUs_Apple", s.RateUs_Apple);
  ReadAssetMember(asset, kContext, "MoreGames_Google", s.MoreGames_Google);
  ReadAssetMember(asset, kContext, "MoreGames_Amazon", s.MoreGames_Amazon);
  ReadAssetMember(asset, kContext, "MoreGames_Apple", s.MoreGames_Apple);
  ReadAssetMember(asset, kContext, "SocialMedia_Facebook", s.SocialMedia_Facebook);
  ReadAssetMember(asset, kContext, "SocialMedia_Instagram", s.SocialMedia_Instagram);
  ReadAssetMember(asset, kContext, "SocialMedia_Youtube", s.SocialMedia_Youtube);
  ReadAssetMember(asset, kContext, "PromoText_1", s.PromoText_1);
  ReadAssetMember(asset, kContext, "PromoText_2", s.PromoText_2);
  ReadAssetMember(asset, kContext, "PromoText_3", s.PromoText_3);
  ReadAssetMember(asset, kContext, "InterstitialAds", s.InterstitialAds);
  ReadAssetMember(asset, kContext, "InterstitialVideoAds", s.InterstitialVideoAds);
  ReadAssetMember(asset, kContext, "VideoAds", s.VideoAds);
  ReadAssetMember(asset, kContext, "FadeTransition", s.FadeTransition);
  ReadAssetMember(asset, kContext, "FadeSpeed", s.FadeSpeed);
  ReadAssetMember(asset, kContext, "DefaultTimeScale", s.DefaultTimeScale);
  ReadAssetMember(asset, kContext, "PauseTimeScale", s.PauseTimeScale);
  ReadAssetMember(asset, kContext, "LockLevels", s.LockLevels);
  ReadAssetMember(asset, kContext, "PlayableLevels", s.PlayableLevels);
  ReadAssetMember(asset, kContext, "LockPlayers", s.LockPlayers);
  ReadAssetMember(asset, kContext, "TotalPlayers", s.TotalPlayers);
  ReadPlacements(asset, s);
}

}  // namespace hunt
