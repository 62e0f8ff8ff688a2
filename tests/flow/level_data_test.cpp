/*
 * Checks the rules held in the plain level and hunter records: default values, level time, share
 * of time left, reward brackets and hunter availability. Each result follows from the arguments
 * and the record's fields alone, so no scene or fixture is needed.
 */
#include <gtest/gtest.h>

#include "flow/level_data.h"

namespace hunt {
namespace {

TEST(LevelData, FreshRecordsHoldZerosAndEmpties) {
  LevelData level;
  EXPECT_EQ(level.LevelTimeSeconds(), 0);
  EXPECT_FALSE(level.EnableTimer);
  EXPECT_FALSE(level.LevelObject);
  EXPECT_TRUE(level.Objectives.empty());
  PlayerAttributes hunter;
  EXPECT_EQ(hunter.VirtualItemPrice, 0);
  EXPECT_TRUE(hunter.Attributes.empty());
}

TEST(LevelData, LevelTimeIsSecondsPlusSixtyPerMinute) {
  LevelData level;
  level.Minutes = 1;
  level.Seconds = 30;
  EXPECT_EQ(level.LevelTimeSeconds(), 90);
}

TEST(LevelData, TimeLeftIsAShareOfTheLevelTimeAndFullWithoutOne) {
  struct Case {
    int minutes, seconds, left;
    float percent;
  };
  // With 2:00 on the clock, 30 of 120 seconds is 25 percent, and 150 seconds gives 125, as the
  // share is not capped. A level time of zero or below gives 100 whatever is left, which avoids
  // dividing by zero.
  const Case cases[] = {{2, 0, 30, 25}, {2, 0, 120, 100}, {2, 0, 150, 125}, {2, 0, 0, 0},
                        {0, 0, 0, 100}, {0, 0, 30, 100},  {-1, 0, 10, 100}};
  for (const auto& c : cases) {
    LevelData level;
    level.Minutes = c.minutes;
    level.Seconds = c.seconds;
    EXPECT_FLOAT_EQ(level.TimeLeftPercent(c.left), c.percent) << c.minutes << ":" << c.seconds << " left " << c.left;
  }
}

TEST(LevelData, RewardBracketsAreInclusive) {
  RewardInfo all{0, 100, 10};
  for (int pct : {0, 1, 50, 99, 100}) EXPECT_TRUE(all.Matches(pct)) << pct;
  EXPECT_FALSE(all.Matches(101));
  // Equal ends still make a valid bracket, which matches that one value.
  RewardInfo exact{50, 50, 10};
  EXPECT_TRUE(exact.Matches(50));
  EXPECT_FALSE(exact.Matches(49));
  EXPECT_FALSE(exact.Matches(51));
}

TEST(LevelData, HunterAvailabilityFollowsItsPurchaseType) {
  struct Case {
    ItemPurchaseTypes type;
    int required;
    int level;
    bool unlocked;
    bool available;
  };
  // The crossed rows matter most. A level-based hunter at level 2 of 3 stays unavailable although
  // its unlocked flag is set, and a coin-bought one stays unavailable at level 9 until it is
  // unlocked. A currency item needs neither.
  const Case cases[] = {
      {ItemPurchaseTypes::None, 0, 1, false, true},
      {ItemPurchaseTypes::CurrencyItem, 0, 1, false, true},
      {ItemPurchaseTypes::LevelBased, 3, 2, true, false},
      {ItemPurchaseTypes::LevelBased, 3, 3, false, true},
      {ItemPurchaseTypes::LevelBased, 3, 7, false, true},
      {ItemPurchaseTypes::VirtualItem, 0, 9, false, false},
      {ItemPurchaseTypes::VirtualItem, 0, 1, true, true},
      {ItemPurchaseTypes::VirtualOrCurrencyItem, 0, 1, false, false},
      {ItemPurchaseTypes::VirtualOrCurrencyItem, 0, 1, true, true},
  };
  for (auto& c : cases) {
    PlayerAttributes hunter;
    hunter.PurchaseType = c.type;
    hunter.LevelRequired = c.required;
    EXPECT_EQ(IsHunterAvailable(hunter, c.level, c.unlocked), c.available)
        << static_cast<int>(c.type) << " level " << c.level;
  }
}

}  // namespace
}  // namespace hunt
