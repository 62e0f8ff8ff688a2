/*
 * Checks how the BKSettings singleton is built from a JSON resource and then changed by server
 * records, platform switches and build-time writers. A test usually installs an override for the
 * resource, lets the first access read it, and then compares fields and static getters. Data from
 * the server also reaches the separate analytics and social settings, so those singletons are part
 * of the state the fixture resets. Order matters: the override has to be in place before settings
 * are first touched, and a log capture has to exist before the call whose messages it counts.
 */
#include "mediation/bk_settings.h"

#include <gtest/gtest.h>

#include "engine/core/resources.h"
#include "foundation/json_helper.h"
#include "foundation/log_capture.h"
#include "foundation/shared_utils.h"
#include "packages/analytics_sdk/analytics_settings.h"
#include "packages/social_sdk/social_settings.h"

namespace hunt {
namespace {

using engine::LogLevel;
using Json = nlohmann::ordered_json;
using testing::LogCapture;

// The settings live in process-wide singletons, so they are reset both before and after a test.
// The reset in TearDown keeps overridden keys from reaching other suites in the same binary.
class BKSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override { Fresh(); }
  void TearDown() override { Fresh(); }
  // Analytics and social settings are dropped too, because SetMediationDataFromServer writes game
  // keys and the Facebook id into them. Leaving them loaded would let one test's ids satisfy the
  // next test's checks.
  static void Fresh() {
    engine::Resources::ClearOverrides();
    BKSettings::Unload();
    packages::analytics::AnalyticsSettings::Unload();
    packages::social::SocialSettings::Unload();
  }
  // Call this after Fresh() and before anything reads BKSettings. A member that is not named here
  // keeps its usual value; the tests below count on 20 for an unnamed TimerValue.
  static void Override(Json members) {
    engine::Resources::SetOverride("Varnel/Brokett/BKSettings", std::move(members));
  }
};

TEST_F(BKSettingsTest, NestedRecordsAreReadMemberByMember) {
  // One member of each kind: number, enum by name, list of strings, and nested records of strings
  // and of numbers. Google_IDs is filled only in part on purpose, so that an absent nested member
  // is covered as well.
  Override({{"TimerValue", 12.5},
            {"BannerSize", "LARGE"},
            {"SKAdNetworkIDs", {"a.skadnetwork", "b.skadnetwork"}},
            {"AdmobIDs_Apple", {{"AppID", "apple-app"}}},
            {"GameAnalyticsIDs_Amazon", {{"GameKey", "game"}, {"SecretKey", "secret"}}},
            {"Google_IDs", {{"ISKey", "is"}, {"FPAPIKey", "fp"}}},
            {"banner_Apple", {{"Platform", "Apple"}, {"BannerSize", 2}, {"BannerPosition", 1}, {"AdTimer", 30}}}});
  // Created before Instance(), since reading the resource is what would produce the warnings
  // counted at the end.
  LogCapture log;
  const auto& s = BKSettings::Instance();
  EXPECT_FLOAT_EQ(s.TimerValue, 12.5f);
  // The top-level size is authored as an enum name, while the size inside a banner record is a
  // plain integer, 2 in this case.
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
  // Google_IDs left AdmobAppId out and it simply reads as empty. An absent member is not a fault;
  // a warning is kept for a member of the wrong kind.
  EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
}

TEST_F(BKSettingsTest, WrongMembersKeepTheirDefaultsAndNeverShowTheirValues) {
  // Five members have the wrong kind: two at the top level, one inside Google_IDs, one inside
  // banner_Google, and Apple_IDs, which is a string where a record belongs. GASecretKey is the one
  // correct member among them.
  Override({{"EnableTimer", "no"},
            {"MEDKEY_Google", 77},
            {"Google_IDs", {{"ISKey", 1234567}, {"GASecretKey", "k33p-s3cret"}}},
            {"Apple_IDs", "leaked-key"},
            {"banner_Google", {{"AdTimer", "k33p-s3cret"}}}});
  LogCapture log;
  const auto& s = BKSettings::Instance();
  // The text "no" is not turned into false; the member is refused and the default, true, stays.
  EXPECT_TRUE(s.EnableTimer);
  EXPECT_EQ(s.MEDKEY_Google, "");
  EXPECT_EQ(s.Google_IDs.ISKey, "");
  EXPECT_EQ(s.Google_IDs.GASecretKey, "k33p-s3cret");  // its neighbour's fault costs it nothing
  // One warning for each wrong member, so a faulty nested member does not add a second warning for
  // the record that holds it.
  EXPECT_EQ(log.Count(LogLevel::Warning), 5u);
  EXPECT_TRUE(log.Has(LogLevel::Warning, "BKSettings: member \"EnableTimer\" is not a boolean; keeping its default"));
  EXPECT_TRUE(log.Has(LogLevel::Warning, "BKSettings: member \"MEDKEY_Google\" is not a string; keeping its default"));
  // For a nested member the prefix gains the record's name, which tells the reader which of the
  // similar records to mend.
  EXPECT_TRUE(
      log.Has(LogLevel::Warning, "BKSettings.Google_IDs: member \"ISKey\" is not a string; keeping its default"));
  EXPECT_TRUE(log.Has(LogLevel::Warning, "BKSettings: member \"Apple_IDs\" is not an object; keeping its default"));
  EXPECT_TRUE(
      log.Has(LogLevel::Warning, "BKSettings.banner_Google: member \"AdTimer\" is not a number; keeping its default"));
  // This fragment is in both the accepted GASecretKey and the refused AdTimer, so the check covers
  // values that were kept as well as values that were turned down. Warnings may name a member but
  // must not quote it.
  EXPECT_FALSE(log.Mentions("k33p"));
  EXPECT_FALSE(log.Mentions("leaked"));
  EXPECT_FALSE(log.Mentions("1234567"));
}

using packages::ad_network::BannerSize;

// Argument order is platform, network, key. The strings are taken by value and moved into the
// record, so literals can be passed directly.
AdIdData Id(std::string platform, std::string network, std::string key) {
  return {std::move(platform), std::move(network), std::move(key)};
}

TEST_F(BKSettingsTest, TheBuildsPlatformTakesItsTimerAndBannerValues) {
  // The numbers after the platform are banner size, banner position and timer length. {"Google",
  // 3, 1, 30} therefore gives BANNER, position 1 and 30 seconds on a Google build.
  const std::vector<BannerData> googleAndApple = {{"Google", 3, 1, 30}, {"Apple", 1, 2, 45}};
  const std::vector<BannerData> appleOnly = {{"Apple", 1, 1, 45}};
  struct Case {
    const char* name;
    Platforms build;
    std::vector<BannerData> banners;
    bool timerOn;
    float timer;
    BannerSize size;
    int32_t position;
  };
  // A recognised platform in the list turns the timer on even when it is not the build's: the
  // Apple-only list gives a Google build timerOn true but leaves the length at 12. Names are
  // matched by exact case, so "google" and the empty name count as unknown and the timer stays
  // off. With two Google elements the second one's size 1, position 2 and length 8 replace the
  // first one's values.
  const Case cases[] = {
      {"google build", Platforms::Google, googleAndApple, true, 30, BannerSize::BANNER, 1},
      {"apple build", Platforms::Apple, googleAndApple, true, 45, BannerSize::LARGE, 2},
      // No element for the build: the timer keeps its length, the banner values become 0.
      {"google build, apple only", Platforms::Google, appleOnly, true, 12, BannerSize::SMART, 0},
      {"later element wins",
       Platforms::Google,
       {{"Google", 2, 1, 5}, {"Google", 1, 2, 8}},
       true,
       8,
       BannerSize::LARGE,
       2},
      {"unknown platform skipped",
       Platforms::Google,
       {{"google", 2, 1, 5}, {"", 2, 1, 5}},
       false,
       12,
       BannerSize::SMART,
       0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The rows share one test body, so the reset has to be repeated here. Otherwise a row would
    // start with the timer and banner values the previous row left behind.
    Fresh();
    // The timer is authored as off with length 12, so a true or a different length can only have
    // come from the server's list.
    Override({{"EnableTimer", false}, {"TimerValue", 12}, {"Platform", std::string(EnumName(c.build))}});
    BKSettings::SetMediationDataFromServer(c.banners, {});
    EXPECT_EQ(BKSettings::IsAdTimerEnabled(), c.timerOn);
    EXPECT_FLOAT_EQ(BKSettings::GetAdTimer(), c.timer);
    EXPECT_EQ(BKSettings::GetBannerSize(), c.size);
    EXPECT_EQ(BKSettings::GetBannerPosition(), c.position);
  }
}

TEST_F(BKSettingsTest, AUdpBuildKeepsItsBannerValuesAndTheServersRecordsAreNew) {
  // The authored values differ from what the server sends below, so keeping them and taking the
  // server's can be told apart.
  Override({{"Platform", "UDP"},
            {"BannerSize", "RECTANGLE"},
            {"BannerPosition", 1},
            {"banner_Amazon", {{"Platform", "Amazon"}, {"BannerSize", 3}}}});
  // Only a Google element is sent, and nothing for Amazon. The authored Amazon record still does
  // not survive: its size goes from 3 to 0.
  BKSettings::SetMediationDataFromServer({{"Google", 1, 2, 30}}, {});
  const auto& s = BKSettings::Instance();
  EXPECT_EQ(BKSettings::GetBannerSize(), BannerSize::RECTANGLE);
  EXPECT_EQ(BKSettings::GetBannerPosition(), 1);
  EXPECT_EQ(s.banner_Amazon.Platform, "");  // replaced by a new record
  EXPECT_EQ(s.banner_Amazon.BannerSize, 0);
  // The override names no TimerValue, so 20 is the usual length. The Google element's 30 does not
  // apply to a UDP build.
  EXPECT_FLOAT_EQ(BKSettings::GetAdTimer(), 20);
}

TEST_F(BKSettingsTest, IdsLandInTheirPlatformsRecordTrimmedAndPushedToTheSdks) {
  // Both are authored so that the checks can show server data replacing them, even where the
  // server sent nothing for that platform.
  Override({{"Facebook_AppID", "authored-fb"}, {"MEDKEY_Apple", "authored-apple"}});
  // The list mixes plain ids with the special cases: padded values, a UDP id that belongs to
  // Amazon's record, the unknown platform "Windows", the network name "isKey" in the wrong case,
  // and AdmobAppId sent twice for Google.
  BKSettings::SetMediationDataFromServer(
      {},
      {Id("Google", "ISKey", "  google-is\t"), Id("Google", "FBAppId", "google-fb"),
       Id("Apple", "FBAppId", " apple-fb "), Id("UDP", "ISKey", "udp-is"), Id("Amazon", "AdmobAppId", "amazon-admob"),
       Id("Google", "GAGameKey", "g-game"), Id("Google", "GASecretKey", "g-secret"), Id("Apple", "GAGameKey", "a-game"),
       Id("Apple", "GASecretKey", "a-secret"), Id("Google", "FPGameId", "g-fp"), Id("Google", "FPAPIKey", "g-fpkey"),
       Id("Amazon", "FPGameId", "z-fp"), Id("Windows", "ISKey", "skipped"), Id("Google", "isKey", "skipped"),
       Id("Google", "AdmobAppId", "first"), Id("Google", "AdmobAppId", "second")});
  const auto& s = BKSettings::Instance();
  EXPECT_EQ(s.Google_IDs.ISKey, "  google-is\t");  // the record keeps what was sent
  // The mediation key comes back without the spaces and the tab, though the record above still
  // holds them.
  EXPECT_EQ(BKSettings::GetMediationKey_Google(), "google-is");
  EXPECT_EQ(s.Amazon_IDs.ISKey, "udp-is");
  // The UDP id lands in the Amazon record and becomes Amazon's mediation key too.
  EXPECT_EQ(s.MEDKEY_Amazon, "udp-is");
  EXPECT_EQ(BKSettings::GetMediationKey_Apple(), "");  // no Apple key on the server: empty, not the authored one
  // Of two ids for the same platform and network the later one stays, so "first" is overwritten.
  EXPECT_EQ(s.AdmobIDs_Google.AppID, "second");
  EXPECT_EQ(s.AdmobIDs_Amazon.AppID, "amazon-admob");
  // Google and Apple both sent a Facebook id. There is a single Facebook key, and it ends up
  // holding Apple's, trimmed.
  EXPECT_EQ(BKSettings::GetFacebookKey(), "apple-fb");
  // Amazon's game id wins over Google's, with Amazon's (empty) API key.
  EXPECT_EQ(s.FramePlay_GameID, "z-fp");
  EXPECT_EQ(s.FramePlay_APIKey, "");

  const auto& analytics = packages::analytics::AnalyticsSettings::Instance();
  // Stops the test here if the list is too short, because the lines below index it without a
  // bounds check. Slot 0 takes the Google pair and slot 1 the Apple pair.
  ASSERT_GE(analytics.platforms.size(), 2u);
  EXPECT_EQ(analytics.platforms[0].gameKey, "g-game");
  EXPECT_EQ(analytics.platforms[0].secretKey, "g-secret");
  EXPECT_EQ(analytics.platforms[1].gameKey, "a-game");
  EXPECT_EQ(analytics.platforms[1].secretKey, "a-secret");
  const auto& social = packages::social::SocialSettings::Instance();
  EXPECT_EQ(social.appIds.at(0), "apple-fb");
  EXPECT_EQ(social.appLabels.at(0), "Hunting Season");
}

TEST_F(BKSettingsTest, NoIdsEmptyEveryKeyAndSayTheFacebookIdIsMissingWhateverTheLogSwitch) {
  Override({{"MEDKEY_Google", "authored"}, {"AdmobIDs_Google", {{"AppID", "authored"}}}, {"Logs", false}});
  // A copy, not a reference, so the comparison at the end is against the id as it was before the
  // server data came in.
  const auto shipped_social_id = packages::social::SocialSettings::Instance().appIds.at(0);
  LogCapture log;
  // Two empty lists stand for a server that answered with nothing. The authored keys are emptied
  // rather than used as a fallback, and the missing Facebook id is reported as an error although
  // Logs is false.
  BKSettings::SetMediationDataFromServer({}, {});
  EXPECT_EQ(BKSettings::GetMediationKey_Google(), "");
  EXPECT_EQ(BKSettings::GetAdmobAppID(), "");
  EXPECT_EQ(BKSettings::GetFacebookKey(), "");
  EXPECT_TRUE(log.Has(LogLevel::Error, "Facebook App Id is not available on server."));
  EXPECT_EQ(packages::social::SocialSettings::Instance().appIds.at(0), shipped_social_id);  // left as it was
}

TEST_F(BKSettingsTest, KeysAndIdsAreNeverLogged) {
  // Installed before the call, so that it also sees whatever is logged while ids are copied into
  // the records and pushed to the SDK settings.
  LogCapture log;
  BKSettings::SetMediationDataFromServer({{"Google", 1, 2, 30}},
                                         {Id("Google", "ISKey", "s3cr3t-is"), Id("Google", "FBAppId", "s3cr3t-fb")});
  EXPECT_FALSE(log.Mentions("s3cr3t"));
}

TEST_F(BKSettingsTest, GettersFollowTheBuildsPlatform) {
  Override({{"AdmobIDs_Google", {{"AppID", "g"}}},
            {"AdmobIDs_Amazon", {{"AppID", "z"}}},
            {"AdmobIDs_Apple", {{"AppID", "a"}}}});
  // An Amazon build uses Google's AdMob id, so "z" from the Amazon record is not returned. UDP has
  // no id and gets an empty string.
  const std::pair<Platforms, const char*> admob[] = {
      {Platforms::Google, "g"}, {Platforms::Amazon, "g"}, {Platforms::Apple, "a"}, {Platforms::UDP, ""}};
  for (auto [platform, id] : admob) {
    BKSettings::SetPlatform(platform);
    EXPECT_EQ(BKSettings::GetAdmobAppID(), id) << EnumName(platform);
  }
  // The authored numbers are translated into the ad network's own sizes: 1 to 3 have a size each,
  // while 4 and the values outside the range, 0 and 99, give SMART.
  const std::pair<int32_t, BannerSize> sizes[] = {{1, BannerSize::LARGE},  {2, BannerSize::RECTANGLE},
                                                  {3, BannerSize::BANNER}, {4, BannerSize::SMART},
                                                  {0, BannerSize::SMART},  {99, BannerSize::SMART}};
  for (auto [value, size] : sizes) {
    // The cast puts raw numbers such as 99 into the field, so the getter's answer for an unlisted
    // value can be checked.
    BKSettings::Instance().BannerSize = static_cast<BannerSizes>(value);
    EXPECT_EQ(BKSettings::GetBannerSize(), size) << value;
  }
}

TEST_F(BKSettingsTest, SetAdTimerChangesTheLengthOnlyForTheBuildsPlatform) {
  Override({{"EnableTimer", false}, {"Platform", "Apple"}});
  // A call for another platform still switches the timer on, but the length stays at 20. Only the
  // matching call below makes it 50.
  BKSettings::SetAdTimer(50, Platforms::Google);
  EXPECT_TRUE(BKSettings::IsAdTimerEnabled());
  EXPECT_FLOAT_EQ(BKSettings::GetAdTimer(), 20);
  BKSettings::SetAdTimer(50, Platforms::Apple);
  EXPECT_FLOAT_EQ(BKSettings::GetAdTimer(), 50);
}

TEST_F(BKSettingsTest, ToolWritersSetWhatTheyName) {
  // Each pair is key first, platform second, the reverse of AdIdData. Entries apply in order, so
  // "k-apple-2" replaces "k-apple", and "k-amazon" comes after the UDP entry.
  BKSettings::OverrideMediationKeys(
      {{"k-google", "Google"}, {"k-udp", "UDP"}, {"k-apple", "Apple"}, {"k-amazon", "Amazon"}, {"k-apple-2", "Apple"}});
  const auto& s = BKSettings::Instance();
  EXPECT_EQ(s.MEDKEY_Google, "k-google");
  EXPECT_EQ(s.MEDKEY_Amazon, "k-amazon");
  EXPECT_EQ(s.MEDKEY_Apple, "k-apple-2");

  struct Stage {
    const char* stage;
    bool logs;
    bool validation;
  };
  // The stage is compared by exact case: "testing" turns both switches on and "Testing" does not.
  for (auto [stage, logs, validation] : {Stage{"testing", true, true}, Stage{"production", false, false},
                                         Stage{"Testing", false, false}, Stage{"staging", false, false}}) {
    // Both switches go back to false before a row, so a true seen afterwards comes from that row's
    // stage and not from the "testing" row.
    BKSettings::Instance().Logs = false;
    BKSettings::Instance().Validation = false;
    BKSettings::SetBuildTimeParameters("sig", Brands::HollowpineGames, Platforms::Amazon, stage);
    EXPECT_EQ(BKSettings::GetLogs(), logs) << stage;
    EXPECT_EQ(BKSettings::GetValidation(), validation) << stage;
  }
  // Set to true first, because with false there would be no telling whether "beta" had left the
  // switch or cleared it.
  BKSettings::Instance().Logs = true;
  BKSettings::SetBuildTimeParameters("sig-2", Brands::HollowpineGames, Platforms::Apple, "beta");
  EXPECT_TRUE(BKSettings::GetLogs());  // any other stage leaves the switches
  EXPECT_EQ(BKSettings::GetSignature(), "sig-2");
  EXPECT_EQ(BKSettings::GetPlatform(), Platforms::Apple);

  // Forced on, so the false below is the work of DisablePlugin and not the value it had already.
  BKSettings::Instance().EnablePlugin = true;
  BKSettings::DisablePlugin();
  EXPECT_FALSE(BKSettings::Instance().EnablePlugin);
}

TEST_F(BKSettingsTest, ServerElementsReadByNameAndRefuseWrongKinds) {
  // Server lists arrive wrapped in an object under "Data". The second element gives only a
  // platform, and its missing numbers become 0.
  auto banners = JsonHelper::FromJson<BannerData>(
      R"({"Data":[{"Platform":"Google","BannerSize":3,"BannerPosition":1,"AdTimer":30.5},{"Platform":"Apple"}]})");
  ASSERT_EQ(banners.size(), 2u);
  EXPECT_EQ(banners[0].BannerSize, 3);
  EXPECT_FLOAT_EQ(banners[0].AdTimer, 30.5f);
  EXPECT_EQ(banners[1].BannerPosition, 0);
  auto ids = JsonHelper::FromJson<AdIdData>(R"({"Data":[{"Platform":"UDP","Network":"ISKey","AdKey":"k"}]})");
  ASSERT_EQ(ids.size(), 1u);
  EXPECT_EQ(ids[0].AdKey, "k");
  // Server records are stricter than the settings resource: a wrong kind throws instead of warning
  // and keeping a default, so a caller of FromJson has to be ready for the exception. The last
  // case is an element that is not an object at all.
  EXPECT_THROW(JsonHelper::FromJson<BannerData>(R"({"Data":[{"AdTimer":"soon"}]})"), nlohmann::ordered_json::exception);
  EXPECT_THROW(JsonHelper::FromJson<AdIdData>(R"({"Data":[{"AdKey":5}]})"), nlohmann::ordered_json::exception);
  EXPECT_THROW(JsonHelper::FromJson<AdIdData>(R"({"Data":["ISKey"]})"), nlohmann::ordered_json::exception);
}

}  // namespace
}  // namespace hunt
