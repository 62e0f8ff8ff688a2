#include "mediation/bk_settings.h"

#include <gtest/gtest.h>

#include "engine/core/resources.h"
#include "foundation/log_capture.h"

namespace hunt {
namespace {

using engine::LogLevel;
using Json = nlohmann::ordered_json;
using testing::LogCapture;

class BKSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override { Fresh(); }
  void TearDown() override { Fresh(); }
  static void Fresh() {
    engine::Resources::ClearOverrides();
    BKSettings::Unload();
  }
  static void Override(Json members) {
    engine::Resources::SetOverride("Varnel/Brokett/BKSettings", std::move(members));
  }
};

TEST_F(BKSettingsTest, NestedRecordsAreReadMemberByMember) {
  Override({{"TimerValue", 12.5},
            {"BannerSize", "LARGE"},
            {"SKAdNetworkIDs", {"a.skadnetwork", "b.skadnetwork"}},
            {"AdmobIDs_Apple", {{"AppID", "apple-app"}}},
            {"GameAnalyticsIDs_Amazon", {{"GameKey", "game"}, {"SecretKey", "secret"}}},
            {"Google_IDs", {{"ISKey", "is"}, {"FPAPIKey", "fp"}}},
            {"banner_Apple", {{"Platform", "Apple"}, {"BannerSize", 2}, {"BannerPosition", 1}, {"AdTimer", 30}}}});
  LogCapture log;
  const auto& s = BKSettings::Instance();
  EXPECT_FLOAT_EQ(s.TimerValue, 12.5f);
  EXPECT_EQ(s.BannerSize, BannerSizes::LARGE);
  EXPECT_EQ(s.SKAdNetworkIDs, (std::vector<std::string>{"a.skadnetwork", "b.skadnetwork"}));
  EXPECT_EQ(s.AdmobIDs_Apple.AppID, "apple-app");
  EXPECT_EQ(s.GameAnalyticsIDs_Amazon.SecretKey, "secret");
  EXPECT_EQ(s.Google_IDs.ISKey, "is");
  EXPECT_EQ(s.Google_IDs.FPAPIKey, "fp");
  EXPECT_EQ(s.Google_IDs.AdmobAppId, "");
  EXPECT_EQ(s.banner_Apple.Platform, "Apple");
  EXPECT_EQ(s.banner_Apple.BannerSize, 2);
  EXPECT_EQ(s.banner_Apple.BannerPosition, 1);
  EXPECT_FLOAT_EQ(s.banner_Apple.AdTimer, 30.0f);
  EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
}

TEST_F(BKSettingsTest, WrongMembersKeepTheirDefaultsAndNeverShowTheirValues) {
  Override({{"EnableTimer", "no"},
            {"MEDKEY_Google", 77},
            {"Google_IDs", {{"ISKey", 1234567}, {"GASecretKey", "k33p-s3cret"}}},
            {"Apple_IDs", "leaked-key"},
            {"banner_Google", {{"AdTimer", "k33p-s3cret"}}}});
  LogCapture log;
  const auto& s = BKSettings::Instance();
  EXPECT_TRUE(s.EnableTimer);
  EXPECT_EQ(s.MEDKEY_Google, "");
  EXPECT_EQ(s.Google_IDs.ISKey, "");
  EXPECT_EQ(s.Google_IDs.GASecretKey, "k33p-s3cret");  // its neighbour's fault costs it nothing
  EXPECT_EQ(log.Count(LogLevel::Warning), 5u);
  EXPECT_TRUE(log.Has(LogLevel::Warning, "BKSettings: member \"EnableTimer\" is not a boolean; keeping its default"));
  EXPECT_TRUE(log.Has(LogLevel::Warning, "BKSettings: member \"MEDKEY_Google\" is not a string; keeping its default"));
  EXPECT_TRUE(
      log.Has(LogLevel::Warning, "BKSettings.Google_IDs: member \"ISKey\" is not a string; keeping its default"));
  EXPECT_TRUE(log.Has(LogLevel::Warning, "BKSettings: member \"Apple_IDs\" is not an object; keeping its default"));
  EXPECT_TRUE(
      log.Has(LogLevel::Warning, "BKSettings.banner_Google: member \"AdTimer\" is not a number; keeping its default"));
  EXPECT_FALSE(log.Mentions("k33p"));
  EXPECT_FALSE(log.Mentions("leaked"));
  EXPECT_FALSE(log.Mentions("1234567"));
}

}  // namespace
}  // namespace hunt
