// The consent component and its dialogue where no region service answers; the answers of a real
// region service are run against huntgame-server in the scenario tests.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/player_prefs.h"
#include "engine/core/resources.h"
#include "engine/core/time.h"
#include "engine/ui/pointer.h"
#include "engine/web/server_addresses.h"
#include "mediation/bk_settings.h"
#include "mediation/consent_dialogue.h"
#include "mediation/consent_fixture.h"

namespace hunt::test {
namespace {

using Json = nlohmann::ordered_json;

// Adds to the shared fixture what these tests need: the history of consent writes, taps by button
// name, and a start whose region request is bound to fail.
class ConsentFlowTest : public MediationObjectTest {
 protected:
  // The values "ConsentGiven" was set to, in order.
  std::vector<int> ConsentWrites() const {
    // Read from the trace and not from the preferences, because a preference holds just its last
    // value and the tests care about the writes that came before it.
    std::vector<int> values;
    for (auto& event : trace.Events("prefs")) {
      if (event["key"] == "ConsentGiven") values.push_back(event["value"].get<int>());
    }
    return values;
  }
  // The button is looked up by name, so one inside a hidden dialogue gives NotFound instead of a
  // click.
  engine::ClickResult Tap(const char* button) { return engine::Click(engine::GameObject::Find(button)); }

  // A first run where the region cannot be told: consent stored, dialogue made and hidden.
  BK_PrivacyConsent* StartWithoutNetwork() {
    // EXPECT and not ASSERT, since ASSERT can be used only in functions that return void and this
    // one returns the component.
    EXPECT_TRUE(engine::ServerAddresses::SetOverride("http://127.0.0.1:1"));
    auto* privacy = StartPrivacy();
    RunFor(0.5);
    return privacy;
  }
};

TEST_F(ConsentFlowTest, WithoutARegionAnswerConsentIsStoredAsGivenAndNoDialogueShows) {
  struct Case {
    const char* name;
    Json servers;  // members over the shipped server addresses
    const char* error;
  };
  // Two ways to get no answer: a connection that is refused, and no address to connect to. Both
  // must end in the same state and differ only in the logged error.
  const Case cases[] = {
      {"refused", Json{{"Region", "http://127.0.0.1:1"}}, "Couldn't connect"},
      {"no address", Json{{"Region", ""}}, "no address is set for the region service"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    StartRun();
    trace.Clear();
    logs.clear();
    // StartRun keeps the data folder, so the consent stored by the previous row would otherwise
    // still be there.
    engine::PlayerPrefs::DeleteAll();
    engine::Resources::SetOverride("Config/Servers", c.servers);
    // A briefing holds the game when the answer comes: no dialogue, so the game stays held.
    engine::Time::SetTimeScale(0.01f);
    auto* privacy = StartPrivacy();
    RunFor(0.5);

    EXPECT_EQ(privacy->Region, EEARegionStatus::Unknown);
    // First 2 is stored, then 1 once the region request has failed. Reading the preference at the
    // end would show only the 1.
    EXPECT_EQ(ConsentWrites(), (std::vector<int>{2, 1}));
    ASSERT_TRUE(privacy->ConsentDialogue);
    EXPECT_FALSE(privacy->ConsentDialogue->activeSelf());
    // The dialogue holds a link back to the component that made it, which its buttons need to
    // report the player's choice.
    EXPECT_EQ(privacy->_consent->_Privacy.Get(), privacy);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.01f);
    EXPECT_TRUE(brokett->ConsentGiven);
    EXPECT_TRUE(Logged(engine::LogLevel::Info,
                       "Coinwright: Region Status : Validate EEA region status via Google service error: "));
    EXPECT_TRUE(Logged(engine::LogLevel::Info, c.error));
  }
}

TEST_F(ConsentFlowTest, CloseKeepsTheAnswerAndAcceptStoresConsentBothRestoringTheTimeScale) {
  auto* privacy = StartWithoutNetwork();
  // The start without a network stored 1. Changing it to 2 lets the test tell Close, which must
  // leave it alone, from Accept, which must change it.
  engine::PlayerPrefs::SetInt("ConsentGiven", 2);

  privacy->ShowConsent();
  EXPECT_TRUE(privacy->ConsentDialogue->activeSelf());
  // The dialogue nearly stops the game while it is open, so each way of closing it has to put the
  // time scale back.
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.001f);
  EXPECT_EQ(Tap("CloseConsentDialogue"), engine::ClickResult::Ok);
  EXPECT_FALSE(privacy->ConsentDialogue->activeSelf());
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("ConsentGiven"), 2);
  // The controller's flag was true after the start. Closing the dialogue makes it follow the
  // stored 2.
  EXPECT_FALSE(brokett->ConsentGiven);

