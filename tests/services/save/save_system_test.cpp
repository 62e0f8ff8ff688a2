/*
 * Runs the save system against a real file in a fresh folder and checks what lands on disk, in the
 * live record and in the log. A typical test fills the live record, saves it, changes the file
 * behind the system's back, then loads into a new record as a restart would. The stored digest
 * covers the progress but not the volumes or the quality level, so an edit either resets
 * everything or changes one setting. Files that cannot be read at all are kept under a numbered
 * name. The expected texts are exact because the digest is taken over the indented JSON, which
 * makes its format part of the save contract.
 */
#include "services/save/qnt_save_system.h"

#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/core/trace.h"
#include "services/save/save_fixture.h"

namespace hunt {
namespace {

using engine::LogLevel;
using testing::Json;
using testing::kResetWarning;
using SaveSystemTest = testing::SaveTest;

TEST_F(SaveSystemTest, DigestIsLowerCaseHexSha256) {
  // The standard SHA-256 test value for "abc". Comparing the whole string also fixes the letter
  // case, which matters because digests are compared as text.
  EXPECT_EQ(QNT_SaveSystem::HashGenerator("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

TEST_F(SaveSystemTest, ProtectedContentIsTheIndentedHashingCopy) {
  // The expected text shows 1.0, not 0.25: the hashing copy carries the default volume, while the
  // live record keeps the player's.
  Record().MusicVolume = 0.25f;  // left out of the digest
  // 0.7f must print as 0.7, not as its widened double 0.699999988. The digest is taken over this
  // text, so another number format would make existing files fail their check.
  Record().Sensitivity = 0.7f;
  Record().Coins = 120;
  Record().PlayersData = {PlayerData(true), PlayerData(false)};
  // The digest member is blanked in the copy, since a digest cannot cover itself. Whatever value
  // is left from an earlier save must not leak into the next one.
  Record().hashOfSaveData = "stale";
  EXPECT_EQ(QNT_SaveSystem::SaveObjectJSON(),
            "{\n"
            "    \"Tutorial\": true,\n"
            "    \"MusicVolume\": 1.0,\n"
            "    \"SFXVolume\": 1.0,\n"
            "    \"GraphicsQuality\": 2,\n"
            "    \"RemoveAds\": false,\n"
            "    \"UnlockLevels\": false,\n"
            "    \"UnlockPlayers\": false,\n"
            "    \"Level\": 1,\n"
            "    \"Coins\": 120,\n"
            "    \"Sensitivity\": 0.7,\n"
            "    \"AutoFire\": true,\n"
            "    \"PlayersData\": [\n"
            "        {\n"
            "            \"isUnlocked\": true\n"
            "        },\n"
            "        {\n"
            "            \"isUnlocked\": false\n"
            "        }\n"
            "    ],\n"
            "    \"VarnelAdsCounter\": 0,\n"
            "    \"VarnelAdsConditionalCounter\": 0,\n"
            "    \"hashOfSaveData\": \"\"\n"
            "}");
}

TEST_F(SaveSystemTest, FirstRunCreatesTheFileWithItsDigest) {
  QNT_SaveSystem::LoadProgress();
  ASSERT_TRUE(engine::files::Exists(SavePath()));
  Json json = FileJson();
  std::string digest = json["hashOfSaveData"].get<std::string>();
  EXPECT_EQ(digest.size(), 64u);
  EXPECT_EQ(digest.find_first_not_of("0123456789abcdef"), std::string::npos) << digest;
  // Can be recomputed after the save because the hashing copy blanks the digest that the record
  // now holds.
  EXPECT_EQ(json["hashOfSaveData"], QNT_SaveSystem::HashGenerator(QNT_SaveSystem::SaveObjectJSON()));
  EXPECT_EQ(FileText(), Record().ToJson().dump(4));
  SaveData fresh;
  // The digest is the one member in which a first-run record differs from a default one, so it is
  // copied before comparing all members at once.
  fresh.hashOfSaveData = Record().hashOfSaveData;
  EXPECT_EQ(Record(), fresh);
  EXPECT_TRUE(log_.Has(LogLevel::Info, CreatedLine()));
  EXPECT_FALSE(log_.Has(LogLevel::Info, LoadedLine()));
}

TEST_F(SaveSystemTest, ProgressSurvivesARestart) {
  Record().Coins = 300;
  Record().Level = 4;
  Record().PlayersData = {PlayerData(true), PlayerData(true), PlayerData(false)};
  Record().VarnelAdsConditionalCounter = 2;
  ASSERT_TRUE(QNT_SaveSystem::SaveProgress());
  // Copied after the save, not before: saving also puts the new digest into the live record, and
  // the loaded record will carry it.
  SaveData saved = Record();

  Restart();
  EXPECT_EQ(Record(), saved);
  EXPECT_TRUE(log_.Has(LogLevel::Info, LoadedLine()));
  EXPECT_EQ(log_.Count(LogLevel::Warning), 0u);
}

TEST_F(SaveSystemTest, SavingTwiceGivesIdenticalBytes) {
  Record().Sensitivity = 0.35f;
  Record().PlayersData = {PlayerData(true)};
  ASSERT_TRUE(QNT_SaveSystem::SaveProgress());
  std::string first = FileText();
  ASSERT_TRUE(QNT_SaveSystem::SaveProgress());
  EXPECT_EQ(FileText(), first);
  // The third save starts from values parsed out of the file, so 0.35f must come back as the same
  // float and print as the same text.
  Restart();
  ASSERT_TRUE(QNT_SaveSystem::SaveProgress());
  EXPECT_EQ(FileText(), first);
}

TEST_F(SaveSystemTest, EditedProtectedMemberResetsTheProgress) {
  // Each edit changes one protected member and leaves the stored digest alone, except
  // "hashOfSaveData", where the progress is untouched and the digest itself no longer fits.
  const std::pair<std::string, Json> edits[] = {
      {"Coins", 99999},           {"Level", 10},           {"PlayersData", Json::array({Json{{"isUnlocked", true}}})},
      {"hashOfSaveData", "0000"}, {"VarnelAdsCounter", 1},
  };
  for (const auto& [member, value] : edits) {
    // Starts each round from defaults, then moves Coins, Level and Tutorial away from them, so
    // that the checks below can tell a reset from a load that kept the values.
    Record() = SaveData();
    Record().Coins = 500;
    Record().Level = 3;
    Record().Tutorial = false;
    ASSERT_TRUE(QNT_SaveSystem::SaveProgress());
    EditFile(member, value);
    log_.lines.clear();

    SharedUtils::EnableLogs = false;  // the warning does not depend on the log switch
    Restart();
    EXPECT_EQ(Record().Coins, 0) << member;
    EXPECT_EQ(Record().Level, 1) << member;
    EXPECT_TRUE(Record().Tutorial) << member;
    EXPECT_TRUE(log_.Has(LogLevel::Warning, kResetWarning)) << member;
    EXPECT_EQ(FileJson()["Coins"], 0) << member;  // rewritten
    // The reset record is saved with a digest of its own; otherwise the next start would reset and
    // warn again.
    EXPECT_TRUE(FileVerifies()) << member;
    SharedUtils::EnableLogs = true;
  }
}

TEST_F(SaveSystemTest, ResetLogsTheLoadedLineAfterTheWarning) {
  ASSERT_TRUE(QNT_SaveSystem::SaveProgress());
  EditFile("Coins", 1);
  log_.lines.clear();
  // Restart done by hand, because the pointer has to be taken between installing the new record
  // and loading into it.
  SaveData::SetInstance(std::make_unique<SaveData>());
  const SaveData* live = SaveData::Instance();
  QNT_SaveSystem::LoadProgress();
  EXPECT_EQ(SaveData::Instance(), live);  // reset in place: earlier pointers stay valid
  ASSERT_EQ(log_.lines.size(), 2u);
  EXPECT_EQ(log_.lines[0].text, kResetWarning);
  EXPECT_EQ(log_.lines[1].text, LoadedLine());
}

TEST_F(SaveSystemTest, EditedVolumesAndQualityStayInEffect) {
  Record().Coins = 75;
  ASSERT_TRUE(QNT_SaveSystem::SaveProgress());
  Json json = FileJson();
  // All three members are outside the digest, so the file still verifies and Coins stays at 75.
  // Zero is used for two of them to show that it is taken as a value, not as absent.
  json["MusicVolume"] = 0.25;
  json["SFXVolume"] = 0;
  json["GraphicsQuality"] = 0;
  WriteFile(json.dump(4));

  Restart();
  EXPECT_FLOAT_EQ(Record().MusicVolume, 0.25f);
  EXPECT_FLOAT_EQ(Record().SFXVolume, 0.0f);
  EXPECT_EQ(Record().GraphicsQuality, 0);
  EXPECT_EQ(Record().Coins, 75);
  EXPECT_EQ(log_.Count(LogLevel::Warning), 0u);
}

TEST_F(SaveSystemTest, UnreadableVolumeOrQualityCostsOnlyThatMember) {
  // One wrong kind for each member: text and an array where a number belongs, and a fraction where
  // a whole number belongs.
  const std::pair<const char*, Json> edits[] = {
      {"MusicVolume", "loud"}, {"SFXVolume", Json::array()}, {"GraphicsQuality", 1.5}};
  for (const auto& [member, value] : edits) {
    SaveData::SetInstance(std::make_unique<SaveData>());
    Record().Coins = 75;
    Record().Level = 4;
    Record().MusicVolume = 0.25f;
    Record().SFXVolume = 0.25f;
    Record().GraphicsQuality = 0;
    ASSERT_TRUE(QNT_SaveSystem::SaveProgress());
    EditFile(member, value);
    log_.lines.clear();

    Restart();
    EXPECT_EQ(Record().Coins, 75) << member;
    EXPECT_EQ(Record().Level, 4) << member;
    // Only the damaged member falls back to its default. With "MusicVolume" damaged, music becomes
    // 1.0 while SFX stays 0.25 and quality stays 0; with "GraphicsQuality" damaged, quality
    // becomes 2 and both volumes stay 0.25.
    EXPECT_FLOAT_EQ(Record().MusicVolume, member == std::string("MusicVolume") ? 1.0f : 0.25f);
    EXPECT_FLOAT_EQ(Record().SFXVolume, member == std::string("SFXVolume") ? 1.0f : 0.25f);
    EXPECT_EQ(Record().GraphicsQuality, member == std::string("GraphicsQuality") ? 2 : 0);
    // The file is not moved aside here, unlike one whose protected members have the wrong kind.
    EXPECT_FALSE(engine::files::Exists(SavePath() + ".bad-1")) << member;
    EXPECT_FALSE(log_.Has(LogLevel::Warning, kResetWarning)) << member;
    EXPECT_EQ(log_.Count(LogLevel::Warning), 1u) << member;
    EXPECT_TRUE(log_.Mentions(fmt::format("\"{}\"", member))) << member;
    EXPECT_TRUE(log_.Has(LogLevel::Info, LoadedLine())) << member;
  }
}

TEST_F(SaveSystemTest, ExtremeValuesSurviveARestart) {
  // Ends of the float and int32 ranges, including the smallest denormal. A lossy number format
  // would change Sensitivity and so break the digest, or bring back a different volume.
  Record().Sensitivity = std::numeric_limits<float>::max();
  Record().MusicVolume = std::numeric_limits<float>::lowest();
  Record().SFXVolume = std::numeric_limits<float>::denorm_min();
  Record().Coins = std::numeric_limits<int32_t>::min();
  Record().Level = std::numeric_limits<int32_t>::max();
  Record().PlayersData.assign(5000, PlayerData(true));
  ASSERT_TRUE(QNT_SaveSystem::SaveProgress());
  SaveData saved = Record();
  std::string bytes = FileText();

  Restart();
  EXPECT_EQ(Record(), saved);
  EXPECT_FALSE(log_.Has(LogLevel::Warning, kResetWarning));
  EXPECT_FALSE(engine::files::Exists(SavePath() + ".bad-1"));
  ASSERT_TRUE(QNT_SaveSystem::SaveProgress());
  EXPECT_EQ(FileText(), bytes);
}

TEST_F(SaveSystemTest, APlayersStoredFileVerifiesAndIsRewrittenByteForByte) {
  // Written by an earlier build of the game.
  const std::string stored =
      "{\n"
      "    \"Tutorial\": false,\n"
      "    \"MusicVolume\": 0.35,\n"
      "    \"SFXVolume\": 0.8,\n"
      "    \"GraphicsQuality\": 1,\n"
      "    \"RemoveAds\": true,\n"
      "    \"UnlockLevels\": false,\n"
      "    \"UnlockPlayers\": false,\n"
      "    \"Level\": 3,\n"
      "    \"Coins\": 1234,\n"
      "    \"Sensitivity\": 0.7,\n"
      "    \"AutoFire\": false,\n"
      "    \"PlayersData\": [\n"
      "        {\n"
      "            \"isUnlocked\": true\n"
      "        },\n"
      "        {\n"
      "            \"isUnlocked\": false\n"
      "        },\n"
      "        {\n"
      "            \"isUnlocked\": true\n"
      "        }\n"
      "    ],\n"
      "    \"VarnelAdsCounter\": 2,\n"
      "    \"VarnelAdsConditionalCounter\": 5,\n"
      "    \"hashOfSaveData\": \"00df89eb28e6ec0708735399c82ebf4fc7d9a44bddd030cc90005b5b44090325\"\n"
      "}";
  WriteFile(stored);
  Restart();
  EXPECT_FALSE(log_.Has(LogLevel::Warning, kResetWarning));
  EXPECT_EQ(Record().Coins, 1234);
  EXPECT_EQ(Record().Level, 3);
  EXPECT_FLOAT_EQ(Record().MusicVolume, 0.35f);
  EXPECT_EQ(Record().PlayersData.size(), 3u);
  ASSERT_TRUE(QNT_SaveSystem::SaveProgress());
  // Matches only if the recomputed digest equals the stored one and the text has no trailing
  // newline.
  EXPECT_EQ(FileText(), stored);
}

TEST_F(SaveSystemTest, ReindentedAndReorderedFileStillVerifies) {
  Record().Coins = 640;
  Record().PlayersData = {PlayerData(true), PlayerData(false)};
  ASSERT_TRUE(QNT_SaveSystem::SaveProgress());
  Json json = FileJson();
  Json reordered = Json::object();
  std::vector<std::string> keys;
  for (const auto& [key, value] : json.items()) keys.insert(keys.begin(), key);  // reversed
  for (const auto& key : keys) reordered[key] = json[key];
  // The digest is checked against text rebuilt from the parsed record, not against the bytes of
  // the file, so layout and member order do not count.
  WriteFile(reordered.dump());  // one line, no indentation

  Restart();
  EXPECT_EQ(Record().Coins, 640);
  EXPECT_EQ(Record().PlayersData.size(), 2u);
  EXPECT_FALSE(log_.Has(LogLevel::Warning, kResetWarning));
}

TEST_F(SaveSystemTest, AbsentMembersKeepTheirValues) {
  // A file of an older record without the ad counters still verifies when their values match.
  Record().Coins = 10;
  ASSERT_TRUE(QNT_SaveSystem::SaveProgress());
  Json json = FileJson();
  // The counter was saved as 0 and a new record also starts at 0, so the rebuilt hashing text is
  // the same as when the digest was made.
  json.erase("VarnelAdsCounter");
  json.erase("MusicVolume");
  WriteFile(json.dump(4));
  SaveData::SetInstance(std::make_unique<SaveData>());
  // Set before the load, to show that an absent member keeps what the live record holds (0.5) and
  // does not go back to the default 1.0.
  Record().MusicVolume = 0.5f;
  QNT_SaveSystem::LoadProgress();
  EXPECT_EQ(Record().Coins, 10);
  EXPECT_FLOAT_EQ(Record().MusicVolume, 0.5f);
  EXPECT_FALSE(log_.Has(LogLevel::Warning, kResetWarning));
}

TEST_F(SaveSystemTest, UnusableFileIsMovedAsideAndReplaced) {
  // The first five are not a JSON object at all. The last two are, but a protected member has the
  // wrong kind, and then nothing is kept: Level comes back as 1, not 5.
  const std::string texts[] = {
      "",
      "{\"Coins\": 500,",
      "not json",
      "[1, 2]",
      "42",
      R"({"Coins": "lots", "Level": 5})",
      R"({"PlayersData": {"isUnlocked": true}})",
  };
  for (const auto& text : texts) {
    WriteFile(text);
    log_.lines.clear();
    SharedUtils::EnableLogs = false;
    Restart();
    SharedUtils::EnableLogs = true;

    EXPECT_EQ(engine::files::ReadAll(SavePath() + ".bad-1"), text) << text;  // kept, byte for byte
    EXPECT_EQ(Record().Coins, 0) << text;
    EXPECT_EQ(Record().Level, 1) << text;
    EXPECT_TRUE(log_.Has(LogLevel::Warning, kResetWarning)) << text;
    EXPECT_TRUE(log_.Mentions(".bad-1")) << text;
    EXPECT_TRUE(FileVerifies()) << text;
    // Frees the name for the next round, whose file would otherwise go to ".bad-2". A false result
    // means that the removal worked.
    ASSERT_FALSE(engine::files::Remove(SavePath() + ".bad-1"));
  }
}

TEST_F(SaveSystemTest, SecondUnusableFileDoesNotReplaceTheFirstOneAside) {
  WriteFile("first");
  Restart();
  // Replaces the fresh save that the first restart left in place of the damaged one.
  WriteFile("second");
  Restart();
  EXPECT_EQ(engine::files::ReadAll(SavePath() + ".bad-1"), "first");
  EXPECT_EQ(engine::files::ReadAll(SavePath() + ".bad-2"), "second");
}

// Points the save path at a folder that cannot exist, so each write in these tests fails.
class UnwritableSaveTest : public SaveSystemTest {
 protected:
  void SetUp() override {
    // Must run first: the base sets the usable data folder, which is then replaced below.
    SaveSystemTest::SetUp();
    // A folder whose parent is a regular file cannot be created or written, even by root.
    std::ofstream(data_ / "blocker") << "x";
    engine::Application::SetPersistentDataPath(data_ / "blocker/data");
    log_.lines.clear();  // the engine's own complaint about the folder
  }
};

TEST_F(UnwritableSaveTest, FailedWriteIsReportedAndTheRecordStays) {
  Record().Coins = 55;
  EXPECT_FALSE(QNT_SaveSystem::SaveProgress());
  EXPECT_EQ(Record().Coins, 55);
  EXPECT_EQ(log_.Count(LogLevel::Error), 1u);
  EXPECT_TRUE(log_.Mentions("could not be written"));
  // False reports the failed save, not a refused change: the 5 coins are still added, 55 + 5 = 60.
  // The error count is checked before this call because it tries to write again.
  EXPECT_FALSE(SaveData::AddCoins(5));
  EXPECT_EQ(Record().Coins, 60);
}

TEST_F(UnwritableSaveTest, FirstRunClaimsNoFileItCouldNotCreate) {
  QNT_SaveSystem::LoadProgress();
  EXPECT_FALSE(log_.Mentions("successfully created"));
  EXPECT_EQ(log_.Count(LogLevel::Error), 1u);
}

TEST_F(SaveSystemTest, EveryWriteIsTraced) {
  std::stringstream trace;
  engine::Trace::OpenStream(trace);
  // Kept in a variable and asserted after Close: a failing ASSERT returns at once and would leave
  // the trace open on a local stream that is gone.
  bool saved = QNT_SaveSystem::SaveProgress();
  engine::Trace::Close();
  ASSERT_TRUE(saved);

  bool found = false;
  std::string line;
  while (std::getline(trace, line)) {
    Json event = Json::parse(line);
    if (event.value("ev", "") != "save") continue;
    found = true;
    EXPECT_EQ(event["path"], SavePath());
    // This is the hash of the whole file text, volumes and digest member included, so it differs
    // from the digest stored inside the file.
    EXPECT_EQ(event["sha256"], engine::files::Sha256Hex(FileText()));
  }
  EXPECT_TRUE(found);
}

TEST_F(SaveSystemTest, DeleteProgressRemovesOnlyTheSaveFileAndItsLastGoodCopy) {
  QNT_SaveSystem::DeleteProgress();  // nothing there: no complaint
  EXPECT_EQ(log_.Count(LogLevel::Error), 0u);
  ASSERT_TRUE(QNT_SaveSystem::SaveProgress());
  // Needed because the copy checked next is made by a verified load.
  Restart();  // a verified load keeps the last good copy
  ASSERT_TRUE(engine::files::Exists(QNT_SaveSystem::GetLastGoodPath()));
  std::ofstream(data_ / "other.json") << "{}";
  QNT_SaveSystem::DeleteProgress();
  EXPECT_FALSE(engine::files::Exists(SavePath()));
  // The player's reset must not come back through the copy.
  EXPECT_FALSE(engine::files::Exists(QNT_SaveSystem::GetLastGoodPath()));
  EXPECT_TRUE(engine::files::Exists(data_ / "other.json"));
}

}  // namespace
}  // namespace hunt
