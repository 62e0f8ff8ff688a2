// A player's data folder on a full disk: a small tmpfs, in a mount namespace of its own, filled to
// the last block. The game runs on, the save it cannot write is logged as an error, and the old save
// and the preferences stay byte for byte, so the next start on a disk with room keeps the coins.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/files.h"
#include "scenarios/menu_scenario.h"

namespace scenario_test {
namespace {

namespace fs = std::filesystem;

constexpr int kCoinsSaved = 600;
constexpr int kMountFailed = 90;
constexpr int kNotFull = 92;

// Mounts the tmpfs on $1, copies the folder $2 in, fills the disk, runs the game ($4 with the
// scenario $5, trace $6, standard error $7) and copies the folder out to $3 before the namespace
// and its mount go away. $8 is touched once the mount is made.
constexpr const char* kFullDiskScript = R"(
mount -t tmpfs -o size=256k tmpfs "$1" || exit 90
: > "$8"
cp -a "$2/." "$1/" || exit 91
dd if=/dev/zero of="$1/filler" bs=4096 2>/dev/null
if printf x > "$1/.room" 2>/dev/null; then exit 92; fi
rm -f "$1/.room"
"$4" --headless --data-dir "$1" --scenario "$5" --trace "$6" 2>"$7"
status=$?
rm -f "$1/filler"
cp -a "$1/." "$3/" || exit 93
exit $status
)";

// The hunter selection, paged to the Marksman (500 coins); buying him saves the game.
Json PurchaseScenario() {
  Json scenario = {
      {"seconds", 3},
      {"start_scene", "PlayerSelection"},
      {"steps",
       {Step(0.5, "click", "NextPlayer"), Step(0.6, "click", "NextPlayer"), Step(1, "click", "PurchaseButton_Virtual"),
        Step(1.5, "alert", "Ok"), Step(1.6, "probe", "CoinsAmount")}}};
  return scenario;
}

// Runs `sh -c script sh args...` in a new mount and user namespace; its errors go to `output`.
pid_t StartInNamespace(const std::vector<std::string>& args, const std::string& output) {
  std::vector<std::string> command = {"unshare", "--mount", "--map-root-user", "sh", "-c", kFullDiskScript, "sh"};
  command.insert(command.end(), args.begin(), args.end());
  return StartProgram(command, "/dev/null", output);
}

std::vector<std::string> TemporaryFilesIn(const std::string& folder) {
  std::vector<std::string> found;
  for (auto& entry : fs::directory_iterator(folder)) {
    std::string name = entry.path().filename().string();
    if (name.find(".huntgame-tmp-") != std::string::npos) found.push_back(name);
  }
  return found;
}

TEST(FullDiskScenario, SaveThatCannotBeWrittenIsLoggedAndTheOldFileKept) {
  // A player's folder: a verified save of 600 coins, its last good copy and the preferences.
  TempFolder prepared;
  auto setup = RunGame(
      prepared,
      WithoutServers({{"seconds", 0.5}, {"start_scene", "PlayerSelection"}, {"save", {{"Coins", kCoinsSaved}}}}));
  ASSERT_EQ(setup.exit_status, 0) << setup.stderr_text;
  // A second start keeps the copy of the save it loaded, as every later start finds it.
  auto settled = RunGame(prepared, WithoutServers({{"seconds", 0.5}, {"start_scene", "PlayerSelection"}}));
  ASSERT_EQ(settled.exit_status, 0) << settled.stderr_text;
  for (const char* run_file : {"scenario.json", "trace.jsonl", "stderr.txt"}) fs::remove(prepared / run_file);
  const std::string old_save = ReadFile(prepared / "SavedGame.json");
  const std::string old_prefs = ReadFile(prepared / "PlayerPrefs.json");
  ASSERT_EQ(Json::parse(old_save)["Coins"], kCoinsSaved);
  ASSERT_EQ(ReadFile(prepared / "SavedGame.json.last-good"), old_save);
  ASSERT_FALSE(old_prefs.empty());

  TempFolder mount_point, copied_out, outside;
  WriteFile(outside / "scenario.json", WithoutServers(PurchaseScenario()).dump(2));
  auto started = std::chrono::steady_clock::now();
  pid_t pid = StartInNamespace(
      {mount_point.path(), prepared.path(), copied_out.path(), HUNTGAME_BINARY, outside / "scenario.json",
       outside / "trace.jsonl", outside / "stderr.txt", outside / "mounted"},
      outside / "shell.txt");
  if (pid < 0) GTEST_SKIP() << "unshare cannot be started";
  int status = WaitGame(pid, std::chrono::seconds(120));
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::string shell = ReadFile(outside / "shell.txt");
  if (!fs::exists(outside / "mounted")) GTEST_SKIP() << "no mount namespace: " << shell;
  if (status == kMountFailed) GTEST_SKIP() << "tmpfs cannot be mounted: " << shell;
  ASSERT_NE(status, kNotFull) << "the tmpfs still had room after it was filled";
  RecordProperty("seconds", std::to_string(seconds));
  std::printf("full-disk run: %.2f s\n", seconds);

  RunResult run{status, ReadTrace(outside / "trace.jsonl"), ReadFile(outside / "stderr.txt")};
  ASSERT_EQ(run.exit_status, 0) << shell << run.stderr_text;
  const std::string save_path = mount_point / "SavedGame.json";
  EXPECT_TRUE(run.HasLog("error", "Game save file could not be written to " + save_path + ": No space left on device"))
      << run.stderr_text;
  EXPECT_TRUE(run.HasLog(
      "error", "Cannot write preferences to " + (mount_point / "PlayerPrefs.json") + ": No space left on device"));
  // Saves of what the file already held count as written; none claims bytes the disk does not hold.
  for (auto& save : run.Events("save")) EXPECT_EQ(save["sha256"], engine::files::Sha256Hex(old_save));
  // The purchase went through in the run; only its save did not.
  EXPECT_EQ(ProbedComponent(run, "CoinsAmount", "Text")["text"], "100");

  EXPECT_EQ(ReadFile(copied_out / "SavedGame.json"), old_save);
  EXPECT_EQ(ReadFile(copied_out / "SavedGame.json.last-good"), old_save);
  EXPECT_EQ(ReadFile(copied_out / "PlayerPrefs.json"), old_prefs);
  EXPECT_TRUE(TemporaryFilesIn(copied_out.path()).empty());

  // The next start, on a disk with room, loads the old save and its coins.
  Json probe = {{"seconds", 1}, {"start_scene", "PlayerSelection"}, {"steps", {Step(0.5, "probe", "CoinsAmount")}}};
  auto next = RunGame(copied_out, WithoutServers(probe));
  ASSERT_EQ(next.exit_status, 0) << next.stderr_text;
  EXPECT_TRUE(next.HasLog("info", "Game save file successfully loaded"));
  EXPECT_FALSE(next.HasLog("warning", "Resetting your progress"));
  EXPECT_EQ(ProbedComponent(next, "CoinsAmount", "Text")["text"], std::to_string(kCoinsSaved));
  EXPECT_FALSE(fs::exists(copied_out / "SavedGame.json.bad-1"));
}

}  // namespace
}  // namespace scenario_test
