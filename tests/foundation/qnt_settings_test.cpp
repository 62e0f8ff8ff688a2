/*
 * Checks how QNTSettings loads, what it falls back to, and what its static accessors and writers
 * do. The accessors share one instance, filled on first use from the resource at kPath on top of
 * the constructor values. A test must therefore set its overrides before the first access, or
 * unload the instance first. Bad members cost one warning each and leave the rest of the settings
 * usable, which is why many tests count warnings through LogCapture.
 */
#include "foundation/qnt_settings.h"

#include <gtest/gtest.h>

#include "engine/core/instance_registry.h"
#include "engine/core/resources.h"
#include "engine/core/texture.h"
#include "foundation/log_capture.h"
#include "foundation/shared_utils.h"
#include "mediation/bk_settings.h"
#include "support/temp_folder.h"

namespace hunt {
namespace {

using engine::LogLevel;
using Json = nlohmann::ordered_json;
using testing::LogCapture;

constexpr const char* kPath = "Varnel/Quennet/QNTSettings";

// Each test starts from the shipped assets with nothing loaded and the identity unwritten.
class QNTSettingsTest : public ::testing::Test {
 protected:
  // Reset before and after, so neither an earlier test nor this one leaves a loaded instance or
  // changed settings to the next.
  void SetUp() override { Fresh(); }
  void TearDown() override { Fresh(); }
  static void Fresh() { engine::ResetRegisteredInstances(); }
  // Calls add up: members given by an earlier call stay in force when a later one names others.
  // The logo test relies on this to add Platform to its entries.
  static void Override(Json members) { engine::Resources::SetOverride(kPath, std::move(members)); }
};

TEST_F(QNTSettingsTest, ShippedAssetsLoadWithoutComplaint) {
  LogCapture log;
  // Both singletons are loaded while the capture is alive, as complaints are written at load time.
  QNTSettings::Instance();
  BKSettings::Instance();
  EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0u);
  EXPECT_GE(QNTSettings::GetProjectID(), 0);
  EXPECT_NE(QNTSettings::GetPlacementByName(PlacementNames::LevelFailed), nullptr);
}

TEST_F(QNTSettingsTest, WithoutAnAssetTheConstructorValuesApply) {
  std::string saved_root = engine::Resources::Root();
  test_support::TempFolder empty;
  // An empty folder stands in for the resources, so no settings asset can be found and only the
  // constructor speaks.
  engine::Resources::SetRoot(empty.path());
  const auto& s = QNTSettings::Instance();
  // The instance is loaded by now, so the root can go back at once; left in place, it would point
  // later tests at a temporary folder.
  engine::Resources::SetRoot(saved_root);

  EXPECT_EQ(s.ProjectStage, Stage::TESTING);
  EXPECT_EQ(QNTSettings::GetProjectID(), 0);
  EXPECT_EQ(QNTSettings::GetPlatform(), Platforms::Google);
  EXPECT_FALSE(QNTSettings::IsAdvertisementsEnabled());
  EXPECT_FALSE(QNTSettings::IsCrossPromoEnabled());
  EXPECT_FALSE(s.EnableTestAds);
  EXPECT_EQ(s.CampaignType, CampaignType::LocalCampaign);
  EXPECT_EQ(s.ReceiveUniversalAds, CampaignType::UniversalCampaign);
  EXPECT_EQ(QNTSettings::GetRateUsURL(), "Not Fetched");
  EXPECT_EQ(QNTSettings::GetMoreGamesURL(), "Not Fetched");
  EXPECT_EQ(QNTSettings::GetFacebookURL(), "Not Fetched");
  EXPECT_TRUE(QNTSettings::EnableFadeTransition());
  EXPECT_FLOAT_EQ(QNTSettings::GetFadeSpeed(), 1.5f);
  EXPECT_FLOAT_EQ(QNTSettings::GetDefaultTimeScale(), 1.0f);
  EXPECT_FLOAT_EQ(QNTSettings::GetPauseTimeScale(), 0.01f);
  EXPECT_TRUE(QNTSettings::GetLockLevels());
  EXPECT_EQ(QNTSettings::GetPlayableLevels(), 10);
  EXPECT_TRUE(QNTSettings::GetLockPlayers());
  EXPECT_EQ(QNTSettings::GetTotalPlayers(), 3);
  EXPECT_FALSE(s.ProjectData_Google.has_value());
  // With no store entry for the platform, the accessor gives a default ProjectInfo instead of
  // failing.
  EXPECT_EQ(QNTSettings::GetProjectInfo(), ProjectInfo());
  EXPECT_EQ(QNTSettings::GetPlacementByName(PlacementNames::MainMenu), nullptr);
}

TEST_F(QNTSettingsTest, MalformedMembersAreLoggedAndSkipped) {
  // Four of these values are unusable: text for a number, an unknown platform name, 1e12, which is
  // beyond 32 bits, and a number for a brand name. FadeSpeed and ProjectName are good and must
  // still be applied, even though ProjectName sits beside the bad Brand.
  Override({{"ProjectID", "seven"},
            {"Platform", "Windows"},
            {"FadeSpeed", 2.5},
            {"TotalPlayers", 1e12},
            {"ProjectData_Google", {{"Brand", 3}, {"ProjectName", "Renamed"}}}});
  LogCapture log;
  const auto& s = QNTSettings::Instance();
  // The shipped asset has 4107 here, but the override has already replaced that member, so
  // refusing it leads to the constructor's 0 and not back to the asset.
  EXPECT_EQ(s.ProjectID, 0);  // the constructor value
  EXPECT_EQ(s.Platform, Platforms::Google);
  EXPECT_FLOAT_EQ(s.FadeSpeed, 2.5f);
  EXPECT_EQ(s.TotalPlayers, 3);
  EXPECT_EQ(s.ProjectData_Google->ProjectName, "Renamed");
  EXPECT_EQ(s.ProjectData_Google->Brand, Brands::HollowpineGames);
  EXPECT_EQ(log.Count(LogLevel::Warning), 4u);
  EXPECT_TRUE(log.Mentions("\"ProjectID\""));
  EXPECT_TRUE(log.Mentions("\"Platform\""));
  EXPECT_TRUE(log.Mentions("\"TotalPlayers\""));
  EXPECT_TRUE(log.Mentions("ProjectData_Google: member \"Brand\""));
}

TEST_F(QNTSettingsTest, StoreEntryIsAuthoredOnlyByAnObject) {
  // A copy, not a reference: Unload below discards the loaded instance, and the UDP entry is
  // compared with the shipped one later.
  const QNTSettings shipped = QNTSettings::Instance();
  ASSERT_TRUE(shipped.ProjectData_Amazon.has_value());
  QNTSettings::Unload();
  // The override replaces the shipped Apple and Amazon entries and merges into the UDP one.
  Override({{"ProjectData_Apple", "apple"}, {"ProjectData_Amazon", nullptr}, {"ProjectData_UDP", Json::object()}});
  LogCapture log;
  const auto& s = QNTSettings::Instance();
  EXPECT_FALSE(s.ProjectData_Apple.has_value());  // not turned into an empty entry
  EXPECT_FALSE(s.ProjectData_Amazon.has_value());
  EXPECT_EQ(s.ProjectData_UDP, shipped.ProjectData_UDP);
  EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
  EXPECT_TRUE(
      log.Has(LogLevel::Warning, "QNTSettings: member \"ProjectData_Apple\" is not an object; keeping its default"));
}

TEST_F(QNTSettingsTest, SignatureIsNeverLoggedWhenMalformedNeighboursAre) {
  // The two malformed neighbours make the loader write warnings, which is when quoting the
  // surrounding object would expose the signature.
  Override({{"UserSignature", "s3cr3t-signature"}, {"ProjectID", false}, {"EnableLogs", "yes"}});
  LogCapture log;
  EXPECT_EQ(QNTSettings::GetSignature(), "s3cr3t-signature");
  QNTSettings::OverrideSharedUtils();
  // Searches for the beginning only, so a shortened signature in a log line is caught too.
  EXPECT_FALSE(log.Mentions("s3cr3t"));
}

TEST_F(QNTSettingsTest, ResourceThatIsNotAnObjectFallsBackToDefaults) {
  Override(Json::array({1, 2}));
  LogCapture log;
  // 0 is the constructor value; the shipped 4107 would mean that the array had been ignored in
  // favour of the asset.
  EXPECT_EQ(QNTSettings::GetProjectID(), 0);
  EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
}

TEST_F(QNTSettingsTest, PlatformDecidesStoreEntryAndAddresses) {
  struct Case {
    const char* platform;
    const char* entry;
    const char* rate_us;
    // Optional because UDP has no address at all for more games, which is different from an empty
    // one.
    std::optional<std::string> more_games;
  };
  const Case cases[] = {
      {"Google", "google", "rate-google", "more-google"},
      {"Apple", "apple", "rate-apple", "more-apple"},
      {"Amazon", "amazon", "rate-amazon", "more-amazon"},
      {"UDP", "udp", "UPD RateUs", std::nullopt},
  };
  for (const auto& c : cases) {
    // Platform is read when the instance loads, so every case needs a new instance.
    Fresh();
    Override({{"Platform", c.platform},
              {"ProjectData_Google", {{"ProjectName", "google"}}},
              {"ProjectData_Apple", {{"ProjectName", "apple"}}},
              {"ProjectData_Amazon", {{"ProjectName", "amazon"}}},
              {"ProjectData_UDP", {{"ProjectName", "udp"}}},
              {"RateUs_Google", "rate-google"},
              {"RateUs_Apple", "rate-apple"},
              {"RateUs_Amazon", "rate-amazon"},
              {"MoreGames_Google", "more-google"},
              {"MoreGames_Apple", "more-apple"},
              {"MoreGames_Amazon", "more-amazon"}});
    EXPECT_EQ(QNTSettings::GetProjectInfo().ProjectName, c.entry) << c.platform;
    EXPECT_EQ(QNTSettings::GetRateUsURL(), c.rate_us) << c.platform;
    EXPECT_EQ(QNTSettings::GetMoreGamesURL(), c.more_games) << c.platform;
  }
  // The last case left the platform at UDP, so getting the Apple entry shows that the argument
  // decides and not the setting.
  EXPECT_EQ(QNTSettings::GetProjectInfoExplicit(Platforms::Apple).ProjectName, "apple");
}

TEST_F(QNTSettingsTest, BrandLogoFollowsTheBuildsStoreEntry) {
  for (const char* brand : {"Greyloom", "EmberquillStudio"}) {
    // The texture is found by a path ending in the brand's name. The loader keeps only the pointer
    // to that name, which stays valid because it is a string literal.
    engine::Resources::RegisterTexture(std::string("Varnel/BrandLogo/") + brand, [brand] {
      auto texture = std::make_shared<engine::Texture2D>();
      texture->name = brand;
      return texture;
    });
  }
  // Each store has a different brand, so a logo taken from the wrong store's entry shows in its
  // name. The Amazon brand has no texture registered and must give null.
  Json entries = {{"ProjectData_Google", {{"Brand", "Greyloom"}}},
                  {"ProjectData_Apple", {{"Brand", "EmberquillStudio"}}},
                  {"ProjectData_Amazon", {{"Brand", "DuskharborGames"}}}};

  Override(entries);
  Override({{"Platform", "Google"}});
  ASSERT_NE(QNTSettings::GetBrandLogo(), nullptr);
  EXPECT_EQ(QNTSettings::GetBrandLogo()->name, "Greyloom");

  // The logo follows the loaded settings, so changing the store takes a reset and a second pass of
  // both overrides.
  Fresh();
  Override(entries);
  Override({{"Platform", "Apple"}});
  ASSERT_NE(QNTSettings::GetBrandLogo(), nullptr);
  EXPECT_EQ(QNTSettings::GetBrandLogo()->name, "EmberquillStudio");

  Fresh();
  Override(entries);
  Override({{"Platform", "Amazon"}});  // no logo for that brand
  EXPECT_EQ(QNTSettings::GetBrandLogo(), nullptr);
}

TEST_F(QNTSettingsTest, FirstPlacementRowWins) {
  // The rows disagree in both Use and PlacementType, so merging them or letting the second one win
  // would be noticed.
  Override({{"AdPlacement",
             {{{"Use", false}, {"PlacementName", "PauseScreen"}, {"PlacementType", "Network"}},
              {{"Use", true}, {"PlacementName", "PauseScreen"}, {"PlacementType", "Both"}}}}});
  const AdPlacements* row = QNTSettings::GetPlacementByName(PlacementNames::PauseScreen);
  ASSERT_NE(row, nullptr);
  EXPECT_FALSE(row->Use);
  EXPECT_EQ(row->PlacementType, PlacementTypes::Network);
  EXPECT_EQ(QNTSettings::GetPlacementByName(PlacementNames::MainMenu), nullptr);
}

TEST_F(QNTSettingsTest, UnreadablePlacementRowsAreLeftOut) {
  // The first three rows are unusable, by an unknown name, text for Use, and not being an object,
  // and each costs one warning. The fourth gives only its name, which is enough.
  Override({{"AdPlacement",
             {{{"Use", true}, {"PlacementName", "Nowhere"}, {"PlacementType", "Network"}},
              {{"Use", "yes"}, {"PlacementName", "MainMenu"}},
              "row",
              {{"PlacementName", "LevelComplete"}}}}});
  LogCapture log;
  EXPECT_EQ(QNTSettings::GetPlacementByName(PlacementNames::MainMenu), nullptr);
  const AdPlacements* row = QNTSettings::GetPlacementByName(PlacementNames::LevelComplete);
  ASSERT_NE(row, nullptr);
  // Members absent from a readable row take their defaults: Use false and type Network.
  EXPECT_EQ(*row, AdPlacements(false, PlacementNames::LevelComplete, PlacementTypes::Network));
  // The bad rows are dropped altogether; keeping them with default values would give 4.
  EXPECT_EQ(QNTSettings::Instance().AdPlacement->size(), 1u);
  EXPECT_EQ(log.Count(LogLevel::Warning), 3u);
}

TEST_F(QNTSettingsTest, OverriddenPlacementListIsSharedNotCopied) {
  auto list = std::make_shared<QNTSettings::PlacementList>();
  QNTSettings::OverridePlacements(list);
  EXPECT_EQ(QNTSettings::GetPlacementByName(PlacementNames::MainMenu), nullptr);  // replaced entirely
  // Added after the list was handed over, so the lookup below finds this row only if the settings
  // hold the same list and not a copy.
  list->emplace_back(true, PlacementNames::LevelFailed, PlacementTypes::CrossPromo);
  const AdPlacements* row = QNTSettings::GetPlacementByName(PlacementNames::LevelFailed);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->PlacementType, PlacementTypes::CrossPromo);
}

