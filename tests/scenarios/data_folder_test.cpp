// The data folder a run is given: refused when it cannot be used, held by one game at a time, and
// cleared of the temporary files an interrupted save left behind.

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>

#include "scenarios/harness.h"

namespace scenario_test {
namespace {

// The player's own folder, moved into a temporary one for the test.
class PlayerFolder {
 public:
  // The old value is copied before setenv, which may invalidate the pointer getenv returned. Games
  // started afterwards inherit the changed variable.
  PlayerFolder() {
    if (const char* old = std::getenv("XDG_DATA_HOME")) previous_ = old;
    setenv("XDG_DATA_HOME", home_.path().c_str(), 1);
  }
  // A variable that was set but empty is put back as empty, and one that was not set is removed;
  // the optional keeps the two apart.
  ~PlayerFolder() {
    if (previous_)
      setenv("XDG_DATA_HOME", previous_->c_str(), 1);
    else
      unsetenv("XDG_DATA_HOME");
  }
  std::string SaveFile() const { return home_.File("hollowpine/huntgame/SavedGame.json"); }

 private:
  // Members are destroyed after the destructor's body, so the variable no longer names this folder
  // when it goes away.
  TempFolder home_;
  std::optional<std::string> previous_;
};

TEST(DataFolder, UnusableFolderStopsTheRunAndTouchesNoOtherFolder) {
  PlayerFolder player;
  TempFolder data;
  WriteFile(data.File("plain-file"), "x");
  struct Case {
    std::string folder;
    const char* problem;
  };
  // An empty path, a path taken by a plain file, and a path below that file, where no folder can
  // be made.
  const Case cases[] = {
      {"", "--data-dir: the data folder path is empty"},
      {data.File("plain-file"), "plain-file cannot be created"},
      {data.File("plain-file") + "/below", "cannot be created"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.folder);
    // The scenario carries a save, so a run that wrongly went on would have something to write.
    WriteFile(data.File("scenario.json"), R"({"seconds": 1, "save": {"Coins": 9}})");
    auto run = RunGameArgs({"--headless", "--data-dir", c.folder, "--scenario", data.File("scenario.json")},
                           data.File("out.txt"));
    EXPECT_EQ(run.exit_status, 2);
    EXPECT_NE(run.stderr_text.find(c.problem), std::string::npos) << run.stderr_text;
  }
  // Checked after all the cases: a refused folder must not make the game fall back to the player's
  // own.
  EXPECT_FALSE(std::filesystem::exists(player.SaveFile()));
}

TEST(DataFolder, SecondGameOnTheSameFolderSaysSoAndStops) {
  TempFolder data;
  std::string trace = data.File("first.jsonl");
  pid_t first = StartEndlessRun(data, trace, data.File("first.stderr"));
  std::string save_before = ReadFile(data.File("SavedGame.json"));

  // The second game brings a save with 9 coins. If it got past the folder check, the first game's
  // file would change.
  WriteFile(data.File("scenario.json"), R"({"seconds": 1, "save": {"Coins": 9}})");
  auto second = RunGameArgs({"--headless", "--data-dir", data.path(), "--scenario", data.File("scenario.json")},
                            data.File("second.txt"));
  EXPECT_EQ(second.exit_status, 2);
  EXPECT_NE(second.stderr_text.find("is in use by another running game"), std::string::npos) << second.stderr_text;
  EXPECT_EQ(ReadFile(data.File("SavedGame.json")), save_before);

  kill(first, SIGTERM);
  // A game ended by the signal reports 128 plus its number, 143 for SIGTERM.
  EXPECT_EQ(WaitGame(first, std::chrono::seconds(30)), 128 + SIGTERM);
  // Once the first has ended the folder is free again.
  EXPECT_EQ(RunGame(data, {{"seconds", 0.5}}).exit_status, 0);
}

TEST(DataFolder, LeftoverTemporaryFilesAreSweptAtStart) {
  TempFolder data;
  WriteFile(data.File(".SavedGame.json.huntgame-tmp-a1B2c3"), "{\"Coins\": 1");
  // A second target name shows that the sweep is not tied to the saved game's file alone.
  WriteFile(data.File(".prefs.json.huntgame-tmp-Zz9Yy8"), "{");
  // An ordinary file that does not follow the temporary naming must survive the sweep.
  WriteFile(data.File("notes.txt"), "mine");
  auto run = RunGame(data, {{"seconds", 0.5}});
  ASSERT_EQ(run.exit_status, 0) << run.stderr_text;
  EXPECT_FALSE(std::filesystem::exists(data.File(".SavedGame.json.huntgame-tmp-a1B2c3")));
  EXPECT_FALSE(std::filesystem::exists(data.File(".prefs.json.huntgame-tmp-Zz9Yy8")));
  EXPECT_EQ(ReadFile(data.File("notes.txt")), "mine");
}

}  // namespace
}  // namespace scenario_test
