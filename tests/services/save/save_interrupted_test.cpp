// An ordinary progress save cut short at each step of its write: the file on disk is whole (the
// old one or the new one, byte for byte), the next start verifies it, the failure is reported and
// logged, and the next save goes through.

#include <cerrno>
#include <filesystem>
#include <set>
#include <string>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/core/file_faults.h"
#include "services/save/qnt_save_system.h"
#include "services/save/save_fixture.h"

namespace hunt {
namespace {

using engine::LogLevel;
using engine::files::faults::Step;
using testing::kResetWarning;

constexpr int kOldCoins = 300;
constexpr int kNewCoins = 350;

class SaveInterruptedTest : public testing::SaveTest {
 protected:
  // A game of 300 coins, saved and loaded once, so its last good copy is beside it.
  void SavedAndLoaded() {
    Record().Coins = kOldCoins;
    ASSERT_TRUE(QNT_SaveSystem::SaveProgress());
    Restart();
    ASSERT_EQ(Record().Coins, kOldCoins);
    log_.lines.clear();
  }
  std::set<std::string> Entries() const {
    std::set<std::string> names;
    for (auto& entry : std::filesystem::directory_iterator(data_.path())) names.insert(entry.path().filename());
    return names;
  }
  const std::set<std::string> kSaveAndCopy = {"SavedGame.json", "SavedGame.json.last-good"};
};

TEST_F(SaveInterruptedTest, EachFailingStepLeavesAWholeFileAndIsReported) {
  struct Case {
    Step step;
    int error_number;
    bool renamed;  // the new file took the old one's place before the failure
  };
  const Case cases[] = {
      {Step::Open, EACCES, false},
      {Step::Write, ENOSPC, false},
      {Step::Fsync, EIO, false},
      {Step::Close, EIO, false},
      {Step::Rename, EXDEV, false},
      // In place and whole, only its folder entry not known to be on disk: the save took effect.
      {Step::FsyncFolder, EIO, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.step));
    SavedAndLoaded();
    std::string old_bytes = FileText();

    Record().Coins = kNewCoins;
    engine::files::faults::FailNext(c.step, c.error_number);
    bool saved = QNT_SaveSystem::SaveProgress();
    std::string left = FileText();
    std::string reason = std::error_code(c.error_number, std::generic_category()).message();
    EXPECT_EQ(saved, c.renamed);
    EXPECT_EQ(Record().Coins, kNewCoins);  // the run plays on with what it had
    EXPECT_EQ(Entries(), kSaveAndCopy);    // no temporary left
    if (c.renamed) {
      EXPECT_TRUE(log_.Has(
          LogLevel::Warning,
          fmt::format("Game save file {} holds this save, but its write reported: {}; a power cut may bring back "
                      "the one before",
                      SavePath(), reason)));
      EXPECT_EQ(log_.Count(LogLevel::Error), 0u);
    } else {
      EXPECT_TRUE(
          log_.Has(LogLevel::Error, fmt::format("Game save file could not be written to {}: {}", SavePath(), reason)));
      EXPECT_EQ(left, old_bytes);
    }

    // The next start verifies whichever file is there.
    Restart();
    EXPECT_EQ(Record().Coins, c.renamed ? kNewCoins : kOldCoins);
    EXPECT_TRUE(log_.Has(LogLevel::Info, LoadedLine()));
    EXPECT_FALSE(log_.Has(LogLevel::Warning, kResetWarning));
    EXPECT_EQ(Entries(), kSaveAndCopy);  // nothing moved aside

    // With the fault gone the same save goes through, and writes what a good save writes.
    Record().Coins = kNewCoins;
    EXPECT_TRUE(QNT_SaveSystem::SaveProgress());
    if (c.renamed) {
      EXPECT_EQ(left, FileText());
    }
    EXPECT_NE(old_bytes, FileText());
    EXPECT_TRUE(FileVerifies());
    std::filesystem::remove(SavePath());
    std::filesystem::remove(QNT_SaveSystem::GetLastGoodPath());
    log_.lines.clear();
  }
}

// A fault in a later save of the run leaves the earlier save's file, not the start's.
TEST_F(SaveInterruptedTest, LaterSaveOfTheRunFailingKeepsTheEarlierSave) {
  SavedAndLoaded();
  engine::files::faults::FailNext(Step::Rename, ENOSPC, 1);
  ASSERT_TRUE(SaveData::AddCoins(25));
  std::string earlier = FileText();
  EXPECT_FALSE(SaveData::AddCoins(25));
  EXPECT_EQ(FileText(), earlier);
  EXPECT_EQ(Entries(), kSaveAndCopy);
  Restart();
  EXPECT_EQ(Record().Coins, kOldCoins + 25);
  EXPECT_FALSE(log_.Has(LogLevel::Warning, kResetWarning));
}

// Saving what the file already holds cannot lose anything: a failed write of it is not a failed save.
TEST_F(SaveInterruptedTest, FailedRewriteOfTheSameBytesIsOnlyAWarning) {
  SavedAndLoaded();
  std::string bytes = FileText();
  engine::files::faults::FailNext(Step::Write, ENOSPC);
  EXPECT_TRUE(QNT_SaveSystem::SaveProgress());
  EXPECT_EQ(FileText(), bytes);
  EXPECT_EQ(Entries(), kSaveAndCopy);
  EXPECT_EQ(log_.Count(LogLevel::Error), 0u);
  EXPECT_TRUE(log_.Mentions("holds this save, but its write reported: No space left on device"));
}

}  // namespace
}  // namespace hunt
