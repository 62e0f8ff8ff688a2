/*
 * Runs the analytics front end from settings to sending. Initialize takes the keys for a platform
 * and picks up the stored queue, new events are traced and queued, and a sender works through the
 * queue one request at a time. An event leaves the queue only when the collector takes it, so
 * refusals, failed sends and restarts are all checked through QueuedEvents.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/resources.h"
#include "engine/core/time.h"
#include "engine/web/server_addresses.h"
#include "packages/analytics_sdk/analytics_fixture.h"
#include "packages/analytics_sdk/analytics_settings.h"
#include "packages/analytics_sdk/game_analytics.h"

namespace analytics_sdk::test {
namespace {

using namespace packages::analytics;
using Json = nlohmann::ordered_json;

using GameAnalyticsTest = AnalyticsTest;

TEST_F(GameAnalyticsTest, SettingsOfTheWrongShapeKeepTheBuiltInValues) {
  // The numeric GameKey makes the whole Platforms list unusable, so both built-in platforms stay.
  // Build is judged separately and still takes effect.
  engine::Resources::SetOverride(
      AnalyticsSettings::kResourcePath,
      Json{{"Platforms", Json::array({{{"Platform", "Google"}, {"GameKey", 5}}})}, {"Build", "2.1"}});
  auto& settings = AnalyticsSettings::Instance();
  ASSERT_EQ(settings.platforms.size(), 2u);
  EXPECT_EQ(settings.platforms[0].platform, "Google");
  EXPECT_EQ(settings.build, "2.1");
  EXPECT_TRUE(log.Mentions("\"Platforms\" must be"));

  // The settings were already loaded above, so a new run is started before the second override is
  // read.
  NextRun();
  engine::Resources::SetOverride(
      AnalyticsSettings::kResourcePath,
      Json{{"Platforms", Json::array({{{"Platform", "Apple"}, {"GameKey", "g"}, {"SecretKey", "s"}}})}});
  ASSERT_NE(AnalyticsSettings::Instance().Find("Apple"), nullptr);
  EXPECT_EQ(AnalyticsSettings::Instance().Find("Apple")->gameKey, "g");
  // A valid list replaces the built-in one and is not merged with it, so Google is gone.
  EXPECT_EQ(AnalyticsSettings::Instance().Find("Google"), nullptr);
}

TEST_F(GameAnalyticsTest, EventsAreTracedAndQueuedOnlyOnceInitialisedAndKeysNeverShow) {
  // Dropped for good and not held back for later: neither the queue count nor the trace below
  // includes it.
  GameAnalytics::NewProgressionEvent(ProgressionStatus::Start, "1");
  EXPECT_TRUE(log.Mentions("before the SDK was initialised was dropped"));

  // Instance returns the shared settings object by reference, so keys written here are the ones
  // Initialize finds. Both test keys contain the same fragment, which lets one search below look
  // for either.
  auto& keys = AnalyticsSettings::Instance().platforms[0];
  keys.gameKey = "game-key-9f8e";
  keys.secretKey = "secret-key-7d6c";
  // No collector address: everything stays queued.
  engine::Resources::SetOverride("Config/Servers", Json{{"Analytics", ""}});
  GameAnalytics::Initialize("Google");
  GameAnalytics::NewProgressionEvent(ProgressionStatus::Start, "GamePlay", "2");
  GameAnalytics::NewAdEvent(AdAction::Show, AdType::Video, "varneladvideo", "Duck Days");
  GameAnalytics::NewProgressionEvent(ProgressionStatus::Fail, "");  // refused: no name
  RunFor(1);
  EXPECT_EQ(GameAnalytics::QueuedEvents(), 2u);
  EXPECT_TRUE(trace.Events("http").empty());

  auto events = trace.Events("analytics");
  // The init call and two events; the refused one is neither queued nor traced. The init entry
  // carries a flag for the keys in place of their text.
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0]["call"], "init");
  EXPECT_EQ(events[0]["keys"], true);
  EXPECT_EQ(events[1]["Names"], Json::parse(R"(["GamePlay","2"])"));
  EXPECT_EQ(events[2]["Sdk"], "varneladvideo");
  for (const auto& event : trace.Events()) {
    EXPECT_EQ(event.dump().find("key-"), std::string::npos) << event.dump();
  }
  for (const auto& line : log.lines) EXPECT_EQ(line.text.find("key-"), std::string::npos) << line.text;

  // A restart keeps what the collector has not taken.
  NextRun();
  engine::Resources::SetOverride("Config/Servers", Json{{"Analytics", ""}});
  GameAnalytics::Initialize("Google");
  // Nothing was sent in this run, so both events came from the file in the data folder.
  EXPECT_EQ(GameAnalytics::QueuedEvents(), 2u);
}

TEST_F(GameAnalyticsTest, AnUnreachableCollectorIsRetriedOneRequestAtATimeWithAGrowingWait) {
  // A loopback port where no collector answers, so each request fails without leaving the machine.
  ASSERT_TRUE(engine::ServerAddresses::SetOverride("http://127.0.0.1:1"));
  GameAnalytics::Initialize("Google");
  GameAnalytics::NewProgressionEvent(ProgressionStatus::Start, "1");
  GameAnalytics::NewProgressionEvent(ProgressionStatus::Start, "2");
  std::vector<double> attempts;
  size_t seen = 0;
  // The seventh try comes at about 61 s and the eighth would follow at about 91 s, so stopping at
  // 70 s leaves exactly seven.
  while (engine::Time::realtimeAsDouble() < 70) {
    Frame();
    EXPECT_LE(engine::WebRequest::InFlightCount(), 1);
    auto sends = trace.Events("http");
    // Events returns the full list every frame; `seen` marks how far it has been read, so each
    // send is counted once.
    for (; seen < sends.size(); ++seen) attempts.push_back(sends[seen]["rt"].get<double>());
  }
  // Tries at about 0, 1, 3, 7, 15, 31 and 61 s: each wait doubles, up to half a minute.
  ASSERT_EQ(attempts.size(), 7u);
  // Doubling 16 would give 32, but the wait is capped at 30. The 0.1 s tolerance leaves room for
  // frame steps and for the failed request itself.
  const double waits[] = {1, 2, 4, 8, 16, 30};
  for (size_t i = 0; i < 6; ++i) EXPECT_NEAR(attempts[i + 1] - attempts[i], waits[i], 0.1) << i;
  EXPECT_EQ(GameAnalytics::QueuedEvents(), 2u);
}

}  // namespace
}  // namespace analytics_sdk::test
