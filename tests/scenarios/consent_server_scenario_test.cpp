// The whole game against huntgame-server: the start-up fetch reaches the consent, and the
// mediation starts only once consent is settled.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "scenarios/consent_server_content.h"
#include "scenarios/harness.h"
#include "server/server_process.h"

namespace scenario_test {
namespace {

using huntserver::testing::ServerProcess;

constexpr const char* kMediationFetch = "/bk/fetchServerAdIds.php";

// Where in the trace things happened, by line number.
struct Timeline {
  // Keeps a reference to the trace, not a copy, so the RunResult must outlive the Timeline.
  explicit Timeline(const RunResult& run) : events(run.trace) {}

  // Indexes come back in ascending trace order, which lets the tests compare two of them to tell
  // which event came first. No match gives an empty list.
  std::vector<size_t> Where(const std::function<bool(const Json&)>& matches) const {
    std::vector<size_t> at;
    for (size_t i = 0; i < events.size(); ++i) {
      if (matches(events[i])) at.push_back(i);
    }
    return at;
  }
  std::vector<size_t> MediationFetches() const {
    return Where([](const Json& e) {
      // The event kind is tested first because "url" is read without a check for its presence.
      // Searching for the path alone keeps the match independent of the server's port.
      return e["ev"] == "http" && e["url"].get<std::string>().find(kMediationFetch) != std::string::npos;
    });
  }
  std::vector<size_t> Dialogue() const {
    // The dialogue is recognised by the game time being all but stopped, so anything else that
    // freezes time would be counted too.
    return Where([](const Json& e) { return e["ev"] == "timescale" && e["value"].get<double>() < 0.01; });
  }
  std::vector<int> ConsentWrites() const {
    std::vector<int> values;
    for (auto at : Where([](const Json& e) { return e["ev"] == "prefs" && e["key"] == "ConsentGiven"; }))
      values.push_back(events[at]["value"].get<int>());
    return values;
  }
  // The consent the ad network was told, or null when it was told none.
  Json SdkConsent() const {
    // The last call wins. Null is distinct from false, so a network that was told nothing cannot
    // pass for one told of a refusal.
    auto at = Where([](const Json& e) { return e["ev"] == "ad" && e.value("sdk", "") == "SetConsent"; });
    return at.empty() ? Json() : events[at.back()]["consent"];
  }
  size_t Click(const std::string& path) const {
    auto at = Where([&](const Json& e) { return e["ev"] == "click" && e["path"] == path && e["result"] == "ok"; });
    // Without a successful click this is one past the last index, which the tests' ASSERT_LT
    // against the trace size catches.
    return at.empty() ? events.size() : at.front();
  }

  const std::vector<Json>& events;
};

// The first start's reminder question is modal and sits above the consent dialogue.
const Json kAnswerReminder = {{"at", 1}, {"alert", "Not Now"}};

class ConsentScenarioTest : public ::testing::Test {
 protected:
  // Must run before Run, which dereferences the server. On a second call the new server starts
  // before the old one is destroyed, and port 0 keeps the two from clashing.
  void Serve(bool in_area, const std::vector<std::string>& faults = {}) {
    std::vector<std::string> args{"--port", "0", "--content", consent_test::ContentWithRegion(content.path(), in_area)};
    args.insert(args.end(), faults.begin(), faults.end());
    server = std::make_unique<ServerProcess>(args);
    ASSERT_GT(server->port(), 0) << server->firstLine();
  }
  RunResult Run(const Json& scenario) { return RunGame(data, scenario, {"--server", server->baseUrl()}); }

  TempFolder data;
  TempFolder content;
  // Declared after the content folder so that it is destroyed before it.
  std::unique_ptr<ServerProcess> server;
};

TEST_F(ConsentScenarioTest, InsideTheAreaMediationWaitsForAcceptAndLaterRunsDoNotAsk) {
  Serve(true);
  auto first = Run(Json{{"seconds", 8},
                        {"steps", Json::array({kAnswerReminder, Json{{"at", 5}, {"click", "AcceptConsentStatus"}}})}});
  ASSERT_EQ(first.exit_status, 0) << first.stderr_text;
  Timeline run(first);
  const size_t accepted = run.Click("AcceptConsentStatus");
  ASSERT_LT(accepted, first.trace.size()) << "the dialogue took no tap";
  ASSERT_EQ(run.Dialogue().size(), 1u);
  EXPECT_LT(run.Dialogue()[0], accepted);
  auto fetches = run.MediationFetches();
  ASSERT_EQ(fetches.size(), 1u);
  EXPECT_GT(fetches[0], accepted) << "mediation started before the dialogue closed";
  EXPECT_EQ(run.ConsentWrites(), (std::vector<int>{2, 1}));
  EXPECT_EQ(run.SdkConsent(), true);

  // Same data folder and no steps: the stored consent alone must keep the dialogue away and be
  // passed on to the ad network.
  auto second = Run(Json{{"seconds", 6}});
  Timeline again(second);
  EXPECT_TRUE(again.Dialogue().empty());
  EXPECT_EQ(again.MediationFetches().size(), 1u);
  EXPECT_EQ(again.SdkConsent(), true);
}

TEST_F(ConsentScenarioTest, InsideTheAreaClosingStartsMediationWithoutConsent) {
  Serve(true);
  auto first = Run(Json{{"seconds", 8},
                        {"steps", Json::array({kAnswerReminder, Json{{"at", 5}, {"click", "CloseConsentDialogue"}}})}});
  Timeline run(first);
  const size_t closed = run.Click("CloseConsentDialogue");
  ASSERT_LT(closed, first.trace.size());
  auto fetches = run.MediationFetches();
  ASSERT_EQ(fetches.size(), 1u);
  EXPECT_GT(fetches[0], closed);
  // Closing leaves the first write of 2 in place; only accepting adds the 1.
  EXPECT_EQ(run.ConsentWrites(), (std::vector<int>{2}));
  EXPECT_EQ(run.SdkConsent(), false);
}

TEST_F(ConsentScenarioTest, OutsideTheAreaOrWithoutARegionAnswerMediationStartsWithConsentAndNoDialogue) {
  for (bool refused : {false, true}) {
    SCOPED_TRACE(refused ? "region service refused" : "outside");
    // Both passes share one data folder, so the consent stored by the first would otherwise settle
    // the second before the region mattered.
    std::filesystem::remove_all(data.path() + "/PlayerPrefs.json");
    // In the refused pass the content says the player is inside the area, so a missing dialogue
    // can only come from the failed request, not from an "outside" answer.
    Serve(refused,
          refused ? std::vector<std::string>{"--fail", "/getconfig/pubvendors=refuse"} : std::vector<std::string>{});
    auto result = Run(Json{{"seconds", 6}});
    ASSERT_EQ(result.exit_status, 0) << result.stderr_text;
    Timeline run(result);
    EXPECT_TRUE(run.Dialogue().empty());
    EXPECT_EQ(run.MediationFetches().size(), 1u);
    EXPECT_EQ(run.ConsentWrites(), (std::vector<int>{2, 1}));
    EXPECT_EQ(run.SdkConsent(), true);
  }
}

}  // namespace
}  // namespace scenario_test
