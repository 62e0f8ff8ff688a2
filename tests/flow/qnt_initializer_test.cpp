// The start-up initializer's readers of the project server's answers, and its connectivity check
// with no server to reach. Runs against a real server are in the start-up integration tests.

#include "flow/qnt_initializer.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/web/server_addresses.h"
#include "engine/web/web_request.h"
#include "flow/trace_capture.h"
#include "support/game_fixture.h"

namespace hunt {
namespace {

using Record = QNT_Initializer::QNTVariables;

TEST(QNTInitializerAnswers, AProjectRecordKeepsTheInitialValueOfEveryMissingMember) {
  std::string error;
  // ShowAds false, ShowCrossPromo and EnableLog true and CampaignType 2 each differ from what the
  // second record yields when they are absent, so a reader that skipped them would fail here.
  // Extra must not cause a refusal.
  auto full = QNT_Initializer::ReadProjectRecord(
      R"({"TestAds":true,"ShowAds":false,"ShowCrossPromo":true,"EnableLog":true,"CampaignType":2,"CampaignOverride":3,"Extra":[1]})",
      error);
  ASSERT_TRUE(full) << error;
  EXPECT_TRUE(full->TestAds);
  EXPECT_FALSE(full->ShowAds);
  EXPECT_TRUE(full->ShowCrossPromo);
  EXPECT_TRUE(full->EnableLog);
  EXPECT_EQ(full->CampaignType, 2);
  EXPECT_EQ(full->CampaignOverride, 3);

  auto empty = QNT_Initializer::ReadProjectRecord(R"({"TestAds":true})", error);
  ASSERT_TRUE(empty) << error;
  EXPECT_TRUE(empty->ShowAds);  // no "ShowAds": ads on
  EXPECT_FALSE(empty->ShowCrossPromo);
  EXPECT_FALSE(empty->EnableLog);
  EXPECT_EQ(empty->CampaignType, 0);
}

TEST(QNTInitializerAnswers, AnythingButOneRecordObjectIsRefusedWithAReason) {
  // Besides text that is no object at all, the list holds wrong member types, a fraction where a
  // whole number is due, 4294967296, which is 2 to the 32nd and would become 0 if cut to 32 bits,
  // and an object that never closes. The last answer nests arrays dozens deep and is refused,
  // although the shallow array Extra above is accepted.
  const char* answers[] = {
      "",
      "<html>502</html>",
      "[]",
      "\"ShowAds\"",
      R"({"ShowAds":"yes"})",
      R"({"CampaignType":1.5})",
      R"({"CampaignType":4294967296})",
      R"({"TestAds":true)",
      R"({"a":[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]})"};
  for (const char* answer : answers) {
    // A fresh string for each answer, so a reason left by an earlier refusal cannot pass for this
    // one's.
    std::string error;
    EXPECT_FALSE(QNT_Initializer::ReadProjectRecord(answer, error)) << answer;
    EXPECT_FALSE(error.empty()) << answer;
  }
}

TEST(QNTInitializerAnswers, PlacementRowsAreReadByExactMemberNameOrDecimalValue) {
  std::string error;
  // Use is a whole number here: 2 reads as true, 0 as false, and the MainMenu row without it as
  // false. The Placement text 3 is taken as a value and gives LoadingScreen.
  auto rows = QNT_Initializer::ReadPlacements(
      R"({"Data":[{"Placement":"LevelFailed","PlacementType":"CrossPromo","Use":2},)"
      R"({"Placement":"3","PlacementType":"Both","Use":0},{"Placement":"MainMenu","PlacementType":"Network"}]})",
      error);
  ASSERT_TRUE(rows) << error;
  EXPECT_EQ(*rows, (std::vector<AdPlacements>{{true, PlacementNames::LevelFailed, PlacementTypes::CrossPromo},
                                              {false, PlacementNames::LoadingScreen, PlacementTypes::Both},
                                              {false, PlacementNames::MainMenu, PlacementTypes::Network}}));
  // An empty, null or absent Data is a valid answer with no rows, and must stay distinct from a
  // refusal.
  for (const char* nothing : {R"({"Data":[]})", R"({"Data":null})", "{}"}) {
    auto none = QNT_Initializer::ReadPlacements(nothing, error);
    ASSERT_TRUE(none) << nothing;
    EXPECT_TRUE(none->empty()) << nothing;
  }
}

TEST(QNTInitializerAnswers, OneBadRowRefusesTheWholeTable) {
  // The first answer pairs a good row with one whose name differs only in case, so returning the
  // good row alone would fail. Use must be a number: the text 1 and the boolean true are both
  // refused.
  const char* answers[] = {
      R"({"Data":[{"Placement":"MainMenu","PlacementType":"Both","Use":1},)"
      R"({"Placement":"levelfailed","PlacementType":"Both","Use":1}]})",
      R"({"Data":[{"Placement":"MainMenu","PlacementType":"Video","Use":1}]})",
      R"({"Data":[{"Placement":"MainMenu","PlacementType":"Both","Use":"1"}]})",
      R"({"Data":[{"Placement":"MainMenu","PlacementType":"Both","Use":true}]})",
      R"({"Data":["MainMenu"]})",
      R"({"Data":{"Placement":"MainMenu"}})",
      R"([{"Placement":"MainMenu","PlacementType":"Both","Use":1}])",
      "failed",
      R"({"Data":[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]})"};
  for (const char* answer : answers) {
    std::string error;
    EXPECT_FALSE(QNT_Initializer::ReadPlacements(answer, error)) << answer;
    EXPECT_FALSE(error.empty()) << answer;
  }
}

class QNTInitializerOffline : public test_support::GameFixture {};

TEST_F(QNTInitializerOffline, ItChecksEveryThirtySecondsAndAsksTheProjectServerNothing) {
  // Opened before the component exists, so that the request of the very first check is in the
  // trace.
  test_support::TraceCapture trace;
  // Port 9 on loopback: nothing listens, the check fails at once.
  ASSERT_TRUE(engine::ServerAddresses::SetOverride("http://127.0.0.1:9"));
  engine::WebRequest::SetNetworkWait(1.0 / 60);
  engine::GameObject::Create("QNT_Initializer")->AddComponent<QNT_Initializer>();
  // A fifth check would come at 120 s, so 95 s leaves room for exactly four.
  RunFor(95);
  engine::WebRequest::SetNetworkWait(0);
  EXPECT_EQ(CountLogged("Quennet: Could not connect to server. Please check your internet connection. Trying again "
                        "after 1 minute."),
            4);  // at 0, 30, 60 and 90 s
  auto requests = trace.Events("http");
  // One request for each logged failure; since all four go to the connectivity address, none asked
  // for project data.
  ASSERT_EQ(requests.size(), 4u);
  for (const auto& request : requests) EXPECT_EQ(request["url"], "http://127.0.0.1:9/generate_204");
  EXPECT_EQ(CountLogged("Internet connection is available"), 0);
}

}  // namespace
}  // namespace hunt
