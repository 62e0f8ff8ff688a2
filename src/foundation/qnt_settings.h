#pragma once

// The kit's configuration: which project this is on the maker's servers, for which store it is
// built, how levels and hunters unlock, the time scales, the store and social addresses and the ad
// placement table. Loaded once from the resource "Varnel/Quennet/QNTSettings"; the project server's
// answers override parts of it in memory at every start. Nothing is ever written back.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/enums.h"
#include "foundation/settings_records.h"

namespace engine {
struct Texture2D;
}

namespace hunt {

class QNTSettings {
 public:
  using PlacementList = std::vector<AdPlacements>;

  // The loaded settings, or an in-memory object with the constructor values when the resource is
  // missing or is not a JSON object. Lives until Unload().
  static QNTSettings& Instance();
  // Drops the instance; the next access loads the resource again (tests, the headless runner).
  static void Unload();

  // Getters, each reading Instance().
  static Stage GetProjectStage();
  static const std::string& GetSignature();  // a credential: never log it
  static int32_t GetProjectID();
  static Platforms GetPlatform();
  static bool IsAdvertisementsEnabled();
  static bool IsCrossPromoEnabled();
  static bool EnableFadeTransition();
  static float GetFadeSpeed();
  static float GetDefaultTimeScale();
  static float GetPauseTimeScale();
  static int32_t GetPlayableLevels();
  static bool GetLockLevels();
  static int32_t GetTotalPlayers();
  static bool GetLockPlayers();
  static const std::string& GetFacebookURL();
  static const std::string& GetInstagramURL();
  static const std::string& GetYoutubeURL();

  // By the build's platform. A store entry that was never authored reads as an empty ProjectInfo.
  static ProjectInfo GetProjectInfo();
  static ProjectInfo GetProjectInfoExplicit(Platforms platform);
  static Brands GetBrand();
  static std::string GetRateUsURL();                    // UDP: "UPD RateUs"
  static std::optional<std::string> GetMoreGamesURL();  // UDP: none
  // The texture "Varnel/BrandLogo/<brand member name>", or null when there is none.
  static std::shared_ptr<engine::Texture2D> GetBrandLogo();
  // The first row with that name, in table order; null when there is none. Valid until the table
  // is replaced or changed.
  static const AdPlacements* GetPlacementByName(PlacementNames placementName);

  // Run-time writers (in memory only).
  static void OverrideProjectSettings(bool enableTestAds, bool enableAdvertismenets, bool enableCrosspromo,
                                      bool enableLogs, hunt::CampaignType campaignType,
                                      hunt::CampaignType campaignOverride);
  // Stores the list itself: later changes through the caller's pointer are seen here.
  static void OverridePlacements(std::shared_ptr<PlacementList> placements);
  // Copies the project's identity into SharedUtils. The whole push, which also reaches the
  // mediation settings, is OverrideSharedData() in mediation/shared_identity.h: call that one.
  static void OverrideSharedUtils();
  static void SetTotalPlayers(int32_t PlayersCount);

  // Maintenance of the asset for the maker's tools; no run-time caller.
  void ResetAdvertisementsData();
  void ResetAllSettings();
  void CopyGoogleSettingstoOthers();

  // Members, with the values of an object created without an asset.
  Stage ProjectStage = Stage::TESTING;
  std::string UserSignature;
  int32_t ProjectID = 0;
  Platforms Platform = Platforms::Google;
  Orientation ProjectOrientation = Orientation::Landscape;
  std::optional<ProjectInfo> ProjectData_Google;
  std::optional<ProjectInfo> ProjectData_Apple;
  std::optional<ProjectInfo> ProjectData_Amazon;
  std::optional<ProjectInfo> ProjectData_UDP;
  std::string Icon;  // house-ad material, by asset name; no run-time reader
  bool EnableAdvertisements = false;
  bool EnableTestAds = false;
  bool EnableCrossPromo = false;
  hunt::CampaignType CampaignType = hunt::CampaignType::LocalCampaign;
  hunt::CampaignType ReceiveUniversalAds = hunt::CampaignType::UniversalCampaign;
  bool EnableLogs = false;
  std::string RateUs_Google = "Not Fetched";
  std::string RateUs_Amazon = "Not Fetched";
  std::string RateUs_Apple = "Not Fetched";
  std::string MoreGames_Google = "Not Fetched";
  std::string MoreGames_Amazon = "Not Fetched";
  std::string MoreGames_Apple = "Not Fetched";
  std::string SocialMedia_Facebook = "Not Fetched";
  std::string SocialMedia_Instagram = "Not Fetched";
  std::string SocialMedia_Youtube = "Not Fetched";
  std::string PromoText_1;  // house-ad material; no run-time reader
  std::string PromoText_2;
  std::string PromoText_3;
  std::vector<std::string> InterstitialAds;  // house-ad material, by asset name; no run-time reader
  std::vector<std::string> InterstitialVideoAds;
  std::vector<std::string> VideoAds;
  bool FadeTransition = true;
  float FadeSpeed = 1.5f;
  float DefaultTimeScale = 1.0f;
  float PauseTimeScale = 0.01f;
  bool LockLevels = true;
  int32_t PlayableLevels = 10;
  bool LockPlayers = true;
  int32_t TotalPlayers = 3;
  std::shared_ptr<PlacementList> AdPlacement = std::make_shared<PlacementList>();

 private:
  const std::optional<ProjectInfo>& EntryOf(Platforms platform) const;
};

}  // namespace hunt
