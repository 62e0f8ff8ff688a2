// Cache paths from the server's links, the age of a cached file, and the removal of projects
// that left the catalogue.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "houseads/catalogue_fixture.h"
#include "houseads/creative_cache.h"
#include "support/temp_folder.h"

namespace hunt::test_houseads {
namespace {

namespace fs = std::filesystem;

// Checks how a server link turns into a path below data_dir, how a cached file's age decides
// whether it is fresh, and which folders CleanExtraAds deletes. CachePath takes the link alone;
// CreativeCachePath also takes the project whose folder the link must name. The tests work on real
// files and put symbolic links where following one would lead out of the data folder.
class CreativeCacheTest : public CatalogueFixture {};

TEST_F(CreativeCacheTest, OnlyALinkOfOneFolderLevelBecomesAPathInsideTheDataFolder) {
  EXPECT_EQ(VarnelAds::CachePath("12/icon.png"), (fs::path(data_dir) / "12" / "icon.png").string());
  EXPECT_EQ(CreativeCachePath(12, "12/icon.png"), (fs::path(data_dir) / "12" / "icon.png").string());
  // Missing parts, extra levels, absolute paths, dot names that would climb or stay in place,
  // backslashes, which separate folders on Windows, and control characters up to 0x7f.
  const char* bad[] = {"",          "icon.png",   "/etc/passwd", "/12/icon.png", "12/",      "/",
                       "12//a.png", "12/a/b.png", "../12/a.png", "12/../a.png",  "12/..",    "./a.png",
                       "12/.",      "12\\a.png",  "..\\a.png",   "12/a\n.png",   "12/a\x7f", "12/\x01"};
  for (const char* link : bad) {
    // PrintToString escapes the control characters, so the trace stays readable.
    SCOPED_TRACE(testing::Message() << "link " << testing::PrintToString(std::string(link)));
    // Cleared for each link, or the message logged for the one before would satisfy the check
    // below.
    logs.clear();
    EXPECT_FALSE(VarnelAds::CachePath(link));
    EXPECT_FALSE(CreativeCachePath(12, link));
    EXPECT_TRUE(Logged(engine::LogLevel::Info, "not a path of one folder level")) << "the warning names the link";
  }
  // The folder must be the project's own.
  logs.clear();
  // The link itself is well formed, as the first lines show; it fails only because it names folder
  // 12 for project 13.
  EXPECT_FALSE(CreativeCachePath(13, "12/icon.png"));
  EXPECT_TRUE(Logged(engine::LogLevel::Info, "Creative link \"12/icon.png\" is not in the folder of project 13"));
}

TEST_F(CreativeCacheTest, AProjectFolderThatIsALinkOrAFileIsRefused) {
  test_support::TempFolder outside;
  // A file written to "12/icon.png" through this link would land outside the data folder, so the
  // form of the link alone cannot decide.
  fs::create_directory_symlink(outside.path(), fs::path(data_dir) / "12");
  WriteCached("13", "a file, not a folder");
  EXPECT_FALSE(CreativeCachePath(12, "12/icon.png"));
  EXPECT_FALSE(CreativeCachePath(13, "13/icon.png"));
  EXPECT_TRUE(Logged(engine::LogLevel::Info, "the project's cache folder is not a folder"));
  // A link to a file is not a cached file either.
  WriteCached("14/real.png");
  fs::create_symlink(fs::path(data_dir) / "14" / "real.png", fs::path(data_dir) / "14" / "link.png");
  EXPECT_TRUE(VarnelAds::FileExists(data_dir + "/14/real.png"));
  // The target is a real file in the same folder, so a check that followed links would answer true
  // here.
  EXPECT_FALSE(VarnelAds::FileExists(data_dir + "/14/link.png"));
  EXPECT_FALSE(VarnelAds::FileExists(data_dir + "/14"));
  EXPECT_FALSE(VarnelAds::FileExists(data_dir + "/14/missing.png"));
}

TEST_F(CreativeCacheTest, AFileIsFreshUntilItIs168HoursOld) {
  WriteCached("12/icon.png");
  const std::string path = data_dir + "/12/icon.png";
  // The file was written a moment ago; 0.1 hours is six minutes, which leaves room for a slow run.
  EXPECT_LT(CreativeAgeHours(path), 0.1);
  EXPECT_TRUE(VarnelAds::IsFileFresh(CreativeAgeHours(path)));
  SetCreativeClockAheadForTests(std::chrono::hours(167));
  EXPECT_TRUE(VarnelAds::IsFileFresh(CreativeAgeHours(path)));
  SetCreativeClockAheadForTests(std::chrono::hours(168));
  EXPECT_FALSE(VarnelAds::IsFileFresh(CreativeAgeHours(path)));
  // The age reported for a missing file has to be one that IsFileFresh turns down, so callers need
  // no separate existence check.
  EXPECT_FALSE(VarnelAds::IsFileFresh(CreativeAgeHours(data_dir + "/12/missing.png")));
  // The limit is exclusive: exactly 168 hours is already stale.
  EXPECT_FALSE(VarnelAds::IsFileFresh(168));
  EXPECT_TRUE(VarnelAds::IsFileFresh(167.999));
}

TEST_F(CreativeCacheTest, OnlyNumberedFoldersOfProjectsNoLongerPromotedAreRemoved) {
  test_support::TempFolder outside;
  const std::string kept = outside.File("kept.png");
  std::ofstream(kept) << "outside";
  // A folder counts as a project's only if its whole name reads as an int32_t. "12a" has a
  // trailing letter, "+-6" two signs, and 99999999999 is above 2147483647, so all three stay.
  for (const char* folder : {"12", "13", "-4", "+5", "007", "abc", "12a", "99999999999", "+-6"}) {
    WriteCached(std::string(folder) + "/file.png");
  }
  // A number as its name is not enough: 14 is a file, so it stays.
  WriteCached("14", "a file named like a project");
  WriteCached("save.json", "{}");
  fs::create_directory_symlink(outside.path(), fs::path(data_dir) / "15");
  // A promoted project's folder holding a link into the outside: removing it removes the link only.
  fs::create_directory_symlink(outside.path(), fs::path(data_dir) / "13" / "inner");

  // The 7 is here for folder "007", which reads as project 7 and therefore counts as promoted.
  ads->projects = {12, 7};
  ads->CleanExtraAds();
  for (const char* gone : {"13", "-4", "+5"}) EXPECT_FALSE(fs::exists(fs::path(data_dir) / gone)) << gone;
  for (const char* stays : {"12", "007", "abc", "12a", "99999999999", "+-6", "14", "save.json"}) {
    EXPECT_TRUE(fs::exists(fs::path(data_dir) / stays)) << stays;
  }
  // is_symlink looks at the link itself, where exists would follow it to the target.
  EXPECT_TRUE(fs::is_symlink(fs::path(data_dir) / "15"));
  EXPECT_TRUE(fs::exists(kept));

  // An empty list is no special case: no project is promoted, so "12" and "007", spared above, go
  // as well.
  ads->projects = {};
  ads->CleanExtraAds();
  for (const char* gone : {"12", "007"}) EXPECT_FALSE(fs::exists(fs::path(data_dir) / gone)) << gone;
  EXPECT_TRUE(fs::exists(fs::path(data_dir) / "abc"));
  EXPECT_TRUE(fs::exists(kept));
}

}  // namespace
}  // namespace hunt::test_houseads
