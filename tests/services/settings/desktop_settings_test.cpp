// The desktop settings file: defaults, round trip, damaged files kept aside, limits, preview.

#include "services/settings/desktop_settings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <string>

#include "engine/core/application.h"
#include "engine/core/files.h"
#include "support/game_fixture.h"

namespace hunt {
namespace {

// Gives each test the settings file as raw text and a way to read it back as a new run would, so
// that values in memory cannot hide what was really stored.
class DesktopSettingsTest : public test_support::GameFixture {
 protected:
  static void WriteFile(const std::string& text) {
    // A false result means no error. ASSERT only leaves this helper, so the calling test goes on
    // after a failed write.
    ASSERT_FALSE(engine::files::WriteAtomic(DesktopSettings::FilePath(), text));
  }
  static std::string FileText() { return engine::files::ReadAll(DesktopSettings::FilePath()).value_or("<missing>"); }
  // What the next run reads from the file.
  const DesktopSettingsRecord& Restarted() {
    ResetRun();
    return DesktopSettings::Current();
  }
  int FilesAside() const {
    int count = 0;
    // Each comparison adds 0 or 1, so this counts names that contain ".bad-" anywhere, whatever
    // number follows.
    for (auto& entry : std::filesystem::directory_iterator(data_dir))
      count += entry.path().filename().string().find(".bad-") != std::string::npos;
    return count;
  }
};

TEST_F(DesktopSettingsTest, NoFileGivesTheDefaultsAndASaveRoundTripsEveryMember) {
  EXPECT_EQ(DesktopSettings::Current(), DesktopSettingsRecord{});
  EXPECT_FALSE(engine::files::Exists(DesktopSettings::FilePath())) << "reading alone writes nothing";

  // Each member differs from its default (1, false, 60, false, 0), so a member lost on the way to
  // the file or back shows up.
  DesktopSettingsRecord chosen{2.5f, true, 90, true, 144};
  ASSERT_TRUE(DesktopSettings::Save(chosen));
  EXPECT_EQ(FileText(),
            "{\n  \"MouseSensitivity\": 2.5,\n  \"InvertLook\": true,\n  \"FieldOfView\": 90.0,\n"
            "  \"Fullscreen\": true,\n  \"FrameRateCap\": 144\n}\n");
  EXPECT_EQ(Restarted(), chosen);
  EXPECT_TRUE(DesktopSettings::Fullscreen());
  EXPECT_EQ(DesktopSettings::FrameRateLimit(), 144);
}

TEST_F(DesktopSettingsTest, ADamagedFileIsMovedAsideAndItsReadableMembersKept) {
  struct Case {
    const char* name;
    const char* text;
    DesktopSettingsRecord expected;
  };
  // A bad member takes its default and the good ones stay: 11 is above the limit of 10, so
  // sensitivity becomes 1 while the field of view of 70 is kept. Text that is no JSON object gives
  // defaults throughout.
  const Case cases[] = {
      {"not JSON", "{\"MouseSensitivity\": ", {}},
      {"not an object", "[1, 2]", {}},
      {"wrong kind", R"({"MouseSensitivity": "fast", "InvertLook": true})", {1, true, 60, false, 0}},
      {"sensitivity too high", R"({"MouseSensitivity": 11, "FieldOfView": 70})", {1, false, 70, false, 0}},
      {"field of view too low", R"({"FieldOfView": 39.5, "Fullscreen": true})", {1, false, 60, true, 0}},
      {"cap not offered", R"({"FrameRateCap": 75, "InvertLook": true})", {1, true, 60, false, 0}},
      {"float where a whole number belongs", R"({"FrameRateCap": 60.5})", {}},
      {"number beyond double range", R"({"FieldOfView": 1e999})", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Empties the folder so that files kept aside by earlier cases do not enter this case's count.
    std::filesystem::remove_all(data_dir);
    std::filesystem::create_directories(data_dir);
    WriteFile(c.text);
    logs.clear();
    EXPECT_EQ(Restarted(), c.expected);
    EXPECT_EQ(FilesAside(), 1) << "the player's file is kept beside the new one";
    EXPECT_EQ(CountLogged("is damaged"), 1);
    EXPECT_EQ(Restarted(), c.expected) << "the fresh file holds what was kept";
    // Still one: the second run found the rewritten file in order and moved nothing.
    EXPECT_EQ(FilesAside(), 1);
  }
}

TEST_F(DesktopSettingsTest, ValuesOutOfLimitsFromCodeTakeTheDefaultsWithAWarning) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // NaN compares false with every number, so a check for "below the minimum or above the maximum"
  // alone would let it through. 101 is just past the limit of 100. Save still returns true, since
  // the corrected values were written.
  ASSERT_TRUE(DesktopSettings::Save({nan, true, 101, false, 30}));
  EXPECT_EQ(DesktopSettings::Current(), (DesktopSettingsRecord{1, true, 60, false, 30}));
  EXPECT_TRUE(Logged(engine::LogLevel::Warning, "MouseSensitivity, FieldOfView out of limits"));
  // The limits themselves are accepted.
  ASSERT_TRUE(DesktopSettings::Save({0.1f, false, 40, false, -1}));
  EXPECT_EQ(Restarted(), (DesktopSettingsRecord{0.1f, false, 40, false, -1}));
  ASSERT_TRUE(DesktopSettings::Save({10, false, 100, false, 0}));
  EXPECT_EQ(Restarted(), (DesktopSettingsRecord{10, false, 100, false, 0}));
}

TEST_F(DesktopSettingsTest, APreviewIsInForceUntilApplyPutsTheStoredSettingsBack) {
  ASSERT_TRUE(DesktopSettings::Save({2, false, 70, false, 60}));
  // A preview changes what InForce returns and leaves Current at the stored values.
  DesktopSettings::Preview({3, true, 80, true, -1});
  EXPECT_EQ(DesktopSettings::InForce(), (DesktopSettingsRecord{3, true, 80, true, -1}));
  EXPECT_EQ(DesktopSettings::FrameRateLimit(), 0) << "no cap";
  EXPECT_EQ(DesktopSettings::Current().MouseSensitivity, 2) << "a preview stores nothing";
  EXPECT_EQ(Restarted().FieldOfView, 70);

  // Previewed again because the restart above dropped the first preview, and Apply needs one to
  // undo.
  DesktopSettings::Preview({3, true, 80, true, -1});
  DesktopSettings::Apply();
  EXPECT_EQ(DesktopSettings::InForce(), DesktopSettings::Current());
  EXPECT_FALSE(DesktopSettings::Fullscreen());
}

TEST_F(DesktopSettingsTest, ACapOfZeroHoldsTheTargetFrameRate) {
  engine::Application::SetTargetFrameRate(-1);
  EXPECT_EQ(DesktopSettings::FrameRateLimit(), 0) << "no target: no limit";
  // A cap of 0 follows the target set on the application: -1 gives 0, 60 gives 60. A cap of its
  // own wins, so 120 below overrides the target of 60.
  engine::Application::SetTargetFrameRate(60);
  EXPECT_EQ(DesktopSettings::FrameRateLimit(), 60);
  ASSERT_TRUE(DesktopSettings::Save({1, false, 60, false, 120}));
  EXPECT_EQ(DesktopSettings::FrameRateLimit(), 120);
}

TEST_F(DesktopSettingsTest, AFileThatCannotBeWrittenIsReportedAndTheSettingsStayInForce) {
  // The settings path itself becomes a folder with something in it, so no file can be put in its
  // place.
  std::filesystem::create_directories(DesktopSettings::FilePath() + "/blocked");  // a folder in the way
  EXPECT_FALSE(DesktopSettings::Save({4, false, 60, false, 0}));
  EXPECT_TRUE(Logged(engine::LogLevel::Error, "Cannot write the desktop settings file"));
  // The failed save still changes the running game; only the next start would not see the 4.
  EXPECT_EQ(DesktopSettings::InForce().MouseSensitivity, 4);
}

}  // namespace
}  // namespace hunt
