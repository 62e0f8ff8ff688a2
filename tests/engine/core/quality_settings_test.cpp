// The platform's quality levels: a bad index is refused with a log line, and each run starts at
// the default level.

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/core/debug.h"
#include "engine/core/instance_registry.h"
#include "engine/core/quality_settings.h"

namespace engine {
namespace {

// Collects the text of each error logged during a test. The listener captures this fixture, so
// TearDown has to remove it before the fixture is gone. Resetting the instances on both sides
// keeps a level chosen in one test out of the next.
class QualitySettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetRegisteredInstances();
    handle_ = Debug::AddListener([this](LogLevel level, std::string_view text) {
      if (level == LogLevel::Error) errors.emplace_back(text);
    });
  }
  void TearDown() override {
    Debug::RemoveListener(handle_);
    ResetRegisteredInstances();
  }
  std::vector<std::string> errors;

 private:
  int handle_ = 0;
};

TEST_F(QualitySettingsTest, LevelsOutsideTheListAreRefusedAndLogged) {
  EXPECT_EQ(QualitySettings::names(), (std::vector<std::string>{"Low", "Medium", "High"}));
  EXPECT_EQ(QualitySettings::GetQualityLevel(), QualitySettings::kDefaultLevel);
  EXPECT_TRUE(QualitySettings::SetQualityLevel(0));
  // The bad values are the two neighbours of the range 0 to 2 and both ends of int. Each must
  // leave level 0 in place and log one error, so errors[1] belongs to the second value, 3.
  for (int bad : {-1, 3, INT_MIN, INT_MAX}) {
    EXPECT_FALSE(QualitySettings::SetQualityLevel(bad)) << bad;
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 0) << bad;
  }
  ASSERT_EQ(errors.size(), 4u);
  EXPECT_EQ(errors[1], "QualitySettings: no quality level 3 (levels 0 to 2); keeping Low");
}

TEST_F(QualitySettingsTest, ANewRunStartsAtTheDefaultLevel) {
  ASSERT_TRUE(QualitySettings::SetQualityLevel(1));
  // The reset stands for the start of a new run.
  ResetRegisteredInstances();
  EXPECT_EQ(QualitySettings::GetQualityLevel(), QualitySettings::kDefaultLevel);
  EXPECT_TRUE(errors.empty());
}

}  // namespace
}  // namespace engine
