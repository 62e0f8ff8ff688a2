// Consent and analytics against the real huntgame-server on a free loopback port: the region
// service's answers and faults, and the analytics queue kept while the collector is down.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/player_prefs.h"
#include "engine/core/time.h"
#include "engine/ui/pointer.h"
#include "engine/web/server_addresses.h"
#include "mediation/consent_fixture.h"
#include "packages/analytics_sdk/event_queue.h"
#include "packages/analytics_sdk/game_analytics.h"
#include "scenarios/consent_server_content.h"
#include "server/server_process.h"

namespace hunt::test {
namespace {

using huntserver::testing::ServerProcess;
using Json = nlohmann::ordered_json;

// Plays the consent flow and the analytics queue against a server process that each test starts
// for itself. Serve starts the process and points ServerAddresses at it, RunPrivacy then starts
// the privacy object and steps frames, and the tests read the outcome from the region, the
// dialogue, the time scale, the stored ConsentGiven preference and the flag on brokett. The
// address has to be set before RunPrivacy, because that is when the region is asked for. A test
// that begins another run with StartRun sets the address again before it goes on.
class ConsentServerTest : public MediationObjectTest {
 protected:
  std::string ContentWithRegion(bool in_area) { return consent_test::ContentWithRegion(data_dir, in_area); }
  // The caller owns the process and has to keep the pointer for as long as the game should reach
  // the server. The checks are EXPECT and not ASSERT because a fatal assertion can only return
  // from a function that returns void.
  std::unique_ptr<ServerProcess> Serve(std::vector<std::string> args) {
    auto server = std::make_unique<ServerProcess>(args);
    EXPECT_GT(server->port(), 0) << server->firstLine();
    EXPECT_TRUE(engine::ServerAddresses::SetOverride(server->baseUrl()));
    return server;
  }
  // A first or later run that asks the region service and settles. Counted in frames: the
  // fixture's clock runs on across runs.
  BK_PrivacyConsent* RunPrivacy() {
    auto* privacy = StartPrivacy();
    // The full 60 frames run even if the answer comes early, so the checks that follow see the
    // settled state and not a moment on the way to it.
    for (int frame = 0; frame < 60; ++frame) Frame();
    return privacy;
  }
  // A missing object counts as not shown, the same as one that exists but is inactive.
  bool DialogueShown() const {
    auto* dialogue = engine::GameObject::Find("Consent-Dialogue (Landscape)");
    return dialogue && dialogue->activeInHierarchy();
  }
};

TEST_F(ConsentServerTest, InsideTheAreaTheDialogueHoldsTheGameUntilAcceptedAndNeverShowsAgain) {
  auto server = Serve({"--port", "0", "--content", ContentWithRegion(true)});
  auto* privacy = RunPrivacy();
  EXPECT_EQ(privacy->Region, EEARegionStatus::InEEA);
  EXPECT_TRUE(Logged(engine::LogLevel::Info, "Coinwright: Region Status : InEEA"));
  EXPECT_TRUE(DialogueShown());
  // While the dialogue waits for an answer, time is slowed to a thousandth, not stopped. Accepting
  // or closing must both bring the scale back to 1.
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.001f);
  // The preference reads 2 while no consent has been given and 1 once it has; the flag on brokett
  // must agree with it.
  EXPECT_EQ(engine::PlayerPrefs::GetInt("ConsentGiven"), 2);
  EXPECT_FALSE(brokett->ConsentGiven);

  EXPECT_EQ(engine::Click(engine::GameObject::Find("AcceptConsentStatus")), engine::ClickResult::Ok);
  EXPECT_FALSE(DialogueShown());
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("ConsentGiven"), 1);
  EXPECT_TRUE(brokett->ConsentGiven);

  StartRun();
  ASSERT_TRUE(engine::ServerAddresses::SetOverride(server->baseUrl()));
  // The server still places the player inside the area, so only the stored 1 can explain why no
  // dialogue appears this time.
  RunPrivacy();
  EXPECT_FALSE(DialogueShown());
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
  EXPECT_TRUE(brokett->ConsentGiven);
}

TEST_F(ConsentServerTest, InsideTheAreaClosingStartsWithoutConsentAndTheNextRunAsksAgain) {
  auto server = Serve({"--port", "0", "--content", ContentWithRegion(true)});
  RunPrivacy();
  ASSERT_TRUE(DialogueShown());
  EXPECT_EQ(engine::Click(engine::GameObject::Find("CloseConsentDialogue")), engine::ClickResult::Ok);
  EXPECT_FALSE(DialogueShown());
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
  // Closing leaves the same 2 that was there while the dialogue was open. The game goes on, but
  // nothing marks the question as answered, and so the next run asks again.
  EXPECT_EQ(engine::PlayerPrefs::GetInt("ConsentGiven"), 2);
  EXPECT_FALSE(brokett->ConsentGiven);

  StartRun();
  ASSERT_TRUE(engine::ServerAddresses::SetOverride(server->baseUrl()));
  RunPrivacy();
  EXPECT_TRUE(DialogueShown());
}

