/*
 * Overlays a parsed JSON asset onto a settings object in two passes. A member table drives the
 * first, which hands each plain member and store entry to the shared asset reader. The second
 * builds the ad placement table row by row, so that one bad row costs only itself, where the list
 * form of ReadValue would reject the entire array. Problems are logged and reading goes on.
 */
#include "foundation/qnt_settings_asset.h"

#include <string>
#include <tuple>

#include <fmt/format.h>

#include "engine/core/debug.h"
#include "foundation/json_members.h"

namespace hunt {
namespace {

// Starts the log lines, and nested records extend it: a BuildCode of the wrong kind in the Google
// entry is reported under "QNTSettings.ProjectData_Google".
constexpr std::string_view kContext = "QNTSettings";

// Every member but the placement table, whose rows are read one by one below.
constexpr auto kAssetFields = std::tuple{
    engine::Field{"ProjectStage", &QNTSettings::ProjectStage},
    engine::Field{"UserSignature", &QNTSettings::UserSignature},
    engine::Field{"ProjectID", &QNTSettings::ProjectID},
    engine::Field{"Platform", &QNTSettings::Platform},
    engine::Field{"ProjectOrientation", &QNTSettings::ProjectOrientation},
    engine::Field{"ProjectData_Google", &QNTSettings::ProjectData_Google},
    engine::Field{"ProjectData_Apple", &QNTSettings::ProjectData_Apple},
    engine::Field{"ProjectData_Amazon", &QNTSettings::ProjectData_Amazon},
    engine::Field{"ProjectData_UDP", &QNTSettings::ProjectData_UDP},
    engine::Field{"Icon", &QNTSettings::Icon},
    engine::Field{"EnableAdvertisements", &QNTSettings::EnableAdvertisements},
    engine::Field{"EnableTestAds", &QNTSettings::EnableTestAds},
    engine::Field{"EnableCrossPromo", &QNTSettings::EnableCrossPromo},
    engine::Field{"CampaignType", &QNTSettings::CampaignType},
    engine::Field{"ReceiveUniversalAds", &QNTSettings::ReceiveUniversalAds},
    engine::Field{"EnableLogs", &QNTSettings::EnableLogs},
    engine::Field{"RateUs_Google", &QNTSettings::RateUs_Google},
    engine::Field{"RateUs_Amazon", &QNTSettings::RateUs_Amazon},
    engine::Field{"RateUs_Apple", &QNTSettings::RateUs_Apple},
    engine::Field{"MoreGames_Google", &QNTSettings::MoreGames_Google},
    engine::Field{"MoreGames_Amazon", &QNTSettings::MoreGames_Amazon},
    engine::Field{"MoreGames_Apple", &QNTSettings::MoreGames_Apple},
    engine::Field{"SocialMedia_Facebook", &QNTSettings::SocialMedia_Facebook},
    engine::Field{"SocialMedia_Instagram", &QNTSettings::SocialMedia_Instagram},
    engine::Field{"SocialMedia_Youtube", &QNTSettings::SocialMedia_Youtube},
    engine::Field{"PromoText_1", &QNTSettings::PromoText_1},
    engine::Field{"PromoText_2", &QNTSettings::PromoText_2},
    engine::Field{"PromoText_3", &QNTSettings::PromoText_3},
    engine::Field{"InterstitialAds", &QNTSettings::InterstitialAds},
    engine::Field{"InterstitialVideoAds", &QNTSettings::InterstitialVideoAds},
    engine::Field{"VideoAds", &QNTSettings::VideoAds},
    engine::Field{"FadeTransition", &QNTSettings::FadeTransition},
    engine::Field{"FadeSpeed", &QNTSettings::FadeSpeed},
    engine::Field{"DefaultTimeScale", &QNTSettings::DefaultTimeScale},
    engine::Field{"PauseTimeScale", &QNTSettings::PauseTimeScale},
    engine::Field{"LockLevels", &QNTSettings::LockLevels},
    engine::Field{"PlayableLevels", &QNTSettings::PlayableLevels},
    engine::Field{"LockPlayers", &QNTSettings::LockPlayers},
    engine::Field{"TotalPlayers", &QNTSettings::TotalPlayers},
};

// An absent member or one that is not an array, null included, keeps the table already in the
// settings. An empty array does replace it, with an empty table.
void ReadPlacements(const nlohmann::ordered_json& asset, QNTSettings& settings) {
  auto found = asset.find("AdPlacement");
  if (found == asset.end()) return;
  if (!found->is_array()) {
    LogBadAssetMember(kContext, "AdPlacement", "an array of placement rows");
    return;
  }
  // Rows go into a new list instead of the current one, so another holder of the old shared list
  // sees no change.
  auto table = std::make_shared<QNTSettings::PlacementList>();
  for (size_t index = 0; index < found->size(); ++index) {
    // A row with any unreadable member is left out whole: a half-read row would name the wrong moment.
    AdPlacements row;
    // Only a member of the wrong kind fails a row; absent ones keep the row's defaults. {"Use":
    // true} therefore reads as a used MainMenu row of type Network.
    if (ReadValue((*found)[index], row)) {
      table->push_back(row);
    } else {
      // The index is the zero-based position in the asset, not in the table: if row 1 is skipped,
      // asset row 2 becomes table row 1. Doubled braces print as single ones in fmt.
      engine::Debug::LogWarning(fmt::format(
          "{}: AdPlacement row {} is not {{\"Use\": bool, \"PlacementName\": name, \"PlacementType\": name}}; "
          "skipping it",
          kContext, index));
    }
  }
  settings.AdPlacement = std::move(table);
}

}  // namespace

void ReadQNTSettingsAsset(const nlohmann::ordered_json& asset, QNTSettings& settings) {
  // Returns without a log line; LoadSettingsAsset() reports a resource that is not an object
  // before it would call this.
  if (!asset.is_object()) return;
  ReadAssetFields(asset, kContext, settings, kAssetFields);
  ReadPlacements(asset, settings);
}

}  // namespace hunt
