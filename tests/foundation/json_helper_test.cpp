/*
 * Checks how JsonHelper::FromJson turns the Data array of a JSON object into a list of
 * MediationData. Missing or null Data counts as an empty list, while malformed input leaves as an
 * exception that callers must catch.
 */
#include "foundation/json_helper.h"

#include <gtest/gtest.h>

#include "foundation/shared_utils.h"

namespace hunt {
namespace {

using Json = nlohmann::ordered_json;

TEST(JsonHelper, EmptyDataArrayGivesNoElements) {
  EXPECT_TRUE(JsonHelper::FromJson<MediationData>(R"({"Data": []})").empty());
}

TEST(JsonHelper, ReadsElementsInOrderAndLeavesAbsentMembersEmpty) {
  auto data = JsonHelper::FromJson<MediationData>(
      R"({"Data": [{"MediationKey": "k1", "Platform": "Google"}, {"Platform": "Apple", "Extra": 3}]})");
  ASSERT_EQ(data.size(), 2u);
  EXPECT_EQ(data[0].MediationKey, "k1");
  EXPECT_EQ(data[0].Platform, "Google");
  // The second element has no MediationKey; it must come out empty and not carry over k1 from the
  // element before.
  EXPECT_EQ(data[1].MediationKey, "");
  EXPECT_EQ(data[1].Platform, "Apple");
}

TEST(JsonHelper, ObjectWithoutDataGivesNoElements) {
  EXPECT_TRUE(JsonHelper::FromJson<MediationData>(R"({"Other": [1]})").empty());
  EXPECT_TRUE(JsonHelper::FromJson<MediationData>(R"({"Data": null})").empty());
}

TEST(JsonHelper, FailuresThrowTheReadersExceptions) {
  // Text that is no JSON fails in the parser, while a bare array or an object under Data parses
  // and fails on its type. For a wrongly typed member only the common base class is required.
  EXPECT_THROW(JsonHelper::FromJson<MediationData>("Sorry, invalid signature"), Json::parse_error);
  EXPECT_THROW(JsonHelper::FromJson<MediationData>(R"([{"MediationKey": "k"}])"), Json::type_error);
  EXPECT_THROW(JsonHelper::FromJson<MediationData>(R"({"Data": {"MediationKey": "k"}})"), Json::type_error);
  EXPECT_THROW(JsonHelper::FromJson<MediationData>(R"({"Data": [{"MediationKey": 5}]})"), Json::exception);
}

}  // namespace
}  // namespace hunt
