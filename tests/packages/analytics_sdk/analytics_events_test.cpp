/*
 * Checks the builders of progression and ad events against the exact JSON they must produce, and
 * the shape check against JSON it must turn down. A builder returns no event and sets the error
 * text when a name is empty or too long. Whatever a builder does return has to pass
 * IsWellFormedEvent, so the two sides must be changed together.
 */
#include <gtest/gtest.h>

#include <string>

#include "packages/analytics_sdk/analytics_events.h"

namespace {

using namespace packages::analytics;
using Json = nlohmann::ordered_json;

TEST(AnalyticsEvents, BuildsTheCollectorsShapes) {
  std::string error;
  auto one = MakeProgressionEvent(ProgressionStatus::Complete, "3", "", error);
  ASSERT_TRUE(one);
  // An empty second name is left out of Names, not written as an empty string; an empty first name
  // is refused.
  EXPECT_EQ(*one, Json::parse(R"({"Event":"progression","Status":"complete","Names":["3"]})"));
  auto two = MakeProgressionEvent(ProgressionStatus::Start, "GamePlay", "7", error);
  ASSERT_TRUE(two);
  EXPECT_EQ((*two)["Names"], Json::parse(R"(["GamePlay","7"])"));
  auto ad = MakeAdEvent(AdAction::Clicked, AdType::OfferWall, "varneladnative", "Bird Hunt", error);
  ASSERT_TRUE(ad);
  EXPECT_EQ(*ad, Json::parse(R"({"Event":"ad","Action":"clicked","AdType":"offerwall","Sdk":"varneladnative",
                                 "Placement":"Bird Hunt"})"));
  for (const auto* event : {&*one, &*two, &*ad}) EXPECT_TRUE(IsWellFormedEvent(*event)) << event->dump();
}

TEST(AnalyticsEvents, RefusesEmptyOrOverlongNames) {
  std::string error;
  std::string overlong(kMaxEventText + 1, 'x');
  EXPECT_FALSE(MakeProgressionEvent(ProgressionStatus::Fail, "", "", error));
  EXPECT_EQ(error, "the progression name is empty");
  EXPECT_FALSE(MakeProgressionEvent(ProgressionStatus::Fail, "1", overlong, error));
  EXPECT_FALSE(MakeAdEvent(AdAction::Show, AdType::Banner, "", "x", error));
  EXPECT_FALSE(MakeAdEvent(AdAction::Show, AdType::Banner, "varneladicon", overlong, error));
  // The limit is inclusive: a text of exactly kMaxEventText characters passes, and one character
  // more is refused.
  EXPECT_TRUE(MakeAdEvent(AdAction::Show, AdType::Banner, "varneladicon", std::string(kMaxEventText, 'x'), error));
}

TEST(AnalyticsEvents, QueuedEventsOfAnyOtherShapeAreNotWellFormed) {
  // Each text breaks one rule: not an object, unknown status, no names, more than two names, a
  // name that is no string, an extra member, unknown ad type, missing placement, unknown event.
  for (const char* text : {
           R"([])",
           R"({"Event":"progression","Status":"won","Names":["1"]})",
           R"({"Event":"progression","Status":"start","Names":[]})",
           R"({"Event":"progression","Status":"start","Names":["1","2","3"]})",
           R"({"Event":"progression","Status":"start","Names":[1]})",
           R"({"Event":"progression","Status":"start","Names":["1"],"Extra":0})",
           R"({"Event":"ad","Action":"show","AdType":"rewarded","Sdk":"x","Placement":"y"})",
           R"({"Event":"ad","Action":"show","AdType":"video","Sdk":"x"})",
           R"({"Event":"purchase"})",
       }) {
    EXPECT_FALSE(IsWellFormedEvent(Json::parse(text))) << text;
  }
}

}  // namespace