TEST_F(ConsentServerTest, OutsideTheAreaOrOnABadAnswerConsentIsStoredWithoutADialogue) {
  struct Case {
    const char* name;
    std::vector<std::string> fault;
    EEARegionStatus region;
    const char* log;
  };
  // Each case gives extra server arguments, the region the game must settle on and the log line
  // that explains it. Only the first gets a usable answer; the four faults all end as Unknown,
  // which is treated like being outside the area.
  const Case cases[] = {
      {"outside", {}, EEARegionStatus::NotInEEA, "Coinwright: Region Status : NotInEEA"},
      {"garbage",
       {"--fail", "/getconfig/pubvendors=garbage"},
       EEARegionStatus::Unknown,
       "Coinwright: Region Status : Unknown"},
      {"deep and large",
       {"--fail", "/getconfig/pubvendors=deep"},
       EEARegionStatus::Unknown,
       "Coinwright: Region Status : Validate EEA region status via Google service error: the response is larger than "
       "16384 bytes"},
      {"status 500",
       {"--fail", "/getconfig/pubvendors=status500"},
       EEARegionStatus::Unknown,
       "Coinwright: Region Status : Validate EEA region status via Google service error: HTTP 500"},
      {"refused",
       {"--fail", "/getconfig/pubvendors=refuse"},
       EEARegionStatus::Unknown,
       "Coinwright: Region Status : Validate EEA region status via Google service error: "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    StartRun();
    logs.clear();
    // The case before has stored ConsentGiven as 1. Left in place, it would satisfy the check
    // below without this case having stored anything, just as an old log line could pass for a new
    // one.
    engine::PlayerPrefs::DeleteAll();
    std::vector<std::string> args{"--port", "0", "--content", ContentWithRegion(false)};
    // The fault goes after the common arguments. For "outside" there is nothing to add, so that
    // server answers normally.
    args.insert(args.end(), c.fault.begin(), c.fault.end());
    auto server = Serve(args);
    auto* privacy = RunPrivacy();
    EXPECT_EQ(privacy->Region, c.region);
    EXPECT_TRUE(Logged(engine::LogLevel::Info, c.log));
    EXPECT_FALSE(DialogueShown());
    EXPECT_EQ(engine::PlayerPrefs::GetInt("ConsentGiven"), 1);
    EXPECT_TRUE(brokett->ConsentGiven);
  }
}

class AnalyticsServerTest : public ConsentServerTest {
 protected:
  // The events the collector holds, read with the game's own web requests.
  Json Collected() {
    // Asks through the address set by Serve, so it reads whichever server is listening there at
    // the time.
    auto request = engine::WebRequest::Get(engine::ServerAddresses::Url("Analytics", "/analytics/events"));
    // Frames are stepped while waiting, for 600 at most, so a request that does not finish cannot
    // hang the test.
    for (int frame = 0; frame < 600 && !request->IsDone(); ++frame) Frame();
    std::string error;
    auto body = request->ParseJson(error);
    EXPECT_TRUE(body) << error;
    // A failed read gives a null value, whose size is 0, so the callers' size checks fail as well.
    return body ? (*body)["Data"] : Json();
  }
};

TEST_F(AnalyticsServerTest, EventsQueuedWhileTheCollectorIsDownAreBoundedAndSentWhenItComesBack) {
  using namespace packages::analytics;
  auto server = Serve({"--port", "0"});
  // The port is kept because the restarted server must listen where the game is still sending.
  const std::string port = std::to_string(server->port());
  GameAnalytics::Initialize("Google");
  GameAnalytics::NewProgressionEvent(ProgressionStatus::Start, "online");
  RunFor(1);
  EXPECT_EQ(GameAnalytics::QueuedEvents(), 0u);
  // One event delivered first shows that the path works, so the queue that builds up later comes
  // from the stopped server.
  ASSERT_EQ(Collected().size(), 1u);

  server->Stop();
  // Fifty more than the queue holds. Events are named 0, 1, 2 and so on, so with 0 to 49 dropped
  // the first one kept is named "50" and the last is recorded - 1.
  const size_t recorded = EventQueue::kDefaultCapacity + 50;
  for (size_t n = 0; n < recorded; ++n) {
    GameAnalytics::NewProgressionEvent(ProgressionStatus::Complete, std::to_string(n));
  }
  RunFor(20);
  EXPECT_EQ(GameAnalytics::QueuedEvents(), EventQueue::kDefaultCapacity);
  // Fifty events are dropped, but the log says so only once.
  EXPECT_EQ(CountLogged("the offline queue is full"), 1);

  server = std::make_unique<ServerProcess>(std::vector<std::string>{"--port", port});
  ASSERT_EQ(std::to_string(server->port()), port) << server->firstLine();
  // Stops as soon as the queue is empty and gives up after 120 rounds of 60 frames.
  for (int second = 0; second < 120 && GameAnalytics::QueuedEvents() > 0; ++second) {
    for (int frame = 0; frame < 60; ++frame) {
      Frame();
      // With one request in flight at a time, a later event cannot overtake an earlier one, which
      // the order check below relies on.
      ASSERT_LE(engine::WebRequest::InFlightCount(), 1);
    }
  }
  EXPECT_EQ(GameAnalytics::QueuedEvents(), 0u);
  auto collected = Collected();
  // The new process holds only what was sent to it, so the "online" event taken by the first
  // server is not counted.
  ASSERT_EQ(collected.size(), EventQueue::kDefaultCapacity);
  // The oldest were the ones dropped; the rest arrive in order.
  EXPECT_EQ(collected.front()["Names"][0], "50");
  EXPECT_EQ(collected.back()["Names"][0], std::to_string(recorded - 1));
}

}  // namespace
}  // namespace hunt::test
