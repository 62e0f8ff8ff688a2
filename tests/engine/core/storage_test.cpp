/*
 * Writes, damages and reloads files in a data folder to pin down how the file helpers, the saved
 * preferences and the JSON resources behave on disk. The fixtures derive from DataFolderFixture,
 * which supplies folder_ and the captured logs. PlayerPrefs and Resources keep static state, so a
 * test calls Unload before it expects a read from disk, and the resource fixture puts the root
 * back and clears the overrides afterwards. Many checks pair a result with the folder listing or a
 * log count, so that a stray file or a silent failure shows too. The URL tests need no folder.
 */
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/core_test_fixture.h"
#include "engine/core/file_faults.h"
#include "engine/core/files.h"
#include "engine/core/player_prefs.h"
#include "engine/core/resources.h"

namespace engine::testing_core {
namespace {

namespace fs = std::filesystem;

class CoreFiles : public DataFolderFixture {
 protected:
  std::string PathIn(std::string_view name) const { return (folder_ / name).string(); }
};

TEST_F(CoreFiles, WriteAtomicWritesExactBytesAndReplaces) {
  std::string path = PathIn("SavedGame.json");
  // The explicit length keeps the bytes after the embedded NUL: 4 for "line", 2 for the line
  // break, 1 NUL, 6 for "binary" and 1 for 0xff make 14. Without it the string would end after 6
  // bytes.
  std::string bytes("line\r\n\0binary\xff", 14);
  // WriteAtomic returns something that is true on error, so ASSERT_FALSE here means the write
  // succeeded.
  ASSERT_FALSE(files::WriteAtomic(path, bytes));
  EXPECT_EQ(files::ReadAll(path), bytes);
  ASSERT_FALSE(files::WriteAtomic(path, "short"));
  EXPECT_EQ(files::ReadAll(path), "short");
  ASSERT_FALSE(files::WriteAtomic(path, ""));
  EXPECT_EQ(files::ReadAll(path), "");
  // The listing proves that three writes left one file and no temporary file beside it.
  EXPECT_EQ(FolderEntries(folder_), (std::vector<std::string>{"SavedGame.json"}));
  // The expected mode is 0644: the owner may write, everyone may read.
  EXPECT_EQ(fs::status(path).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
}

TEST_F(CoreFiles, FailedWriteReportsAnErrorAndLeavesNoTemporaryFile) {
  std::string missing = PathIn("no-such-folder/SavedGame.json");
  // A missing parent folder is an error; WriteAtomic does not create it, as the next line checks.
  EXPECT_TRUE(files::WriteAtomic(missing, "data"));
  EXPECT_FALSE(fs::exists(folder_ / "no-such-folder"));

  // The rename fails when a folder stands where the file should go.
  fs::create_directory(folder_ / "taken");
  EXPECT_TRUE(files::WriteAtomic(PathIn("taken"), "data"));
  // By the time the rename fails the temporary file has been written, so the listing shows that it
  // was cleaned up.
  EXPECT_EQ(FolderEntries(folder_), (std::vector<std::string>{"taken"}));
  EXPECT_TRUE(fs::is_empty(folder_ / "taken"));
  EXPECT_FALSE(files::ReadAll(PathIn("absent")).has_value());
  // Exists answers for files, so a folder of that name counts as absent.
  EXPECT_FALSE(files::Exists(PathIn("taken")));
}

TEST_F(CoreFiles, MoveAsideKeepsTheBadFileBesideItself) {
  std::string path = PathIn("PlayerPrefs.json");
  ASSERT_FALSE(files::WriteAtomic(path, "first"));
  // MoveAside renames the file and returns its new path. The number is the first one free, so the
  // second bad file becomes .bad-2 and the first is not overwritten.
  EXPECT_EQ(files::MoveAside(path), path + ".bad-1");
  ASSERT_FALSE(files::WriteAtomic(path, "second"));
  EXPECT_EQ(files::MoveAside(path), path + ".bad-2");
  EXPECT_FALSE(files::Exists(path));
  EXPECT_EQ(files::ReadAll(path + ".bad-1"), "first");
  EXPECT_EQ(files::ReadAll(path + ".bad-2"), "second");
  // With nothing to move, the result is empty and no .bad file is promised.
  EXPECT_FALSE(files::MoveAside(PathIn("absent")).has_value());
  EXPECT_FALSE(files::Remove(path + ".bad-1"));
  EXPECT_FALSE(files::Remove(path + ".bad-1"));  // missing is fine
  EXPECT_FALSE(files::Exists(path + ".bad-1"));
}

TEST_F(CoreFiles, Sha256HexMatchesKnownDigests) {
  EXPECT_EQ(files::Sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  EXPECT_EQ(files::Sha256Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  EXPECT_EQ(files::Join("a/b", "c.json"), "a/b/c.json");
  // Join adds a slash only when the folder does not already end in one.
  EXPECT_EQ(files::Join("a/b/", "c.json"), "a/b/c.json");
}

class CorePrefs : public DataFolderFixture {};

TEST_F(CorePrefs, ValuesSurviveUnloadBecauseTheyAreOnDisk) {
  PlayerPrefs::SetInt("ConsentGiven", 1);
  PlayerPrefs::SetFloat("Volume", 0.25f);
  PlayerPrefs::SetString("Name", "Ranger \"Ash\"");
  PlayerPrefs::SetInt("Gone", 3);
  PlayerPrefs::DeleteKey("Gone");
  EXPECT_EQ(PlayerPrefs::FilePath(), (folder_ / "PlayerPrefs.json").string());
  ASSERT_TRUE(files::Exists(PlayerPrefs::FilePath()));

  // Unload drops the copy in memory, so the reads below must come from the file. There is no
  // explicit save call: the setters and DeleteKey have already written it.
  PlayerPrefs::Unload();
  // The fallback 2 differs from the stored 1, so a lost value could not pass for a kept one.
  EXPECT_EQ(PlayerPrefs::GetInt("ConsentGiven", 2), 1);
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("Volume"), 0.25f);
  EXPECT_EQ(PlayerPrefs::GetString("Name"), "Ranger \"Ash\"");
  EXPECT_FALSE(PlayerPrefs::HasKey("Gone"));
  // A value of another type reads as the fallback.
  EXPECT_EQ(PlayerPrefs::GetInt("Name", 7), 7);
  EXPECT_EQ(PlayerPrefs::GetString("ConsentGiven", "none"), "none");

  PlayerPrefs::DeleteAll();
  PlayerPrefs::Unload();
  EXPECT_FALSE(PlayerPrefs::HasKey("ConsentGiven"));
  // DeleteAll leaves the preferences file in place, without its keys.
  EXPECT_EQ(FolderEntries(folder_), (std::vector<std::string>{"PlayerPrefs.json"}));
}

TEST_F(CorePrefs, DamagedFileIsMovedAsideAndTheStoreStartsEmpty) {
  // Ten thousand open brackets test the nesting limit: a parser that recursed freely could run out
  // of stack here.
  const std::string deep = R"({"a": )" + std::string(10'000, '[') + std::string(10'000, ']') + "}";
  // This one nests 100 levels and then carries 300,000 digits, so it is both too deep and large,
  // yet far shallower than the text above.
  const std::string deep_and_wide =
      R"({"a": )" + std::string(100, '[') + std::string(300'000, '0') + std::string(100, ']') + "}";
  // The list mixes broken JSON with valid JSON that the store cannot hold: a root that is not an
  // object, and values that are not a string or a number in range. 4294967297 is 2^32 + 1 and
  // would turn into 1 if cut to 32 bits; -2147483649 is one below the smallest int. 1e39 fits a
  // double but not a float, and 1e400 fits neither.
  const std::vector<std::string> damaged = {
      "{\"ConsentGiven\": 1",
      "[1, 2]",
      deep,
      deep_and_wide,
      R"({"a": {"b": 1}})",
      R"({"a": [1]})",
      R"({"a": true})",
      R"({"a": null})",
      R"({"a": 4294967297})",
      R"({"a": -2147483649})",
      R"({"a": 1e39})",
      R"({"a": 1e400})",
  };
  for (const std::string& bad : damaged) {
    // Some of these texts run to thousands of characters, so the trace shows only the first 40.
    SCOPED_TRACE(bad.substr(0, 40));
    // Without this the store left in memory by the previous case would answer, and the new file
    // would not be read.
    PlayerPrefs::Unload();
    for (auto& name : FolderEntries(folder_)) fs::remove(folder_ / name);
    ASSERT_FALSE(files::WriteAtomic(PlayerPrefs::FilePath(), bad));
    // The first case holds a readable ConsentGiven of 1 before its text breaks off. Getting 2
    // shows that nothing is salvaged from a damaged file.
    EXPECT_EQ(PlayerPrefs::GetInt("ConsentGiven", 2), 2);
    EXPECT_EQ(files::ReadAll(PlayerPrefs::FilePath() + ".bad-1"), bad);
    PlayerPrefs::SetInt("ConsentGiven", 1);
    // The new file holds just the value set above; a size under 100 bytes rules out damaged text
    // carried over.
    EXPECT_LT(fs::file_size(PlayerPrefs::FilePath()), 100u);
    PlayerPrefs::Unload();
    EXPECT_EQ(PlayerPrefs::GetInt("ConsentGiven", 2), 1);
    EXPECT_EQ(FolderEntries(folder_), (std::vector<std::string>{"PlayerPrefs.json", "PlayerPrefs.json.bad-1"}));
  }
  // Each case warns once. The second load in a pass reads the repaired file and adds no warning.
  EXPECT_EQ(CountLogs(LogLevel::Warning, "is damaged"), static_cast<int>(damaged.size()));
}

TEST_F(CorePrefs, FileThatCannotBeReadIsLeftAloneAndNeverWrittenOver) {
  const std::string path = PlayerPrefs::FilePath();
  // The x's alone reach the limit, and the 9 characters of JSON around them take the file over it.
  const std::string too_large = R"({"a": ")" + std::string(files::kDefaultMaxFileBytes, 'x') + R"("})";
  struct Case {
    std::string name;
    std::function<void()> make;
  };
  // The order matters at the end: the last case leaves a readable file, which the final check
  // reads back. A fifo would block a reader that waits for a writer, and the device would feed one
  // without end, so a plain open and read would hang on either.
  const std::vector<Case> cases = {
      {"fifo", [&] { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }},
      {"link to an endless device", [&] { fs::create_symlink("/dev/zero", path); }},
      {"folder", [&] { fs::create_directory(path); }},
      {"too large", [&] { std::ofstream(path, std::ios::binary) << too_large; }},
      {"read error",
       [&] {
         ASSERT_FALSE(files::WriteAtomic(path, R"({"ConsentGiven": 3})"));
         // The fault is armed after the file is written, so it strikes the read made when the
         // preferences load.
         files::faults::FailNext(files::faults::Step::Read, EIO);
       }},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerPrefs::Unload();
    // remove_all deletes a link itself and does not follow it, so the device behind the link is
    // untouched.
    for (auto& name : FolderEntries(folder_)) fs::remove_all(folder_ / name);
    c.make();
    // symlink_status describes the link, where status would describe its target. A link replaced
    // by a regular file would therefore be noticed.
    auto kind_before = fs::symlink_status(path).type();
    // file_size fails on a fifo, so only regular files are measured; 0 stands for the others and
    // skips the size check below.
    auto size_before = fs::is_regular_file(fs::symlink_status(path)) ? fs::file_size(path) : 0;

    // In the read error case the file says 3, but the unread file must not count, so the fallback
    // comes back.
    EXPECT_EQ(PlayerPrefs::GetInt("ConsentGiven", 2), 2);
    PlayerPrefs::SetInt("ConsentGiven", 1);
    EXPECT_EQ(PlayerPrefs::GetInt("ConsentGiven", 2), 1);  // in memory for the run

    EXPECT_EQ(fs::symlink_status(path).type(), kind_before);
    if (size_before > 0) {
      EXPECT_EQ(fs::file_size(path), size_before);
    }
    // No .bad-1 appears: a file that could not be read is not known to be damaged, so it is not
    // moved aside.
    EXPECT_EQ(FolderEntries(folder_), (std::vector<std::string>{"PlayerPrefs.json"}));
  }
  // Clearing comes before the last ReadAll, which would otherwise meet any fault still pending.
  files::faults::Clear();
  EXPECT_EQ(CountLogs(LogLevel::Warning, "cannot be read"), static_cast<int>(cases.size()));
  EXPECT_EQ(CountLogs(LogLevel::Warning, "changes in this run are not saved"), static_cast<int>(cases.size()));
  // The skipped save is told by the warning above and is not also reported as a failed write.
  EXPECT_EQ(CountLogs(LogLevel::Error, "Cannot write preferences"), 0);
  EXPECT_EQ(files::ReadAll(path), R"({"ConsentGiven": 3})");
}

TEST_F(CorePrefs, ALinkIsReadButWrittenOverNotThrough) {
  test_support::TempFolder outside;
  const std::string target = outside / "elsewhere.json";
  ASSERT_FALSE(files::WriteAtomic(target, R"({"Volume": 5})"));
  fs::create_symlink(target, PlayerPrefs::FilePath());

  EXPECT_EQ(PlayerPrefs::GetInt("Volume"), 5);
  // Setting a value writes the whole store to a new file, which takes the place of the link.
  // Volume, read through the link, goes along, as the reads after Unload confirm.
  PlayerPrefs::SetInt("ConsentGiven", 1);
  EXPECT_EQ(files::ReadAll(target), R"({"Volume": 5})");
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(PlayerPrefs::FilePath())));
  PlayerPrefs::Unload();
  EXPECT_EQ(PlayerPrefs::GetInt("Volume"), 5);
  EXPECT_EQ(PlayerPrefs::GetInt("ConsentGiven"), 1);
}

// The float checks compare exactly, so the text on disk needs enough digits to give back the same
// float, even for the smallest denormal.
TEST_F(CorePrefs, ExtremeValuesReadBackAndNonFiniteFloatsAreRefused) {
  constexpr float kLargest = std::numeric_limits<float>::max();
  constexpr float kTiniest = std::numeric_limits<float>::denorm_min();
  PlayerPrefs::SetInt("IntMin", std::numeric_limits<int>::min());
  PlayerPrefs::SetInt("IntMax", std::numeric_limits<int>::max());
  PlayerPrefs::SetFloat("Largest", kLargest);
  PlayerPrefs::SetFloat("Lowest", -kLargest);
  PlayerPrefs::SetFloat("Tiniest", kTiniest);
  // JSON has no number for infinity or NaN, and a null in their place would make the whole file
  // count as damaged at the next load. The setter refuses them, so the keys are never stored.
  PlayerPrefs::SetFloat("Infinite", std::numeric_limits<float>::infinity());
  PlayerPrefs::SetFloat("NotANumber", std::numeric_limits<float>::quiet_NaN());
  PlayerPrefs::Unload();
  EXPECT_EQ(PlayerPrefs::GetInt("IntMin"), std::numeric_limits<int>::min());
  EXPECT_EQ(PlayerPrefs::GetInt("IntMax"), std::numeric_limits<int>::max());
  EXPECT_EQ(PlayerPrefs::GetFloat("Largest"), kLargest);
  EXPECT_EQ(PlayerPrefs::GetFloat("Lowest"), -kLargest);
  EXPECT_EQ(PlayerPrefs::GetFloat("Tiniest"), kTiniest);
  EXPECT_FALSE(PlayerPrefs::HasKey("Infinite"));
  EXPECT_FALSE(PlayerPrefs::HasKey("NotANumber"));
  EXPECT_EQ(CountLogs(LogLevel::Warning, "is not a finite number"), 2);
  // Values at the very edge of the range must pass the check that rejects 1e39 and 4294967297.
  EXPECT_EQ(CountLogs(LogLevel::Warning, "is damaged"), 0);
}

TEST_F(CorePrefs, TextThatIsNotUtf8DoesNotStopLaterWrites) {
  // The bytes 0xff and 0xfe cannot occur in UTF-8. Only the key is checked later, so the text read
  // back may differ from the text set.
  PlayerPrefs::SetString("Broken", std::string("\xff\xfe", 2));
  PlayerPrefs::SetInt("ConsentGiven", 1);
  PlayerPrefs::Unload();
  EXPECT_EQ(PlayerPrefs::GetInt("ConsentGiven", 2), 1);
  EXPECT_TRUE(PlayerPrefs::HasKey("Broken"));
  EXPECT_EQ(CountLogs(LogLevel::Error, "Cannot write preferences"), 0);
}

TEST(CoreApplication, IsOpenableUrlAcceptsPlainWebLinksOnly) {
  struct Case {
    std::string url;
    bool openable;
  };
  // The scheme is matched without regard to case, but must be http or https followed by "://" at
  // the very start. Spaces, control characters and DEL are refused anywhere. The prefix is 27
  // characters long, so the two padded URLs are 2048 characters, the longest accepted, and 2049.
  // The NUL case passes its length, 29, or the string would end before the NUL.
  const std::vector<Case> cases = {
      {"https://hollowpine.example/games?id=3&ref=menu", true},
      {"http://hollowpine.example/", true},
      {"https://hollowpine.example/" + std::string(2048 - 27, 'a'), true},
      {"https://hollowpine.example/" + std::string(2049 - 27, 'a'), false},
      {"", false},
      {"-https://hollowpine.example", false},
      {"--help", false},
      {"javascript:alert(1)", false},
      {"file:///etc/passwd", false},
      {"ftp://hollowpine.example", false},
      {"HTTPS://hollowpine.example", true},
      {"Http://hollowpine.example", true},
      {"hTtPs://hollowpine.example/a", true},
      {"HTTPSX://hollowpine.example", false},
      {"HTTPS:/hollowpine.example", false},
      {"JavaScript:alert(1)", false},
      {"https://hollowpine.example/a b", false},
      {"https://hollowpine.example/\na", false},
      {"https://hollowpine.example/\ta", false},
      {std::string("https://hollowpine.example/\0a", 29), false},
      {"https://hollowpine.example/\x7f", false},
      {"https://hollowpine.example/\x1b[2J", false},
  };
  for (auto& c : cases) {
    EXPECT_EQ(Application::IsOpenableUrl(c.url), c.openable) << c.url.substr(0, 60);
  }
}

TEST(CoreApplication, RefusedUrlIsLoggedAndNotOpened) {
  std::vector<std::string> warnings;
  int handle = Debug::AddListener([&](LogLevel level, std::string_view text) {
    if (level == LogLevel::Warning) warnings.emplace_back(text);
  });
  bool was_headless = Application::isHeadless();
  Application::SetHeadless(true);
  EXPECT_FALSE(Application::OpenURL("javascript:alert(1)"));
  EXPECT_TRUE(Application::OpenURL("https://hollowpine.example/"));
  // The checks are EXPECTs, which carry on after a failure, so the mode is restored and the
  // listener removed even then. The listener refers to the local vector and must not outlive it.
  Application::SetHeadless(was_headless);
  Debug::RemoveListener(handle);
  EXPECT_EQ(warnings.size(), 1u);
}

class CoreResources : public DataFolderFixture {
 protected:
  void SetUp() override {
    // The base runs first because the paths below are built from folder_. TearDown goes the other
    // way round and calls its base last.
    DataFolderFixture::SetUp();
    saved_root_ = Resources::Root();
    Resources::SetRoot((folder_ / "Resources").string());
    fs::create_directories(folder_ / "Resources" / "Varnel");
  }
  void TearDown() override {
    Resources::SetRoot(saved_root_);
    Resources::ClearOverrides();
    DataFolderFixture::TearDown();
  }
  void WriteAsset(const std::string& path, std::string_view text) {
    // WriteAtomic creates no folders, so path must lie in one that exists; SetUp makes "Varnel".
    // The ASSERT leaves only this helper, and the calling test goes on.
    ASSERT_FALSE(files::WriteAtomic((folder_ / "Resources" / (path + ".json")).string(), text));
  }
  std::string saved_root_;
};

TEST_F(CoreResources, LoadJsonMergesTheOverrideOverTheAsset) {
  WriteAsset("Varnel/Settings", R"({"PlayableLevels": 5, "Info": {"Name": "Hunt", "Version": 1}, "Keep": [1]})");
  // Objects merge key by key: Info keeps its Name and takes the new Version. A new key such as
  // Extra goes to the end, so the dump also checks the key order.
  Resources::SetOverride("Varnel/Settings", {{"Info", {{"Version", 2}}}, {"Extra", true}});
  auto merged = Resources::LoadJson("Varnel/Settings");
  ASSERT_TRUE(merged.has_value());
  EXPECT_EQ(merged->dump(), R"({"PlayableLevels":5,"Info":{"Name":"Hunt","Version":2},"Keep":[1],"Extra":true})");

  // An override without a file stands alone; neither gives nothing.
  Resources::SetOverride("Varnel/OnlyOverride", {{"A", 1}});
  EXPECT_EQ(Resources::LoadJson("Varnel/OnlyOverride")->dump(), R"({"A":1})");
  EXPECT_FALSE(Resources::LoadJson("Varnel/Missing").has_value());

  Resources::ClearOverrides();
  // The merge did not alter the asset itself: without the override, Version is 1 again.
  EXPECT_EQ((*Resources::LoadJson("Varnel/Settings"))["Info"]["Version"], 1);
}

TEST_F(CoreResources, InvalidJsonIsLoggedAndTreatedAsMissing) {
  WriteAsset("Varnel/Broken", R"({"PlayableLevels": )");
  EXPECT_FALSE(Resources::LoadJson("Varnel/Broken").has_value());
  EXPECT_EQ(CountLogs(LogLevel::Error, "Resource 'Varnel/Broken' is not valid JSON"), 1);
  // A broken asset behaves like a missing one here too, so the override stands alone.
  Resources::SetOverride("Varnel/Broken", {{"PlayableLevels", 2}});
  EXPECT_EQ(Resources::LoadJson("Varnel/Broken")->dump(), R"({"PlayableLevels":2})");
}

TEST_F(CoreResources, AssetsAreReadThroughTheBoundedReader) {
  WriteAsset("Varnel/Deep", R"({"A": )" + std::string(100'000, '[') + std::string(100'000, ']') + "}");
  // Opening a fifo for reading can block until a writer comes, so the reader must reject it by its
  // type.
  ASSERT_EQ(::mkfifo((folder_ / "Resources" / "Varnel" / "Pipe.json").c_str(), 0600), 0);
  EXPECT_FALSE(Resources::LoadJson("Varnel/Deep").has_value());
  EXPECT_FALSE(Resources::LoadJson("Varnel/Pipe").has_value());
  EXPECT_EQ(CountLogs(LogLevel::Error, "Resource 'Varnel/Deep' is not valid JSON (it nests deeper than 64 levels)"), 1);
  EXPECT_EQ(CountLogs(LogLevel::Error, "Resource 'Varnel/Pipe' cannot be read (it is not a regular file)"), 1);
  // Missing is quiet.
  EXPECT_FALSE(Resources::LoadJson("Varnel/Missing").has_value());
  EXPECT_EQ(CountLogs(LogLevel::Error, "Varnel/Missing"), 0);
}

TEST_F(CoreResources, InstantiateBuildsATemplateAsOneBatch) {
  class Reader : public Component {
   public:
    Ref<GameObject> peer;
    bool saw_peer = false;

   protected:
    void Awake() override { saw_peer = static_cast<bool>(peer); }
  };
  Resources::RegisterTemplate("Varnel/Views/Icon", [](Transform* parent) {
    auto* root = GameObject::Create("Icon", parent);
    auto* reader = root->AddComponent<Reader>();
    // The peer is set only after AddComponent has returned. Awake can see it only if Instantiate
    // holds Awake back until the whole template is built.
    reader->peer = GameObject::Create("Frame", &root->transform());
    return root;
  });
  auto* canvas = GameObject::Create("Canvas");
  GameObject* made = Resources::Instantiate("Varnel/Views/Icon", &canvas->transform());
  ASSERT_NE(made, nullptr);
  EXPECT_TRUE(made->GetComponent<Reader>()->saw_peer);
  EXPECT_EQ(GameObject::Find("Canvas/Icon/Frame")->name, "Frame");
  // An unknown path gives null and one error.
  EXPECT_EQ(Resources::Instantiate("Varnel/Views/None"), nullptr);
  EXPECT_EQ(CountLogs(LogLevel::Error, "No template at resource path 'Varnel/Views/None'"), 1);
}

}  // namespace
}  // namespace engine::testing_core
