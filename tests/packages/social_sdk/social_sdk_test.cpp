/*
 * Tests the start of the social SDK, the callbacks that tell the game when it is covered, and the
 * project settings behind both. The SDK and its settings are reached through static calls, so
 * state is shared between tests and the world is reset around each one. App ids have to be in
 * place before Init, which reports completion whether it succeeds or not.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/resources.h"
#include "engine/core/world.h"
#include "flow/trace_capture.h"
#include "foundation/log_capture.h"
#include "packages/social_sdk/social_sdk.h"
#include "packages/social_sdk/social_settings.h"

namespace {

using packages::social::SocialSdk;
using packages::social::SocialSettings;

class SocialSdkTest : public ::testing::Test {
 protected:
  // The reset also drops changed settings: the last test expects the asset's app id even after
  // other tests have written their own.
  void SetUp() override { engine::World::Get().Reset(); }
  void TearDown() override { engine::World::Get().Reset(); }

  // Init with callbacks that record what they are told.
  void Init() {
    SocialSdk::Init([this] { ++completions; }, [this](bool shown) { shown_calls.push_back(shown); });
  }

  int completions = 0;
  std::vector<bool> shown_calls;
  test_support::TraceCapture trace;
};

TEST_F(SocialSdkTest, InitWithAnAppIdSucceedsAndTellsTheGameWhenItCoversIt) {
  SocialSettings::Instance().appIds = {"1234567890"};
  Init();
  EXPECT_TRUE(SocialSdk::IsInitialized());
  EXPECT_EQ(completions, 1);

  SocialSdk::CoverGame();
  SocialSdk::CoverGame();  // already covering: no second call
  SocialSdk::UncoverGame();
  // The callback gets false when the game is covered and true when it is uncovered.
  EXPECT_EQ(shown_calls, (std::vector<bool>{false, true}));

  SocialSdk::ActivateApp();
  std::vector<std::string> calls;
  for (auto& event : trace.Events("analytics")) {
    EXPECT_EQ(event["sdk"], "social");
    calls.push_back(event["call"]);
    // The app id is the project's, and stays out of the trace.
    EXPECT_EQ(event.dump().find("1234567890"), std::string::npos);
  }
  // The repeated CoverGame() leaves no trace event either, so "cover" appears once.
  EXPECT_EQ(calls, (std::vector<std::string>{"init", "cover", "uncover", "activate"}));

  // A second Init neither calls back nor replaces the callbacks.
  SocialSdk::Init([this] { completions += 10; }, [](bool) { FAIL(); });
  SocialSdk::CoverGame();
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(shown_calls.size(), 3u);
}

TEST_F(SocialSdkTest, InitFailsWithoutAnAppIdOrWhenForcedAndStillCallsBack) {
  for (bool forced : {false, true}) {
    SCOPED_TRACE(forced ? "forced failure" : "no app id");
    engine::World::Get().Reset();
    completions = 0;
    shown_calls.clear();
    // The second pass has a usable app id, so the forced failure alone can stop that Init.
    SocialSettings::Instance().appIds = {forced ? "1234567890" : ""};
    SocialSdk::ForceInitFailure(forced);
    Init();
    EXPECT_FALSE(SocialSdk::IsInitialized());
    EXPECT_EQ(completions, 1);
    // A failed SDK never covers the game.
    SocialSdk::CoverGame();
    EXPECT_TRUE(shown_calls.empty());
  }
  // The forced failure is for one Init only.
  Init();
  EXPECT_TRUE(SocialSdk::IsInitialized());
}

TEST_F(SocialSdkTest, ProjectSettingsComeFromTheAssetWhenTheyAreListsOfShortStrings) {
  EXPECT_EQ(SocialSettings::Instance().appIds, (std::vector<std::string>{"test-google-fbappid"}));
  // An empty list, a list with a number in it and a bare string: one bad entry refuses the whole
  // list.
  for (const char* bad : {R"([])", R"(["ok", 5])", R"("1234")"}) {
    SCOPED_TRACE(bad);
    engine::World::Get().Reset();
    hunt::testing::LogCapture log;
    // Set after the reset and before Instance(), so the settings are read with the override in
    // place.
    engine::Resources::SetOverride(SocialSettings::kResourcePath,
                                   nlohmann::ordered_json{{"AppIds", nlohmann::ordered_json::parse(bad)}});
    EXPECT_EQ(SocialSettings::Instance().appIds, (std::vector<std::string>{""}));
    EXPECT_TRUE(log.Mentions("\"AppIds\" must be 1 to 8 strings"));
  }
}

}  // namespace
