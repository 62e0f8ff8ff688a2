/*
 * Runs atomic file writes and the setting aside of a damaged file through injected errors, and
 * checks what is left on disk. A test arms one step with FailNext, calls WriteAtomic or MoveAside
 * on the same path, then reads the file and its folder back. Armed failures are state outside the
 * fixture, so TearDown clears them.
 */
#include <cerrno>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "engine/core/core_test_fixture.h"
#include "engine/core/file_faults.h"
#include "engine/core/files.h"

namespace engine::testing_core {
namespace {

using files::faults::Step;

class CoreFileFaults : public DataFolderFixture {
 protected:
  void TearDown() override {
    // An ASSERT that ends a test early can leave a failure armed, which would then hit a later
    // test's write.
    files::faults::Clear();
    DataFolderFixture::TearDown();
  }
  std::string Path() const { return (folder_ / "SavedGame.json").string(); }
};

TEST_F(CoreFileFaults, EveryFailingStepOfAWriteIsReportedAndKeepsTheOldFile) {
  struct Case {
    Step step;
    int error_number;
    std::string_view left;  // what the file holds afterwards
  };
  const std::vector<Case> cases = {
      {Step::Open, EACCES, "old"},
      {Step::Write, ENOSPC, "old"},
      {Step::Fsync, EIO, "old"},
      {Step::Close, EIO, "old"},
      {Step::Rename, EXDEV, "old"},
      // The rename has happened: the new bytes are in place, whole, but not known to be durable.
      {Step::FsyncFolder, EIO, "new"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.step));
    // The returned error code converts to true on failure, so ASSERT_FALSE here demands success.
    ASSERT_FALSE(files::WriteAtomic(Path(), "old"));
    files::faults::FailNext(c.step, c.error_number);
    EXPECT_EQ(files::WriteAtomic(Path(), "new"), std::error_code(c.error_number, std::generic_category()));
    EXPECT_EQ(files::ReadAll(Path()), c.left);
    // A single entry shows that no temporary file stays behind, whichever step failed.
    EXPECT_EQ(FolderEntries(folder_), (std::vector<std::string>{"SavedGame.json"}));
    // A failure is used up by the call it hit.
    ASSERT_FALSE(files::WriteAtomic(Path(), "again"));
    EXPECT_EQ(files::ReadAll(Path()), "again");
  }
}

TEST_F(CoreFileFaults, SkipChoosesWhichCallFails) {
  // Skipping 1 lets the Write of "first" pass and fails the one of "second".
  files::faults::FailNext(Step::Write, ENOSPC, 1);
  EXPECT_FALSE(files::WriteAtomic(Path(), "first"));
  EXPECT_TRUE(files::WriteAtomic(Path(), "second"));
  EXPECT_EQ(files::ReadAll(Path()), "first");

  files::faults::FailNext(Step::Rename, EIO);
  files::faults::Clear();
  EXPECT_FALSE(files::WriteAtomic(Path(), "third"));
  EXPECT_EQ(files::ReadAll(Path()), "third");
}

TEST_F(CoreFileFaults, AFailingMoveAsideLeavesTheFileWhereItWas) {
  ASSERT_FALSE(files::WriteAtomic(Path(), "damaged"));
  files::faults::FailNext(Step::MoveAside, EACCES);
  EXPECT_FALSE(files::MoveAside(Path()).has_value());
  EXPECT_EQ(files::ReadAll(Path()), "damaged");
  EXPECT_EQ(FolderEntries(folder_), (std::vector<std::string>{"SavedGame.json"}));
  // The first call used up the failure, so the same call now succeeds and returns the new path.
  EXPECT_EQ(files::MoveAside(Path()), Path() + ".bad-1");
}

}  // namespace
}  // namespace engine::testing_core
