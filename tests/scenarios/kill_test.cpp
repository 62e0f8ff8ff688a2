// A game killed (SIGKILL) at any moment of its start, the save included, never leaves a torn save
// file nor makes the next start reset the player's progress.

#include <sys/wait.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <random>
#include <thread>

#include "scenarios/harness.h"

namespace scenario_test {
namespace {

namespace fs = std::filesystem;

constexpr int kKills = 300;
constexpr int kCoinsOfTheKilledRun = 777;
// A large record makes the write long enough for kills to land inside it.
constexpr size_t kPlayers = 20000;
constexpr const char* kResetWarning = "Save file modification detected, Resetting your progress !";

struct FolderState {
  int temporary_files = 0;
  int moved_aside = 0;
};

FolderState Inspect(const TempFolder& data) {
  FolderState state;
  for (auto& entry : fs::directory_iterator(data.path())) {
    std::string name = entry.path().filename().string();
    if (name.find(".huntgame-tmp-") != std::string::npos && name.find("write-check") == std::string::npos) {
      ++state.temporary_files;
    }
    if (name.find("SavedGame.json.bad-") != std::string::npos) ++state.moved_aside;
  }
  return state;
}

// Waits until the game has begun writing its save (its temporary file shows), or has ended.
void WaitForTheWrite(const TempFolder& data, pid_t pid) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (Inspect(data).temporary_files == 0 && std::chrono::steady_clock::now() < deadline) {
    if (waitpid(pid, nullptr, WNOHANG | WNOWAIT) != 0) return;
  }
}

TEST(KillScenario, KilledAtRandomMomentsTheSaveStaysWholeAndVerified) {
  TempFolder data;
  Json players = Json::array();
  for (size_t i = 0; i < kPlayers; ++i) players.push_back({{"isUnlocked", i % 3 == 0}});
  auto setup = RunGame(data, {{"seconds", 0.1}, {"save", {{"Coins", kCoinsOfTheKilledRun}, {"PlayersData", players}}}});
  ASSERT_EQ(setup.exit_status, 0) << setup.stderr_text;

  // Every start loads (verifies) the save and writes it back.
  std::string trace = data.File("kill.jsonl");
  std::vector<std::string> args = {"--headless", "--data-dir", data.path(), "--seconds", "0.05", "--trace", trace};
  std::vector<double> durations;
  for (int i = 0; i < 5; ++i) {
    auto started = std::chrono::steady_clock::now();
    ASSERT_EQ(WaitGame(StartGame(args, "/dev/null", "/dev/null"), std::chrono::seconds(30)), 0);
    durations.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
  }
  std::sort(durations.begin(), durations.end());
  double span = durations[durations.size() / 2] * 1.2;

  std::mt19937 random(20261224);
  std::uniform_real_distribution<double> delay(0, span);
  std::uniform_real_distribution<double> into_the_write(0, 0.0003);
  int killed = 0, left_temporary = 0;
  for (int i = 0; i < kKills; ++i) {
    SCOPED_TRACE(i);
    fs::remove(trace);
    pid_t pid = StartGame(args, "/dev/null", "/dev/null");
    // Half the kills anywhere in the run, half once the save is being written.
    if (i % 2 == 0) {
      std::this_thread::sleep_for(std::chrono::duration<double>(delay(random)));
    } else {
      WaitForTheWrite(data, pid);
      // Too short for a sleep to be precise.
      auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(into_the_write(random));
      while (std::chrono::steady_clock::now() < until) {}
    }
    kill(pid, SIGKILL);
    killed += WaitGame(pid, std::chrono::seconds(30)) == 128 + SIGKILL;

    Json save = Json::parse(ReadFile(data.File("SavedGame.json")), nullptr, false);
    ASSERT_FALSE(save.is_discarded()) << "a torn save file";
    ASSERT_EQ(save["Coins"], kCoinsOfTheKilledRun);
    ASSERT_EQ(save["PlayersData"].size(), kPlayers);
    EXPECT_EQ(ReadFile(trace).find(kResetWarning), std::string::npos);
    FolderState state = Inspect(data);
    ASSERT_EQ(state.moved_aside, 0);
    left_temporary += state.temporary_files;
  }
  RecordProperty("killed", killed);
  RecordProperty("kills_mid_write", left_temporary);
  std::printf("%d of %d runs killed, %d of them mid-write\n", killed, kKills, left_temporary);

  // A start after all that verifies the file, keeps the coins and clears what the kills left.
  auto last = RunGame(data, {{"seconds", 0.1}});
  ASSERT_EQ(last.exit_status, 0) << last.stderr_text;
  EXPECT_FALSE(last.HasLog("warning", kResetWarning));
  EXPECT_TRUE(last.HasLog("info", "Game save file successfully loaded"));
  EXPECT_EQ(SaveFile(data)["Coins"], kCoinsOfTheKilledRun);
  EXPECT_EQ(Inspect(data).temporary_files, 0);
  EXPECT_EQ(Inspect(data).moved_aside, 0);
}

}  // namespace
}  // namespace scenario_test
