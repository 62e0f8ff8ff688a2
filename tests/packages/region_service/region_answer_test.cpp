/*
 * Runs ParseRegionAnswer over a table of response bodies and checks both the value and the number
 * of warnings. Only a JSON object with a real boolean under the expected key gives a value.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "foundation/log_capture.h"
#include "packages/region_service/region_client.h"

namespace {

using packages::region::ParseRegionAnswer;

TEST(RegionAnswer, ReadsTheBooleanAndRefusesEveryOtherShape) {
  struct Case {
    const char* body;
    std::optional<bool> expected;
  };
  // The string "true" and the number 1 are refused, not converted, while an extra key does no
  // harm.
  const Case cases[] = {
      {R"({"is_request_in_eea_or_unknown": true})", true},
      {R"({"is_request_in_eea_or_unknown": false, "other": 1})", false},
      {R"({"is_request_in_eea_or_unknown": "true"})", std::nullopt},
      {R"({"is_request_in_eea_or_unknown": 1})", std::nullopt},
      {R"({})", std::nullopt},
      {R"([true])", std::nullopt},
      {"not json", std::nullopt},
      {"", std::nullopt},
      {R"({"a":[[[[[[[[[[[[true]]]]]]]]]]]]})", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    // A new capture for each case keeps the warning counts from adding up.
    hunt::testing::LogCapture log;
    EXPECT_EQ(ParseRegionAnswer(c.body), c.expected);
    // A refused answer says so once; a good one is quiet.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), c.expected ? 0u : 1u);
  }
}

}  // namespace
