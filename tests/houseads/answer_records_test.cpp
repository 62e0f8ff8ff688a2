// The house-ad answers' reader: what it takes from a good answer, and each kind of bad answer it
// refuses with the reason named.

#include "houseads/answer_records.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "houseads/ad_data.h"

namespace hunt::test_houseads {
namespace {

TEST(AnswerRecords, ARecordTakesItsMembersByNameAndKeepsDefaultsForAbsentOnes) {
  // The first record carries an unknown member, Extra, holding an array, which must be skipped.
  // The second has only Project, so its other members show the defaults.
  auto links = ReadAnswerRecords<CrossPromoURL>(
      R"({"Data":[{"Name":"Ember Trail","Project":4201,"AdType":1,"FileLink":"4201/icon.png",)"
      R"("DownloadLink":"https://example.com/e","Extra":[1,2]},{"Project":-2147483648}]})",
      "link answer");
  ASSERT_EQ(links.size(), 2u);
  EXPECT_EQ(links[0].Name, "Ember Trail");
  EXPECT_EQ(links[0].Project, 4201);
  EXPECT_EQ(links[0].AdType, 1);
  EXPECT_EQ(links[0].FileLink, "4201/icon.png");
  EXPECT_EQ(links[0].DownloadLink, "https://example.com/e");
  // The lowest 32-bit value is still accepted; one past the highest, 2147483648, is refused in the
  // next test.
  EXPECT_EQ(links[1].Project, -2147483648);
  EXPECT_EQ(links[1].AdType, 0);
  EXPECT_TRUE(links[1].FileLink.empty());

  // A missing Data and a null Data both read as no records, while a Data of another type, such as
  // {}, is refused.
  EXPECT_TRUE(ReadAnswerRecords<PromoText>(R"({"Other":1})", "second line").empty());
  EXPECT_TRUE(ReadAnswerRecords<PromoText>(R"({"Data":null})", "second line").empty());
}

TEST(AnswerRecords, EachKindOfBadAnswerIsRefusedWithItsReason) {
  // The brackets balance, so the text is valid JSON and only its depth is wrong: 65 arrays inside
  // the outer object make 66 levels, past the limit of 64.
  std::string deep = std::string(65, '[') + std::string(65, ']');
  struct Case {
    std::string text;
    std::string reason;
  };
  // A null Project is refused although an absent one keeps its default. 18446744073709551615 would
  // become -1 if simply narrowed to 32 bits, so the range has to be checked first.
  for (const Case& bad : std::vector<Case>{
           {"{\"Data\":[", "not valid JSON"},
           {"", "not valid JSON"},
           {R"({"Data":[]} trailing)", "not valid JSON"},
           {R"({"Data":)" + deep + "}", "nests deeper than 64 levels"},
           {"[1]", "not a JSON object"},
           {R"({"Data":{}})", "member \"Data\" is not an array"},
           {R"({"Data":[1]})", "a record is not an object"},
           {R"({"Data":[{"Project":"12"}]})", "member \"Project\" is not a 32-bit integer"},
           {R"({"Data":[{"Project":null}]})", "member \"Project\" is not a 32-bit integer"},
           {R"({"Data":[{"Project":2147483648}]})", "member \"Project\" is not a 32-bit integer"},
           {R"({"Data":[{"Project":18446744073709551615}]})", "member \"Project\" is not a 32-bit integer"},
           {R"({"Data":[{"Project":1.5}]})", "member \"Project\" is not a 32-bit integer"},
           {R"({"Data":[{"PromoMessage":7}]})", "member \"PromoMessage\" is not a string"},
       }) {
    try {
      ReadAnswerRecords<PromoText>(bad.text, "second line");
      // Reached only when the read returned without throwing.
      ADD_FAILURE() << "read: " << bad.text;
    } catch (const std::runtime_error& refused) {
      std::string what = refused.what();
      // rfind from position 0 can match only at the start, so the message must open with the name
      // the caller passed in.
      EXPECT_EQ(what.rfind("second line: ", 0), 0u) << what;
      EXPECT_NE(what.find(bad.reason), std::string::npos) << bad.text << " -> " << what;
    }
  }
}

}  // namespace
}  // namespace hunt::test_houseads
