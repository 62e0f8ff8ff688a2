// What the save system does with a file it cannot use: a read error leaves the file alone and
// saves nothing for the run; a damaged file is moved aside and the last good copy restored; an
// edited file still resets; and failures of the file layer are reported, never taken for success.

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/file_faults.h"
#include "services/save/qnt_save_system.h"
#include "services/save/save_fixture.h"

namespace hunt {
namespace {

using engine::LogLevel;
using engine::files::faults::Step;
using testing::Json;
using testing::kResetWarning;

class SaveRecoveryTest : public testing::SaveTest {
 protected:
  std::string LastGoodPath() const { return data_ / "SavedGame.json.last-good"; }
  std::string AsidePath() const { return SavePath() + ".bad-1"; }
  std::optional<std::string> LastGoodText() const { return engine::files::ReadAll(LastGoodPath()); }

  // A saved game of 300 coins on level 4, loaded once so its last good copy exists.
  void PlayAndRestart() {
    Record().Coins = 300;
    Record().Level = 4;
    ASSERT_TRUE(QNT_SaveSystem::SaveProgress());
    Restart();
    ASSERT_EQ(LastGoodText(), FileText());
    log_.lines.clear();
  }
};

TEST_F(SaveRecoveryTest, LastGoodCopyIsTheFileOfTheLastLoadThatVerified) {
  QNT_SaveSystem::LoadProgress();  // first run: created, not yet loaded
  EXPECT_FALSE(LastGoodText());
  PlayAndRestart();
  EXPECT_EQ(QNT_SaveSystem::GetLastGoodPath(), LastGoodPath());
  // Progress saved during a run reaches the copy at the next load.
  ASSERT_TRUE(SaveData::AddCoins(5));
  EXPECT_EQ(Json::parse(*LastGoodText())["Coins"], 300);
  Restart();
  EXPECT_EQ(LastGoodText(), FileText());
  EXPECT_EQ(Json::parse(*LastGoodText())["Coins"], 305);
}

// Each way of making the live file unreadable, leaving `expected` at the path.
struct ReadError {
  const char* name;
  void (*provoke)(const std::string& path);
};

TEST_F(SaveRecoveryTest, UnreadableFileIsLeftAloneAndNothingIsSavedThisRun) {
  const ReadError cases[] = {
      {"folder", [](const std::string& path) { std::filesystem::create_directory(path); }},
      {"fifo", [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }},
      {"i/o error", [](const std::string&) { engine::files::faults::FailNext(Step::Read, EIO); }},
  };
  for (const auto& error : cases) {
    SCOPED_TRACE(error.name);
    PlayAndRestart();
    std::string saved = FileText();
    if (std::string(error.name) != "i/o error") std::filesystem::remove(SavePath());
    error.provoke(SavePath());

    Restart();
    EXPECT_EQ(Record().Coins, 0);  // not loaded, and not reset on disk either
    EXPECT_TRUE(log_.Mentions("could not be read"));
    EXPECT_TRUE(log_.Mentions("will not be saved this run"));
    EXPECT_FALSE(log_.Mentions("successfully loaded"));
    EXPECT_FALSE(log_.Has(LogLevel::Warning, kResetWarning));
    EXPECT_FALSE(engine::files::Exists(AsidePath()));

    // Later saves in the run refuse, with an error, rather than replace what could not be read.
    log_.lines.clear();
    EXPECT_FALSE(SaveData::AddCoins(50));
    EXPECT_FALSE(QNT_SaveSystem::SaveProgress());
    EXPECT_EQ(log_.Count(LogLevel::Error), 2u);
    EXPECT_TRUE(log_.Mentions("kept as it is"));
    EXPECT_EQ(LastGoodText(), saved);

    if (std::string(error.name) == "i/o error") {
      EXPECT_EQ(FileText(), saved);
      Restart();  // the next start reads it again
      EXPECT_EQ(Record().Coins, 300);
      EXPECT_TRUE(QNT_SaveSystem::SaveProgress());
    } else {
      EXPECT_FALSE(std::filesystem::is_regular_file(SavePath()));
      std::filesystem::remove(SavePath());
    }
    engine::ResetRegisteredInstances();  // a new run may save
    SaveData::SetInstance(std::make_unique<SaveData>());
  }
}

TEST_F(SaveRecoveryTest, DamagedFileIsMovedAsideAndTheLastGoodCopyRestored) {
  const std::string damages[] = {
      "",
      "{\"Coins\": 500,",
      "not json",
      "[1, 2]",
      R"({"Coins": "lots", "Level": 5})",
      std::string(1u << 21, ' '),  // too large to be a record
  };
  for (const auto& damage : damages) {
    SCOPED_TRACE(damage.substr(0, 40));
    PlayAndRestart();
    std::string good = FileText();
    WriteFile(damage);

    Restart();
    EXPECT_EQ(Record().Coins, 300);
    EXPECT_EQ(Record().Level, 4);
    EXPECT_EQ(engine::files::ReadBounded(AsidePath(), 4u << 20).bytes, damage);  // kept, byte for byte
    EXPECT_EQ(FileText(), good);
    EXPECT_TRUE(FileVerifies());
    EXPECT_EQ(LastGoodText(), good);
    EXPECT_TRUE(log_.Mentions("Restored the last good save"));
    EXPECT_FALSE(log_.Has(LogLevel::Warning, kResetWarning));
    EXPECT_TRUE(log_.Has(LogLevel::Info, LoadedLine()));
    ASSERT_FALSE(engine::files::Remove(AsidePath()));
  }
}

TEST_F(SaveRecoveryTest, DamagedFileWithoutAUsableCopyStartsAfresh) {
  const std::pair<const char*, void (*)(const std::string& copy)> copies[] = {
      {"no copy", [](const std::string& copy) { ASSERT_FALSE(engine::files::Remove(copy)); }},
      {"edited copy",
       [](const std::string& copy) {
         Json json = Json::parse(*engine::files::ReadAll(copy));
         json["Coins"] = 99999;
         ASSERT_FALSE(engine::files::WriteAtomic(copy, json.dump(4)));
       }},
      {"damaged copy", [](const std::string& copy) { ASSERT_FALSE(engine::files::WriteAtomic(copy, "{")); }},
  };
  for (const auto& [name, spoil] : copies) {
    SCOPED_TRACE(name);
    PlayAndRestart();
    spoil(LastGoodPath());
    WriteFile("not json");

    Restart();
    EXPECT_EQ(Record().Coins, 0);
    EXPECT_EQ(Record().Level, 1);
    EXPECT_EQ(engine::files::ReadAll(AsidePath()), "not json");
    EXPECT_TRUE(FileVerifies());
    EXPECT_TRUE(log_.Has(LogLevel::Warning, kResetWarning));
    ASSERT_FALSE(engine::files::Remove(AsidePath()));
  }
}

TEST_F(SaveRecoveryTest, EditedFileResetsAndItsLastGoodCopyGoesWithIt) {
  PlayAndRestart();
  EditFile("Coins", 99999);
  Restart();
  EXPECT_EQ(Record().Coins, 0);
  EXPECT_TRUE(log_.Has(LogLevel::Warning, kResetWarning));
  EXPECT_FALSE(log_.Mentions("Restored"));
  EXPECT_FALSE(LastGoodText());

  // Damaging the reset file afterwards does not bring the edited-away progress back.
  WriteFile("not json");
  Restart();
  EXPECT_EQ(Record().Coins, 0);
  EXPECT_EQ(Record().Level, 1);
}

TEST_F(SaveRecoveryTest, DamagedFileThatCannotBeMovedAsideStaysAndIsNeverOverwritten) {
  for (bool with_copy : {false, true}) {
    SCOPED_TRACE(with_copy ? "with a last good copy" : "without a copy");
    PlayAndRestart();
    if (!with_copy) {
      ASSERT_FALSE(engine::files::Remove(LastGoodPath()));
    }
    WriteFile("not json");
    engine::files::faults::FailNext(Step::MoveAside, EACCES);

    Restart();
    EXPECT_EQ(FileText(), "not json");
    EXPECT_FALSE(engine::files::Exists(AsidePath()));
    EXPECT_TRUE(log_.Mentions("could not be moved aside"));
    EXPECT_FALSE(log_.Mentions("successfully loaded"));
    // The copy's progress is played on in memory, unsaved.
    EXPECT_EQ(Record().Coins, with_copy ? 300 : 0);

    EXPECT_FALSE(SaveData::AddCoins(10));
    EXPECT_FALSE(QNT_SaveSystem::SaveProgress());
    EXPECT_EQ(FileText(), "not json");

    engine::ResetRegisteredInstances();
    SaveData::SetInstance(std::make_unique<SaveData>());
    log_.lines.clear();
  }
}

TEST_F(SaveRecoveryTest, ResetWhoseRewriteFailsIsReportedAndKeepsTheOldFile) {
  for (Step step : {Step::Open, Step::Write, Step::Fsync, Step::Close, Step::Rename}) {
    SCOPED_TRACE(static_cast<int>(step));
    PlayAndRestart();
    EditFile("Coins", 99999);
    std::string edited = FileText();
    engine::files::faults::FailNext(step, EIO);

    Restart();
    EXPECT_EQ(Record().Coins, 0);
    EXPECT_TRUE(log_.Mentions("could not be written"));
    EXPECT_TRUE(log_.Has(LogLevel::Warning, kResetWarning));
    EXPECT_FALSE(log_.Mentions("successfully loaded"));
    EXPECT_EQ(FileText(), edited);
    engine::files::faults::Clear();
  }
}

TEST_F(SaveRecoveryTest, FailedRestoreWriteIsReportedAndTheDamagedFileIsAside) {
  PlayAndRestart();
  std::string good = FileText();
  WriteFile("not json");
  engine::files::faults::FailNext(Step::Rename, ENOSPC);
  Restart();
  EXPECT_EQ(Record().Coins, 300);
  EXPECT_TRUE(log_.Mentions("could not be written"));
  EXPECT_FALSE(log_.Mentions("successfully loaded"));
  EXPECT_EQ(engine::files::ReadAll(AsidePath()), "not json");
  EXPECT_EQ(LastGoodText(), good);
  // The next save of the run writes the restored progress.
  EXPECT_TRUE(QNT_SaveSystem::SaveProgress());
  EXPECT_EQ(FileText(), good);
}

TEST_F(SaveRecoveryTest, LastGoodCopyThatCannotBeWrittenCostsOnlyTheCopy) {
  Record().Coins = 300;
  ASSERT_TRUE(QNT_SaveSystem::SaveProgress());
  engine::files::faults::FailNext(Step::Write, ENOSPC);
  Restart();
  EXPECT_EQ(Record().Coins, 300);
  EXPECT_TRUE(log_.Has(LogLevel::Info, LoadedLine()));
  EXPECT_TRUE(log_.Mentions("Last good save copy could not be written"));
  EXPECT_FALSE(LastGoodText());
  EXPECT_TRUE(QNT_SaveSystem::SaveProgress());
}

}  // namespace
}  // namespace hunt