  privacy->ShowConsent();
  EXPECT_EQ(Tap("AcceptConsentStatus"), engine::ClickResult::Ok);
  EXPECT_FALSE(privacy->ConsentDialogue->activeSelf());
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("ConsentGiven"), 1);
  EXPECT_TRUE(brokett->ConsentGiven);
}

TEST_F(ConsentFlowTest, HidingAgainOnceTheMediationIsInitialisedDoesNotStartItTwice) {
  auto* privacy = StartWithoutNetwork();
  // The start without a network has already hidden the dialogue and begun mediation once.
  EXPECT_EQ(CountLogged("Coinwright: Initializing Mediation!"), 1);
  // Set by hand, so the test does not depend on how far the SDK start has come.
  brokett->IsInitialized = true;
  privacy->HideConsent();
  EXPECT_EQ(CountLogged("Coinwright: Initializing Mediation!"), 1);
  EXPECT_TRUE(brokett->ConsentGiven);
}

TEST_F(ConsentFlowTest, TheDialogueFollowsTheOrientationAndShowsNothingBeforeItExists) {
  // Chosen before the dialogue is created, because the orientation decides which template is used,
  // as the path at the end shows.
  SharedUtils::GameOrientation = Orientation::Portrait;
  auto* privacy = controller->AddComponent<BK_PrivacyConsent>();
  privacy->ShowConsent();
  // The time scale must stay at 1 here. Slowing the game with no dialogue on screen would leave
  // the player no button to restore it.
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
  EXPECT_TRUE(Logged(engine::LogLevel::Warning, "no consent dialogue to show yet"));

  ASSERT_TRUE(engine::ServerAddresses::SetOverride("http://127.0.0.1:1"));
  privacy->InitializePrivacy();
  RunFor(0.5);
  ASSERT_TRUE(privacy->ConsentDialogue);
  EXPECT_EQ(privacy->ConsentDialogue->Path(), "Brokett/Consent-Dialogue (Portrait)");
}

TEST_F(ConsentFlowTest, TheLinksOpenTheBrandsPagesAndNothingForABrandWithout) {
  StartWithoutNetwork();
  // Collects the addresses opened over the whole test, so a size that is still 2 at the end means
  // the later calls opened nothing.
  const auto opened = [this] {
    std::vector<std::string> urls;
    for (auto& event : trace.Events("open_url")) urls.push_back(event["url"]);
    return urls;
  };
  BKSettings::SetBrand(Brands::Greyloom);
  EXPECT_EQ(Tap("OpenPrivacyURL"), engine::ClickResult::NotFound) << "the hidden dialogue takes no taps";
  // The argument true includes inactive children; the dialogue is hidden and would not be found
  // without it. Its methods are then called directly, as it takes no taps.
  auto* dialogue = engine::GameObject::Find("Brokett")->GetComponentInChildren<ConsentDialogue>(true);
  dialogue->OpenPrivacyURL();
  dialogue->OpenTermsofServiceURL();
  EXPECT_EQ(opened(), (std::vector<std::string>{"https://www.greyloom.com/privacy-policy",
                                                "https://www.greyloom.com/terms-of-service"}));

  // A value outside the brands, and a brand whose pages are not web addresses, open nothing.
  BKSettings::SetBrand(static_cast<Brands>(9));
  dialogue->OpenPrivacyURL();
  // Only the privacy address is given a file scheme, yet the terms link is the one tried. A
  // brand's two addresses are accepted or refused together.
  engine::Resources::SetOverride(ConsentDialogue::kBrandLinksPath,
                                 Json{{"Greyloom", {{"PrivacyPolicy", "file:///etc/passwd"}}}});
  BKSettings::SetBrand(Brands::Greyloom);
  dialogue->OpenTermsofServiceURL();
  EXPECT_EQ(opened().size(), 2u);
  // Two opens were refused, and between them they leave one such line in the log.
  EXPECT_EQ(CountLogged("no http(s) \"PrivacyPolicy\" and \"TermsOfService\" for the brand"), 1);
}

}  // namespace
}  // namespace hunt::test
