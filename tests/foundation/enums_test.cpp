/*
 * Checks the tables that tie enum members to their names and numbers, and the lookups built on
 * them. One template walks a table and sends each entry through every lookup; further tests fix
 * table sizes, selected names and numbers, and the handling of unknown input. EnumFromName and
 * EnumFromValue refuse what the table lacks, whereas EnumParse also lets through a number without
 * an entry.
 */
#include "foundation/enums.h"

#include <set>
#include <string>

#include <gtest/gtest.h>

namespace hunt {
namespace {

// Every table must map each member both ways, with no name or value used twice.
template <NamedEnum E>
void ExpectTableRoundTrips() {
  std::set<std::string_view> names;
  std::set<int32_t> values;
  for (const auto& entry : EnumTraits<E>::kEntries) {
    // The second part of insert's result is false when the name was already there, so a repeated
    // entry is reported at its second appearance.
    EXPECT_TRUE(names.insert(entry.name).second) << "duplicate name " << entry.name;
    EXPECT_TRUE(values.insert(EnumValue(entry.value)).second) << "duplicate value of " << entry.name;
    EXPECT_EQ(EnumName(entry.value), entry.name);
    EXPECT_EQ(EnumFromName<E>(entry.name), entry.value);
    EXPECT_EQ(EnumFromValue<E>(EnumValue(entry.value)), entry.value);
  }
}

// The list is kept by hand: a new enum with a table is tested only once it is added here.
TEST(Enums, EveryTableRoundTrips) {
  ExpectTableRoundTrips<Scenes>();
  ExpectTableRoundTrips<GameMode>();
  ExpectTableRoundTrips<SoundType>();
  ExpectTableRoundTrips<GameState>();
  ExpectTableRoundTrips<ItemPurchaseTypes>();
  ExpectTableRoundTrips<CurrencyTypes>();
  ExpectTableRoundTrips<Orientation>();
  ExpectTableRoundTrips<Brands>();
  ExpectTableRoundTrips<Platforms>();
  ExpectTableRoundTrips<ProjectCategory>();
  ExpectTableRoundTrips<PlacementTypes>();
  ExpectTableRoundTrips<PlacementNames>();
  ExpectTableRoundTrips<AdTypes>();
  ExpectTableRoundTrips<CampaignType>();
  ExpectTableRoundTrips<Stage>();
  ExpectTableRoundTrips<BannerSizes>();
}

// The round trip visits only the entries a table has, so a member forgotten in the table would
// pass it. The fixed sizes catch that for these six enums and must change along with them.
TEST(Enums, TablesCoverEveryMember) {
  EXPECT_EQ(EnumTraits<Scenes>::kEntries.size(), 6u);
  EXPECT_EQ(EnumTraits<SoundType>::kEntries.size(), 8u);
  EXPECT_EQ(EnumTraits<ProjectCategory>::kEntries.size(), 17u);
  EXPECT_EQ(EnumTraits<PlacementNames>::kEntries.size(), 7u);
  EXPECT_EQ(EnumTraits<AdTypes>::kEntries.size(), 8u);
  EXPECT_EQ(EnumTraits<BannerSizes>::kEntries.size(), 4u);
}

TEST(Enums, NamesAreTheTextThatScenesAndServersUse) {
  EXPECT_EQ(EnumName(Scenes::GamePlay), "GamePlay");
  EXPECT_EQ(EnumName(Platforms::UDP), "UDP");
  EXPECT_EQ(EnumName(Brands::HollowpineGames), "HollowpineGames");
  EXPECT_EQ(EnumName(ProjectCategory::RolePlaying), "RolePlaying");
  // Placement rows may name a member by its decimal value, so renumbering members would change the
  // meaning of such data.
  EXPECT_EQ(EnumValue(ProjectCategory::Word), 16);
  EXPECT_EQ(EnumValue(PlacementNames::LevelFailed), 6);
  EXPECT_EQ(EnumValue(AdTypes::NATIVEVIDEO), 8);
}

TEST(Enums, UnknownValuesAndNamesAreRefused) {
  // An unknown value gives empty text rather than a failure, unlike the two reverse lookups, which
  // give no value at all.
  EXPECT_EQ(EnumName(static_cast<Platforms>(7)), "");
  EXPECT_EQ(EnumFromValue<AdTypes>(0), std::nullopt);          // no member has 0
  EXPECT_EQ(EnumFromValue<BannerSizes>(0), std::nullopt);      // no member has 0
  EXPECT_EQ(EnumFromName<Platforms>("google"), std::nullopt);  // case matters
  EXPECT_EQ(EnumFromName<Platforms>(" Google"), std::nullopt);
  EXPECT_EQ(EnumFromName<Platforms>(""), std::nullopt);
}

TEST(Enums, ParseTakesANameOrADecimalValue) {
  EXPECT_EQ(EnumParse<PlacementTypes>("CrossPromo"), PlacementTypes::CrossPromo);
  EXPECT_EQ(EnumParse<PlacementTypes>("2"), PlacementTypes::Both);
  // The result need not be a member of the enum, so code that requires one has to check it
  // afterwards.
  EXPECT_EQ(EnumValue(*EnumParse<PlacementTypes>("42")), 42);  // a number is the value itself
  EXPECT_EQ(EnumValue(*EnumParse<PlacementTypes>("-1")), -1);
  EXPECT_EQ(EnumParse<PlacementTypes>("crosspromo"), std::nullopt);
  EXPECT_EQ(EnumParse<PlacementTypes>("1.5"), std::nullopt);
  // Above 2147483647, the largest int32_t, so it is refused rather than wrapped.
  EXPECT_EQ(EnumParse<PlacementTypes>("99999999999"), std::nullopt);
  EXPECT_EQ(EnumParse<PlacementTypes>(""), std::nullopt);
}

}  // namespace
}  // namespace hunt
