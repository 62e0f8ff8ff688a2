// A save file the game cannot use, end to end: what the player's data folder holds afterwards.

#include <gtest/gtest.h>

#include <filesystem>

#include "scenarios/harness.h"

namespace scenario_test {
namespace {

TEST(SaveRecoveryScenario, UnreadableSaveIsLeftAloneAndTheRunSavesNothing) {
  TempFolder data;
  std::filesystem::create_directory(data.File("SavedGame.json"));
  auto run = RunGame(data, {{"seconds", 5}});
  ASSERT_EQ(run.exit_status, 0) << run.stderr_text;
  EXPECT_TRUE(run.HasLog("error", "could not be read"));
  EXPECT_TRUE(run.HasLog("error", "will not be saved this run"));
  // The splash's save is refused, not written over the unreadable path.
  EXPECT_TRUE(run.HasLog("error", "kept as it is"));
  EXPECT_TRUE(run.Events("save").empty());
  EXPECT_TRUE(std::filesystem::is_directory(data.File("SavedGame.json")));
  EXPECT_FALSE(std::filesystem::exists(data.File("SavedGame.json.bad-1")));
  EXPECT_EQ((std::vector<std::string>{"SplashScreen", "MainMenu"}), run.Scenes());
}

TEST(SaveRecoveryScenario, DamagedSaveIsKeptAsideAndTheLastGoodOneComesBack) {
  TempFolder data;
  ASSERT_EQ(RunGame(data, {{"seconds", 1}, {"save", {{"Coins", 500}, {"Level", 4}}}}).exit_status, 0);
  // The copy holds the file as the run loaded and verified it.
  EXPECT_EQ(Json::parse(ReadFile(data.File("SavedGame.json.last-good")))["Coins"], 500);
  WriteFile(data.File("SavedGame.json"), "{ torn");

  auto run = RunGame(data, {{"seconds", 1}});
  ASSERT_EQ(run.exit_status, 0) << run.stderr_text;
  EXPECT_TRUE(run.HasLog("warning", "Restored the last good save"));
  EXPECT_FALSE(run.HasLog("warning", "Resetting your progress"));
  EXPECT_EQ(ReadFile(data.File("SavedGame.json.bad-1")), "{ torn");
  Json save = SaveFile(data);
  EXPECT_EQ(save["Coins"], 500);
  EXPECT_EQ(save["Level"], 4);

  // An edited file still resets, and takes the copy with it.
  save["Coins"] = 99999;
  WriteFile(data.File("SavedGame.json"), save.dump(4));
  run = RunGame(data, {{"seconds", 1}});
  ASSERT_EQ(run.exit_status, 0) << run.stderr_text;
  EXPECT_TRUE(run.HasLog("warning", "Resetting your progress"));
  EXPECT_EQ(SaveFile(data)["Coins"], 0);
  EXPECT_FALSE(std::filesystem::exists(data.File("SavedGame.json.last-good")));
}

}  // namespace
}  // namespace scenario_test
