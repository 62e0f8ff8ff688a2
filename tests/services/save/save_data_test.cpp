/*
 * Checks the save record by itself and as the live instance. The first tests build records
 * directly and cover coin text, the copy used for hashing, and the way ToJson and OverlayJson
 * carry a record to text and back. The SaveDataLive tests use the fixture's fresh folder and live
 * record, where adding coins also writes the save file.
 */
#include "services/save/save_data.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "services/save/save_fixture.h"

namespace hunt {
namespace {

using Json = nlohmann::ordered_json;

TEST(SaveDataCoins, DisplayText) {
  struct Case {
    int32_t coins;
    const char* text;
  };
  // The unit is chosen from the unrounded amount, so 999999 stays in K. Two decimals are rounded,
  // not cut (2.147 gives 2.15B), and trailing zeros are normally dropped, as in 1.5K and 2K.
  const Case cases[] = {
      {-20, "-20"},
      {0, "0"},
      {999, "999"},
      {1000, "1K"},
      {1050, "1.05K"},
      {1234, "1.23K"},
      {1500, "1.5K"},
      {2000, "2K"},
      // 999.999 keeps two decimals, then rounds up.
      {999999, "1000.00K"},
      {1000000, "1M"},
      {1200000, "1.2M"},
      {1500000, "1.5M"},
      {2000000000, "2B"},
      {2147483647, "2.15B"},
  };
  for (const auto& c : cases) EXPECT_EQ(SaveData::FormatCoins(c.coins), c.text) << c.coins;
}

TEST(SaveDataRecord, ElevenValueConstructorLeavesVolumesQualityAndDigest) {
  SaveData copy(false, 0.5f, false, true, true, true, 4, 250, {PlayerData(true)}, 3, 7);
  EXPECT_FALSE(copy.AutoFire);
  EXPECT_FLOAT_EQ(copy.Sensitivity, 0.5f);
  EXPECT_FALSE(copy.Tutorial);
  EXPECT_TRUE(copy.RemoveAds);
  EXPECT_TRUE(copy.UnlockLevels);
  EXPECT_TRUE(copy.UnlockPlayers);
  EXPECT_EQ(copy.Level, 4);
  EXPECT_EQ(copy.Coins, 250);
  EXPECT_EQ(copy.PlayersData, std::vector<PlayerData>{PlayerData(true)});
  EXPECT_EQ(copy.VarnelAdsCounter, 3);
  EXPECT_EQ(copy.VarnelAdsConditionalCounter, 7);
  EXPECT_FLOAT_EQ(copy.MusicVolume, 1.0f);
  EXPECT_FLOAT_EQ(copy.SFXVolume, 1.0f);
  EXPECT_EQ(copy.GraphicsQuality, 2);
  EXPECT_EQ(copy.hashOfSaveData, "");
}

// The digest is computed over the text of this copy, so it cannot include itself. Volumes and
// quality are set back to their initial values, so a record with MusicVolume 0.2 hashes the same
// as one with 1.0, and changing these settings does not invalidate a save.
TEST(SaveDataRecord, HashingCopyDropsOnlyVolumesQualityAndDigest) {
  SaveData live;
  live.MusicVolume = 0.2f;
  live.SFXVolume = 0.3f;
  live.GraphicsQuality = 0;
  live.hashOfSaveData = "abc";
  live.Coins = 12;
  live.Sensitivity = 0.7f;
  live.PlayersData = {PlayerData(true), PlayerData(false)};
  live.VarnelAdsCounter = 5;

  SaveData expected = live;
  expected.MusicVolume = 1.0f;
  expected.SFXVolume = 1.0f;
  expected.GraphicsQuality = 2;
  expected.hashOfSaveData.clear();
  EXPECT_EQ(live.SaveObjectCreator(), expected);
}

TEST(SaveDataJson, OverlayReplacesPresentMembersAndKeepsTheRest) {
  SaveData record;
  record.Coins = 40;
  std::string problem;
  ASSERT_TRUE(record.OverlayJson(
      Json{{"Level", 3}, {"PlayersData", Json::array({Json{{"isUnlocked", true}}, Json::object()})}}, problem))
      << problem;
  EXPECT_EQ(record.Level, 3);
  EXPECT_EQ(record.Coins, 40);
  // The list is replaced as a whole, and a player object without isUnlocked reads as locked.
  EXPECT_EQ(record.PlayersData, (std::vector<PlayerData>{PlayerData(true), PlayerData(false)}));
}

TEST(SaveDataJson, OverlayWithAWrongMemberChangesNothing) {
  // A valid Level 9 comes before the bad member, so an overlay that applied members as it went
  // would leave 9 behind and fail the comparison with a new record. 3000000000 is above the
  // int32_t limit of 2147483647, and 1e300 is beyond the range of float.
  const Json bad[] = {
      {{"Level", 9}, {"Coins", "many"}},
      {{"Level", 9}, {"Tutorial", 1}},
      {{"Level", 9}, {"Coins", 3000000000LL}},
      {{"Level", 9}, {"Coins", 2.5}},
      {{"Level", 9}, {"Sensitivity", 1e300}},
      {{"Level", 9}, {"PlayersData", Json::array({true})}},
      {{"Level", 9}, {"PlayersData", Json::array({Json{{"isUnlocked", "yes"}}})}},
      {{"Level", 9}, {"hashOfSaveData", nullptr}},
      Json::array(),
  };
  for (const auto& text : bad) {
    SaveData record;
    std::string problem;
    EXPECT_FALSE(record.OverlayJson(text, problem)) << text.dump();
    EXPECT_FALSE(problem.empty());
    EXPECT_EQ(record, SaveData()) << text.dump();
  }
}

TEST(SaveDataJson, UnreadableHandEditableMemberTakesItsInitialValueAndKeepsTheRest) {
  struct Case {
    std::string member;
    Json value;
  };
  const Case cases[] = {
      {"MusicVolume", "loud"},  {"SFXVolume", nullptr},      {"SFXVolume", 1e300},
      {"GraphicsQuality", 2.5}, {"GraphicsQuality", "High"},
  };
  for (const auto& [member, value] : cases) {
    const Json text = {{"Level", 9}, {member, value}};
    SaveData record;
    // These differ from the initial values 1.0, 1.0 and 2, so a member that falls back to its
    // initial value can be told from one that merely kept what it had.
    record.MusicVolume = 0.5f;
    record.SFXVolume = 0.5f;
    record.GraphicsQuality = 0;
    testing::LogCapture log;
    std::string problem;
    ASSERT_TRUE(record.OverlayJson(text, problem)) << problem;
    EXPECT_EQ(record.Level, 9) << text.dump();
    SaveData expected;
    expected.Level = 9;
    expected.MusicVolume = member == "MusicVolume" ? 1.0f : 0.5f;
    expected.SFXVolume = member == "SFXVolume" ? 1.0f : 0.5f;
    expected.GraphicsQuality = member == "GraphicsQuality" ? 2 : 0;
    EXPECT_EQ(record, expected) << text.dump();
    ASSERT_EQ(log.lines.size(), 1u) << text.dump();
    EXPECT_EQ(log.lines[0].level, engine::LogLevel::Warning);
    EXPECT_TRUE(log.Mentions("\"" + member + "\"")) << log.lines[0].text;
  }
}

TEST(SaveDataJson, EveryValueTheWriterWritesReadsBack) {
  // The limits, subnormals and negative zero are where text conversion tends to lose bits.
  // 16777217 is 2^24 + 1, which float cannot hold, so it is stored as 16777216.
  constexpr float kFloats[] = {std::numeric_limits<float>::max(),
                               std::numeric_limits<float>::lowest(),
                               std::numeric_limits<float>::min(),
                               std::numeric_limits<float>::denorm_min(),
                               -std::numeric_limits<float>::denorm_min(),
                               -0.0f,
                               0.1f,
                               1e-30f,
                               16777217.0f};
  constexpr int32_t kInts[] = {std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(), -1, 0};
  std::vector<SaveData> records;
  for (float value : kFloats) {
    SaveData record;
    record.Sensitivity = value;
    record.MusicVolume = value;
    record.SFXVolume = -value;
    records.push_back(record);
  }
  for (int32_t value : kInts) {
    SaveData record;
    record.Level = record.Coins = record.GraphicsQuality = value;
    record.VarnelAdsCounter = record.VarnelAdsConditionalCounter = value;
    records.push_back(record);
  }
  SaveData texts;
  // The null character is added as its own string because a literal converted from a C string
  // would end at it.
  texts.hashOfSaveData =
      std::string(100000, 'x') + "\u00e9\u732b\U0001F98C\"\\/\b\f\n\r\t" + std::string(1, '\0') + "\x01\x1f\x7f";
  texts.PlayersData.clear();
  records.push_back(texts);
  SaveData many;
  for (int i = 0; i < 10000; ++i) many.PlayersData.push_back(PlayerData(i % 3 == 0));
  records.push_back(many);

  for (const auto& record : records) {
    std::string text = record.ToJson().dump(4);
    SaveData read;
    read.PlayersData = {PlayerData(true)};  // an empty list in the file must replace it
    std::string problem;
    ASSERT_TRUE(read.OverlayJson(Json::parse(text), problem)) << problem << "\n" << text.substr(0, 400);
    EXPECT_EQ(read, record) << text.substr(0, 400);
    // Negative zero compares equal to zero, so the check above cannot see a lost sign.
    EXPECT_EQ(std::signbit(read.Sensitivity), std::signbit(record.Sensitivity));
    // Verification hashes the text written again from the record that was read, so a single
    // differing byte would make an untouched save look modified.
    EXPECT_EQ(read.ToJson().dump(4), text);  // and writes the same bytes again
  }
}

TEST(SaveDataJson, FloatsKeepTheirShortestText) {
  SaveData record;
  record.Sensitivity = 0.7f;
  record.MusicVolume = 0.35f;
  // Widened to double, 0.7f would print as 0.699999988079071. The writer has to give the shortest
  // text that still reads back as the same float.
  EXPECT_EQ(record.ToJson()["Sensitivity"].dump(), "0.7");
  EXPECT_EQ(record.ToJson()["MusicVolume"].dump(), "0.35");
  EXPECT_EQ(record.ToJson()["SFXVolume"].dump(), "1.0");

  std::string problem;
  SaveData read;
  ASSERT_TRUE(read.OverlayJson(record.ToJson(), problem));
  EXPECT_EQ(read, record);
}

using SaveDataLive = testing::SaveTest;

TEST_F(SaveDataLive, AddingNegativeCoinsStoresTheDebt) {
  Record().Coins = 30;
  EXPECT_TRUE(SaveData::AddCoins(-50));
  EXPECT_EQ(Record().Coins, -20);
  EXPECT_EQ(SaveData::GetCoins(), "-20");
  // Replaces the live record and loads from disk, so the debt below can only come from the file.
  Restart();
  EXPECT_EQ(Record().Coins, -20);  // saved at once
}

TEST_F(SaveDataLive, CoinsStopAtTheIntegerLimit) {
  Record().Coins = 2147483000;
  // The sum would be 2147484000, 353 above the int32_t limit, so it is held at the limit instead
  // of overflowing.
  SaveData::AddCoins(1000);
  EXPECT_EQ(Record().Coins, 2147483647);
}

TEST_F(SaveDataLive, WithoutALiveRecordCoinsAreRefusedLoudly) {
  SaveData::ResetInstance();
  EXPECT_FALSE(SaveData::AddCoins(10));
  EXPECT_EQ(SaveData::GetCoins(), "0");
  // One error from each of the two calls above.
  EXPECT_EQ(log_.Count(engine::LogLevel::Error), 2u);
  EXPECT_FALSE(engine::files::Exists(SavePath()));
}

}  // namespace
}  // namespace hunt
