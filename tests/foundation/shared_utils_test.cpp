/*
 * Checks the static fields and helpers of SharedUtils: the reset of the project identity, the log
 * functions with their prefixes and switch, the detection of errors in server answers, and the
 * finding and reading of the project meta file. The fields are static, so a value set by one test
 * would reach the next one; the base fixture resets them after each test, and the meta fixture
 * calls that teardown after its own. Tests that look at log output create their LogCapture before
 * the calls they check.
 */
#include "foundation/shared_utils.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/core/resources.h"
#include "foundation/log_capture.h"
#include "support/temp_folder.h"

namespace hunt {
namespace {

using engine::LogLevel;
using testing::LogCapture;

class SharedUtilsTest : public ::testing::Test {
 protected:
  // GoogleTest runs this after a failed ASSERT too, so a test that stops halfway still hands clean
  // fields to the next.
  void TearDown() override { SharedUtils::ResetIdentity(); }
};

TEST_F(SharedUtilsTest, IdentityStartsUnassigned) {
  // These three fields are moved off their defaults first, so the checks below show that the reset
  // writes them, for example 42 back to -1.
  SharedUtils::ProjectID = 42;
  SharedUtils::Signature = "written";
  SharedUtils::Platform = Platforms::Apple;
  SharedUtils::ResetIdentity();
  EXPECT_EQ(SharedUtils::GetProjectId(), -1);
  EXPECT_EQ(SharedUtils::Signature, "");
  EXPECT_FALSE(SharedUtils::EnableLogs);
  EXPECT_FALSE(SharedUtils::TestAds);
  EXPECT_EQ(SharedUtils::Brand, Brands::HollowpineGames);
  EXPECT_EQ(SharedUtils::Platform, Platforms::Google);
  EXPECT_EQ(SharedUtils::Category, ProjectCategory::Action);
  EXPECT_EQ(SharedUtils::GameOrientation, Orientation::Landscape);
}

TEST_F(SharedUtilsTest, LogsAreSilentWhileSwitchedOff) {
  LogCapture log;
  SharedUtils::EnableLogs = false;
  SharedUtils::ShowMessage_QNT("a");
  SharedUtils::ShowWarning_QNT("b");
  SharedUtils::ShowError_QNT("c");
  SharedUtils::ShowMessage_BK("d");
  SharedUtils::ShowWarning_BK("e");
  SharedUtils::ShowError_BK("f");
  EXPECT_TRUE(log.lines.empty());
}

TEST_F(SharedUtilsTest, EveryLogWritesItsPrefixAtInformationLevel) {
  LogCapture log;
  SharedUtils::EnableLogs = true;
  SharedUtils::ShowMessage_QNT("message");
  SharedUtils::ShowWarning_QNT("warning");
  SharedUtils::ShowError_QNT("Project Id hasn't been assigned.");
  SharedUtils::ShowMessage_BK("message");
  SharedUtils::ShowWarning_BK("warning");
  SharedUtils::ShowError_BK("error");
  // An ASSERT, because the lines are read by index below and a shorter list would be read out of
  // range.
  ASSERT_EQ(log.lines.size(), 6u);
  // Warnings and errors arrive at Info level as well, so the level cannot tell the three kinds
  // apart.
  EXPECT_EQ(log.Count(LogLevel::Info), 6u);
  EXPECT_EQ(log.lines[0].text, "Quennet: message");
  EXPECT_EQ(log.lines[1].text, "Quennet: warning");
  EXPECT_EQ(log.lines[2].text, "Quennet: Project Id hasn't been assigned.");
  EXPECT_EQ(log.lines[3].text, "Coinwright: message");
  EXPECT_EQ(log.lines[4].text, "Coinwright: warning");
  EXPECT_EQ(log.lines[5].text, "Coinwright: error");
}

TEST_F(SharedUtilsTest, ServerAnswerErrorTest) {
  struct Case {
    const char* answer;
    // Expected from HasError_QNT when its second argument is true: the word "failed" then does not
    // count, while the other phrases still do. "Request FAILED" is false here and true in the
    // other two columns.
    bool qnt_ignoring_failed;
    bool qnt;
    bool bk;
  };
  // The rows mix upper and lower case, so the match must ignore case. The first row is well-formed
  // data whose placement name LevelFailed contains "failed"; only the flag keeps it from counting
  // as an error.
  const Case cases[] = {
      {R"({"Data":[{"Placement":"LevelFailed","PlacementType":"Network","Use":1}]})", false, true, true},
      {"Sorry, project not found", true, true, true},
      {"SORRY", true, true, true},
      {"Signature MisMatch", true, true, true},
      {"invalid platform", true, true, true},
      {"Request FAILED", false, true, true},
      {"failure", false, false, false},  // "failure" does not contain "failed"
      {R"({"TestAds":true,"ShowAds":true})", false, false, false},
      {"", false, false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SharedUtils::HasError_QNT(c.answer, true), c.qnt_ignoring_failed) << c.answer;
    EXPECT_EQ(SharedUtils::HasError_QNT(c.answer, false), c.qnt) << c.answer;
    EXPECT_EQ(SharedUtils::HasError_BK(c.answer), c.bk) << c.answer;
  }
}

// The meta file sits beside the project: <project>/ProjectSettings/ProjectMeta.asset, where the
// Resources tree is <project>/assets/Resources.
class ProjectMetaTest : public SharedUtilsTest {
 protected:
  void SetUp() override {
    // The Resources root is shared by the whole process, so it is kept here and put back in
    // TearDown.
    saved_root_ = engine::Resources::Root();
    std::filesystem::create_directories(project_ / "assets/Resources");
    std::filesystem::create_directories(project_ / "ProjectSettings");
    engine::Resources::SetRoot(project_ / "assets/Resources");
  }
  void TearDown() override {
    engine::Resources::SetRoot(saved_root_);
    SharedUtilsTest::TearDown();
  }
  // The stream is a temporary that closes at the end of the statement, so the text is on disk
  // before GetMeta reads it.
  void WriteMeta(const std::string& text) { std::ofstream(project_ / "ProjectSettings/ProjectMeta.asset") << text; }

  test_support::TempFolder project_;
  std::string saved_root_;
};

TEST_F(ProjectMetaTest, PathIsBesideTheAssetsFolder) {
  EXPECT_EQ(SharedUtils::GetSavePath(), project_ / "ProjectSettings/ProjectMeta.asset");
}

TEST_F(ProjectMetaTest, MissingFileGivesNoMeta) { EXPECT_FALSE(SharedUtils::GetMeta().has_value()); }

TEST_F(ProjectMetaTest, JsonObjectGivesMeta) {
  // The object has no member the reader could be looking for by name, so being a JSON object is
  // enough to give a meta.
  WriteMeta(R"({"anything": 1})");
  EXPECT_TRUE(SharedUtils::GetMeta().has_value());
}

TEST_F(ProjectMetaTest, FileThatIsNotJsonIsLoggedAndGivesNoMeta) {
  WriteMeta("not json {");
  LogCapture log;
  EXPECT_FALSE(SharedUtils::GetMeta().has_value());
  EXPECT_TRUE(log.Mentions("ProjectMeta.asset"));
  // This one arrives at Warning level, and without the test switching EnableLogs on, unlike the
  // prefixed messages above.
  EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
}

}  // namespace
}  // namespace hunt
