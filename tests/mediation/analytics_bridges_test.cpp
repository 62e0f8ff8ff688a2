// The analytics and social bridges on the mediation controller's object, with the SDK stand-ins.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "engine/core/resources.h"
#include "engine/core/time.h"
#include "mediation/bk_facebook.h"
#include "mediation/bk_game_analytics.h"
#include "mediation/consent_fixture.h"
#include "packages/analytics_sdk/game_analytics.h"
#include "packages/social_sdk/social_sdk.h"
#include "packages/social_sdk/social_settings.h"

namespace hunt::test {
namespace {

using Json = nlohmann::ordered_json;

// Gives each test a bridge that is already initialised, with trace and logs emptied afterwards so
// that only the test's own calls are seen.
class AnalyticsBridgeTest : public MediationObjectTest {
 protected:
  void SetUp() override {
    MediationObjectTest::SetUp();
    // No collector: events stay queued, the trace shows what was sent to the SDK.
    engine::Resources::SetOverride("Config/Servers", Json{{"Analytics", ""}});
    analytics = controller->AddComponent<BK_GameAnalytics>();
    analytics->InitializeAnalytics();
    trace.Clear();
    logs.clear();
  }

  // The one analytics event the call sent, or null when it sent none.
  Json SentBy(const std::function<void()>& call) {
    // Clearing first ties the result to this one call. The keys erased below are the event's
    // bookkeeping, which varies from run to run or is the same for every event here; what stays is
    // the payload, which tests can compare whole.
    trace.Clear();
    call();
    auto events = trace.Events("analytics");
    EXPECT_LE(events.size(), 1u);
    // A null Json stands for "nothing sent", so callers can test it with is_null(). More than one
    // event fails the check above but does not stop the test.
    if (events.empty()) return nullptr;
    events[0].erase("t");
    events[0].erase("rt");
    events[0].erase("f");
    events[0].erase("ev");
    events[0].erase("sdk");
    return events[0];
  }
  // An empty string when nothing was logged, so a missing line shows up as a failed comparison and
  // not as a read from an empty list.
  std::string LastLog() const { return logs.empty() ? "" : logs.back().text; }

  BK_GameAnalytics* analytics = nullptr;
};

TEST_F(AnalyticsBridgeTest, InitialisingLogsFirstAndStartsTheSdkBesideItsOwnObject) {
  StartRun();
  logs.clear();
  trace.Clear();
  // SetUp() has already initialised one bridge; a second one is made here so that its start can be
  // watched from the first log line on.
  auto* fresh = controller->AddComponent<BK_GameAnalytics>();
  fresh->InitializeAnalytics();
  ASSERT_FALSE(logs.empty());
  EXPECT_EQ(logs.front().text, "Coinwright: Setting up GameAnalytics !");
  EXPECT_NE(fresh->gameAnalytics, nullptr);
  EXPECT_NE(controller->transform().Find("GameAnalytics"), nullptr);
  EXPECT_TRUE(packages::analytics::GameAnalytics::IsInitialized());
  auto events = trace.Events("analytics");
  // Must stop the test if it fails, because events[0] is read next.
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0]["call"], "init");
  EXPECT_EQ(events[0]["platform"], "Google");
}

TEST_F(AnalyticsBridgeTest, LevelOperationsSendProgressionEventsAndLogOneLineEach) {
  struct Case {
    std::function<void()> call;
    const char* event;
    const char* log;
  };
  // Names is a list of strings: the scene comes first and a level, when given, second, so the
  // number -3 is sent as "-3". Ordered Json also compares the order of keys, so the expected text
  // has to list them as the bridge writes them.
  const Case cases[] = {
      {[&] { analytics->SceneLoadEvent("LevelSelection"); },
       R"({"Event":"progression","Status":"start","Names":["LevelSelection"]})",
       "Coinwright: GameAnalytics: Scene Started -> Scene Name : LevelSelection"},
      {[&] { analytics->SceneLoadEvent("GamePlay", -3); },
       R"({"Event":"progression","Status":"start","Names":["GamePlay","-3"]})",
       "Coinwright: GameAnalytics: Scene Started -> Scene Name : GamePlay | Level : -3"},
      {[&] { analytics->LevelStartEvent("4"); }, R"({"Event":"progression","Status":"start","Names":["4"]})",
       "Coinwright: GameAnalytics: Level Start -> Level : 4"},
      {[&] { analytics->LevelWinEvent("4"); }, R"({"Event":"progression","Status":"complete","Names":["4"]})",
       "Coinwright: GameAnalytics: Level Win -> Level : 4"},
      {[&] { analytics->LevelFailedEvent("5"); }, R"({"Event":"progression","Status":"fail","Names":["5"]})",
       "Coinwright: GameAnalytics: Level Fail -> Level : 5"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.log);
    EXPECT_EQ(SentBy(c.call), Json::parse(c.event));
    EXPECT_EQ(LastLog(), c.log);
  }
}