TEST_F(QNTSettingsTest, RunTimeWritersChangeOnlyTheirMembers) {
  // The booleans stand for test ads, advertisements, cross promotion and logs, in that order. Four
  // bare booleans are easy to swap unnoticed, so each is checked by its member below.
  QNTSettings::OverrideProjectSettings(true, false, true, true, CampaignType::BrandCampaign,
                                       CampaignType::CategoryCampaign);
  QNTSettings::SetTotalPlayers(5);
  const auto& s = QNTSettings::Instance();
  EXPECT_TRUE(s.EnableTestAds);
  EXPECT_FALSE(s.EnableAdvertisements);
  EXPECT_TRUE(s.EnableCrossPromo);
  EXPECT_TRUE(s.EnableLogs);
  EXPECT_EQ(s.CampaignType, CampaignType::BrandCampaign);
  EXPECT_EQ(s.ReceiveUniversalAds, CampaignType::CategoryCampaign);
  EXPECT_EQ(QNTSettings::GetTotalPlayers(), 5);
  // The project number is not among the written members, so it must still be the asset's.
  EXPECT_EQ(s.ProjectID, 4107);  // the shipped asset, known to huntgame-server
}

TEST_F(QNTSettingsTest, MaintenanceOperations) {
  // A local object, so these operations run on constructor values and leave the shared instance
  // alone.
  QNTSettings settings;
  settings.CopyGoogleSettingstoOthers();  // no Google entry: nothing happens
  EXPECT_FALSE(settings.ProjectData_Apple.has_value());

  ProjectInfo google("Hunt", Brands::Greyloom, ProjectCategory::Sports, "com.example.hunt");
  // Version and BuildCode are set only to prove that they are not copied: the expected entry below
  // is built without them.
  google.Version = "2.0";
  google.BuildCode = 9;
  settings.ProjectData_Google = google;
  settings.CopyGoogleSettingstoOthers();
  ProjectInfo copied("Hunt", Brands::Greyloom, ProjectCategory::Sports, "com.example.hunt");  // no version
  EXPECT_EQ(settings.ProjectData_Apple, copied);
  EXPECT_EQ(settings.ProjectData_Amazon, copied);
  EXPECT_EQ(settings.ProjectData_UDP, copied);

  settings.ResetAllSettings();
  // Resetting leaves each entry present with default contents, which is not the same as an entry
  // without a value.
  EXPECT_EQ(settings.ProjectData_Google, ProjectInfo());
  EXPECT_EQ(settings.ProjectData_UDP, ProjectInfo());

  // Each member gets some content first, since clearing what is already empty would prove nothing.
  settings.Icon = "icon";
  settings.InterstitialAds = {"a", "b"};
  settings.VideoAds = {"v"};
  settings.InterstitialVideoAds = {"iv"};
  settings.ResetAdvertisementsData();
  EXPECT_EQ(settings.Icon, "");
  EXPECT_TRUE(settings.InterstitialAds.empty());
  EXPECT_TRUE(settings.VideoAds.empty());
  EXPECT_TRUE(settings.InterstitialVideoAds.empty());
}

}  // namespace
}  // namespace hunt
