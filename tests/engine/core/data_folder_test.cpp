/*
 * Tests what keeps a data folder usable by one game at a time: checking that it can be written,
 * locking it, and sweeping out temporary files left by broken-off saves. The tests work on real
 * files in the fixture's temporary folder and compare the directory listing afterwards, so a stray
 * or wrongly removed file shows up. The lock is also tried from a forked child, because a second
 * attempt in the same process would not show what another process sees. Links lead to a second
 * temporary folder, which must stay untouched.
 */
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/core/application.h"
#include "engine/core/core_test_fixture.h"
#include "engine/core/data_folder.h"
#include "engine/core/files.h"

namespace engine::testing_core {
namespace {

namespace fs = std::filesystem;

class CoreDataFolder : public DataFolderFixture {
 protected:
  std::string PathIn(const std::string& name) const { return (folder_ / name).string(); }
  // The temporary stream closes at the end of the statement, so the file is complete when Touch
  // returns.
  void Touch(const std::string& name) const { std::ofstream(PathIn(name)) << "x"; }
};

TEST_F(CoreDataFolder, OnlyAFolderThatCanHoldFilesIsUsable) {
  Touch("a-file");
  struct Case {
    std::string folder;
    std::string_view error;  // empty: usable
  };
  const std::vector<Case> cases = {
      {PathIn("new/nested"), ""},
      {folder_.string(), ""},
      {"", "the data folder path is empty"},
      {PathIn("a-file"), "a-file"},
      {PathIn("a-file/below"), "cannot be created"},
      {"/proc", "the data folder /proc cannot be written"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.folder);
    std::string error;
    EXPECT_EQ(ValidateDataFolder(c.folder, error), c.error.empty());
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
  // Missing parent folders are created as well: neither "new" nor "nested" existed before.
  EXPECT_TRUE(fs::is_directory(folder_ / "new" / "nested"));
  // The write check leaves nothing behind.
  EXPECT_EQ(FolderEntries(folder_), (std::vector<std::string>{"a-file", "new"}));

  std::string error;
  EXPECT_FALSE(Application::SetPersistentDataPath("", error));
  EXPECT_EQ(Application::persistentDataPath(), folder_.string());  // unchanged, not the default
  EXPECT_TRUE(Application::SetPersistentDataPath(PathIn("new"), error));
  EXPECT_EQ(Application::persistentDataPath(), PathIn("new"));
}

// Whether a process of its own could take the lock.
bool ChildCanLock(const std::string& folder) {
  pid_t pid = ::fork();
  // The child leaves through _exit, which skips the test runner's exit handlers and does not flush
  // output buffers copied from the parent. A lock it took ends with it, so asking does not keep
  // the folder locked.
  if (pid == 0) {
    std::string error;
    auto lock = DataFolderLock::Acquire(folder, error);
    ::_exit(lock ? 0 : 1);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  // A child killed by a signal counts as not having got the lock.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST_F(CoreDataFolder, OneGameAtATimeHoldsTheLock) {
  std::string error;
  auto first = DataFolderLock::Acquire(folder_.string(), error);
  ASSERT_TRUE(first.has_value()) << error;
  // A second attempt within the same process is refused too, with the same message another game
  // would get.
  EXPECT_FALSE(DataFolderLock::Acquire(folder_.string(), error).has_value());
  EXPECT_EQ(error, fmt::format("the data folder {} is in use by another running game", folder_.string()));
  EXPECT_FALSE(ChildCanLock(folder_.string()));

  // Moving the lock keeps it held; dropping it frees the folder.
  std::optional<DataFolderLock> moved = std::move(first);
  // The optional still holds the moved-from lock here, so this destroys it; that must not release
  // what now belongs to `moved`.
  first.reset();
  EXPECT_FALSE(ChildCanLock(folder_.string()));
  moved.reset();
  EXPECT_TRUE(ChildCanLock(folder_.string()));
  EXPECT_TRUE(DataFolderLock::Acquire(folder_.string(), error).has_value());
  // Releasing the lock leaves its file in the folder, so the file's presence does not mean that
  // the folder is in use.
  EXPECT_EQ(FolderEntries(folder_), (std::vector<std::string>{DataFolderLock::kFileName}));
}

TEST_F(CoreDataFolder, ALockFileThatIsALinkIsRefused) {
  test_support::TempFolder outside;
  // The link's target does not exist. Opening the lock file through the link with permission to
  // create would make a file outside the data folder, which the last check rules out.
  fs::create_symlink(outside / "target", folder_ / DataFolderLock::kFileName);
  std::string error;
  EXPECT_FALSE(DataFolderLock::Acquire(folder_.string(), error).has_value());
  EXPECT_NE(error.find("cannot be locked"), std::string::npos) << error;
  EXPECT_FALSE(fs::exists(outside / "target"));
}

TEST_F(CoreDataFolder, SweepRemovesOnlyTheGamesOwnTemporaryFiles) {
  // What an interrupted save leaves: WriteAtomic's own template, filled in by mkstemp.
  std::string interrupted = PathIn(files::TemporaryNameFor("SavedGame.json"));
  // mkstemp overwrites the template's last six characters in place, so `interrupted` then holds
  // the real file name.
  int fd = ::mkstemp(interrupted.data());
  ASSERT_GE(fd, 0);
  ::close(fd);
  Touch(".PlayerPrefs.json.huntgame-tmp-zz9ZZ9");

  // Each name misses the pattern by one detail: no marker, a suffix of five or seven characters, a
  // trailing "!", no leading dot, or nothing between the dot and the marker.
  const std::vector<std::string> kept = {
      "SavedGame.json",        ".SavedGame.json.AbC123",  ".x.huntgame-tmp-AbC12", ".x.huntgame-tmp-AbC12!",
      "x.huntgame-tmp-AbC123", ".x.huntgame-tmp-AbC1234", ".huntgame-tmp-AbC123",
  };
  for (auto& name : kept) Touch(name);
  // The names of this folder and of the link below do match, but neither is a regular file, so
  // both stay.
  fs::create_directory(folder_ / ".d.huntgame-tmp-AbC123");
  test_support::TempFolder outside;
  std::ofstream(outside / "target") << "theirs";
  fs::create_symlink(outside / "target", folder_ / ".l.huntgame-tmp-AbC123");

  EXPECT_EQ(files::SweepTemporaryFiles(folder_.string()), 2u);
  EXPECT_FALSE(fs::exists(interrupted));
  // Seven kept names plus the folder and the link make nine entries.
  EXPECT_EQ(FolderEntries(folder_).size(), kept.size() + 2);
  for (auto& name : kept) EXPECT_TRUE(fs::exists(folder_ / name)) << name;
  EXPECT_EQ(files::ReadAll(outside / "target"), "theirs");
  EXPECT_EQ(CountLogs(LogLevel::Info, "Removed 2 leftover temporary file(s)"), 1);

  EXPECT_EQ(files::SweepTemporaryFiles(folder_.string()), 0u);
  // An absent folder counts as nothing removed and adds one warning; the sweeps of the real folder
  // add none.
  EXPECT_EQ(files::SweepTemporaryFiles(PathIn("absent")), 0u);
  EXPECT_EQ(CountLogs(LogLevel::Warning, "Cannot look for leftover temporary files"), 1);
}

}  // namespace
}  // namespace engine::testing_core