TEST_F(AnalyticsBridgeTest, HouseAdReportsFollowTheMappingAndRewardedSendsNothing) {
  // The bridge puts this value at the end of its log lines, hence "Platform: Apple" in the
  // expected texts below.
  SharedUtils::Platform = Platforms::Apple;
  struct Case {
    AdTypes type;
    const char* adType;  // null: no event
    const char* sdk;
  };
  // Seven house-ad types fall into four event types; ICON, for example, is reported as a banner.
  // The Sdk name keeps them apart, being "varnelad" followed by the type in lower case.
  const Case cases[] = {
      {AdTypes::ICON, "banner", "varneladicon"},
      {AdTypes::BANNER, "banner", "varneladbanner"},
      {AdTypes::INTERSTITIAL, "interstitial", "varneladinterstitial"},
      {AdTypes::INTERSTITIALVIDEO, "interstitial", "varneladinterstitialvideo"},
      {AdTypes::NATIVE, "offerwall", "varneladnative"},
      {AdTypes::NATIVEVIDEO, "offerwall", "varneladnativevideo"},
      {AdTypes::VIDEO, "video", "varneladvideo"},
      {AdTypes::REWARDED, nullptr, nullptr},
  };
  for (const auto& c : cases) {
    const std::string name(EnumName(c.type));
    SCOPED_TRACE(name);
    Json shown = SentBy([&] { analytics->CrossPromoAdDisplayed(c.type, "Marsh Ducks"); });
    // Checked before the branch for types without an event, because REWARDED must still write its
    // log lines though it sends nothing.
    EXPECT_EQ(LastLog(), "Coinwright: GameAnalytics: VarnelAds [" + name +
                             "] : Displayed -> Application Name : Marsh Ducks Platform: Apple");
    Json tapped = SentBy([&] { analytics->CrossPromoAdClicked(c.type, "Marsh Ducks"); });
    EXPECT_EQ(LastLog(), "Coinwright: GameAnalytics: VarnelAds [" + name +
                             "] : Clicked -> Application Name : Marsh Ducks Platform: Apple");
    if (!c.adType) {
      EXPECT_TRUE(shown.is_null());
      EXPECT_TRUE(tapped.is_null());
      continue;
    }
    Json expected{
        {"Event", "ad"}, {"Action", "show"}, {"AdType", c.adType}, {"Sdk", c.sdk}, {"Placement", "Marsh Ducks"}};
    EXPECT_EQ(shown, expected);
    // A click differs from a display in this one field, so the same expected object serves both.
    expected["Action"] = "clicked";
    EXPECT_EQ(tapped, expected);
  }
}

class FacebookBridgeTest : public MediationObjectTest {
 protected:
  std::vector<std::string> SocialCalls() const {
    std::vector<std::string> calls;
    for (auto& event : trace.Events("analytics")) {
      // The social SDK shares the "analytics" channel with the analytics events, so its calls are
      // picked out by the sdk field.
      if (event["sdk"] == "social") calls.push_back(event["call"]);
    }
    return calls;
  }
};

TEST_F(FacebookBridgeTest, WhileTheSocialSdkCoversTheGameItRunsAtATenThousandthAndThenAtExactlyOne) {
  // The app id must be set before the bridge is added: init and activate are expected right after
  // AddComponent, with no frame in between.
  packages::social::SocialSettings::Instance().appIds = {"4455"};
  controller->AddComponent<BK_Facebook>();
  EXPECT_EQ(SocialCalls(), (std::vector<std::string>{"init", "activate"}));

  // A scale other than 1 shows that uncovering sets exactly 1 and does not bring back the 0.5 from
  // before.
  engine::Time::SetTimeScale(0.5f);
  packages::social::SocialSdk::CoverGame();
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0001f);
  const double before = engine::Time::timeAsDouble();
  RunFor(10);
  // RunFor() counts unscaled seconds: 10 s at a scale of 0.0001 move game time by 0.001 s. The
  // tolerance of 1e-5 is one hundredth of that, so a game that stood still would fail.
  EXPECT_NEAR(engine::Time::timeAsDouble() - before, 10 * 0.0001, 1e-5);
  packages::social::SocialSdk::UncoverGame();
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);

  // A later bridge finds the SDK started and only reports activation.
  controller->AddComponent<BK_Facebook>();
  // The second bridge adds a lone "activate" at the end; a second "init" would mean that it had
  // started the SDK again.
  EXPECT_EQ(SocialCalls(), (std::vector<std::string>{"init", "activate", "cover", "uncover", "activate"}));
}

TEST_F(FacebookBridgeTest, AFailedStartIsLoggedEvenWithTheMediationLogOff) {
  SharedUtils::EnableLogs = false;
  // Set before the bridge is added, since the bridge starts the SDK as soon as it is added.
  packages::social::SocialSdk::ForceInitFailure(true);
  packages::social::SocialSettings::Instance().appIds = {"4455"};
  controller->AddComponent<BK_Facebook>();
  EXPECT_TRUE(Logged(engine::LogLevel::Info, "Failed to Initialize the Facebook SDK"));
  // A failed start must not go on to report activation, so "init" stands alone.
  EXPECT_EQ(SocialCalls(), (std::vector<std::string>{"init"}));
}

}  // namespace
}  // namespace hunt::test
