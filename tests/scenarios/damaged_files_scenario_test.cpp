// What the game does with damaged or hostile files in its data folder, through the binary as a
// player's start would meet them.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "scenarios/harness.h"

namespace scenario_test {
namespace {

namespace fs = std::filesystem;

// A scenario that writes a preference, so the run reads the preferences file first.
const Json kSetsAPreference = {{"seconds", 1}, {"prefs", {{"ConsentGiven", 1}}}};

std::string Nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

uintmax_t LargestFileIn(const std::string& folder) {
  uintmax_t largest = 0;
  for (auto& entry : fs::directory_iterator(folder)) {
    if (entry.is_regular_file()) largest = std::max(largest, entry.file_size());
  }
  return largest;
}

TEST(DamagedFilesScenario, DeeplyNestedPreferencesAreMovedAsideOnceAndTheGameStarts) {
  TempFolder data;
  std::string prefs = data.File("PlayerPrefs.json");
  std::string hostile = "{\"a\":" + Nested(200000) + "}";
  WriteFile(prefs, hostile);

  auto first = RunGame(data, kSetsAPreference);
  ASSERT_EQ(first.exit_status, 0) << first.stderr_text;
  EXPECT_NE(first.stderr_text.find("Preferences file " + prefs + " is damaged"), std::string::npos);
  EXPECT_EQ(ReadFile(prefs + ".bad-1"), hostile);
  EXPECT_EQ(Json::parse(ReadFile(prefs)), (Json{{"ConsentGiven", 1}}));

  // The next start finds a good file: nothing more is moved aside.
  auto second = RunGame(data, kSetsAPreference);
  ASSERT_EQ(second.exit_status, 0) << second.stderr_text;
  EXPECT_FALSE(fs::exists(prefs + ".bad-2"));
}

TEST(DamagedFilesScenario, LargeNestedPreferencesAreNotRewrittenLarger) {
  TempFolder data;
  std::string prefs = data.File("PlayerPrefs.json");
  // 300 KB of shallow-enough nesting, the shape that indentation multiplies.
  std::string text = "{\"a\":[";
  while (text.size() < 300000) text += Nested(40) + ",";
  text += "0]}";
  WriteFile(prefs, text);

  auto run = RunGame(data, kSetsAPreference);
  ASSERT_EQ(run.exit_status, 0) << run.stderr_text;
  EXPECT_EQ(ReadFile(prefs + ".bad-1"), text);
  EXPECT_LE(LargestFileIn(data.path()), text.size());
}

TEST(DamagedFilesScenario, PreferencesThatAreNotAFileAreLeftAloneWithoutBlocking) {
  struct Case {
    const char* name;
    void (*make)(const std::string& path);
  };
  const Case cases[] = {
      {"fifo", [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }},
      {"link to an endless device", [](const std::string& path) { fs::create_symlink("/dev/zero", path); }},
      {"folder", [](const std::string& path) { fs::create_directory(path); }},
  };
  for (const auto& c : cases) {
    TempFolder data;
    std::string prefs = data.File("PlayerPrefs.json");
    c.make(prefs);
    auto kind_before = fs::symlink_status(prefs).type();

    auto run = RunGame(data, kSetsAPreference);
    EXPECT_EQ(run.exit_status, 0) << c.name << ": " << run.stderr_text;
    EXPECT_NE(run.stderr_text.find("Preferences file " + prefs + " cannot be read"), std::string::npos) << c.name;
    EXPECT_EQ(fs::symlink_status(prefs).type(), kind_before) << c.name;
    EXPECT_FALSE(fs::exists(prefs + ".bad-1")) << c.name;
  }
}

}  // namespace
}  // namespace scenario_test
