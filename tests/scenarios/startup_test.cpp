// The start of a run, end to end through the headless game and its trace.

#include <gtest/gtest.h>

#include <filesystem>

#include "scenarios/harness.h"

namespace scenario_test {
namespace {

// The tests play the start of the game headless on fresh data folders and check the exit status
// first, then the trace, the logs and the save left on disk. The tests of hand-edited saves run
// the game twice on one folder: the first run writes a save, the test changes a single field of
// it, and the second run shows how loading treats the change. Another test repeats one scenario
// under several seeds and compares whole traces.
const Json kLogsOn = {{"Varnel/Quennet/QNTSettings", {{"EnableLogs", true}}}};

// Returns -1 when the scene never appears in the trace, so a lower bound on the result fails
// instead of a null event being read. An upper bound alone would pass.
double SceneTime(const RunResult& run, const std::string& name) {
  const Json* event = run.Find("scene", "name", name);
  return event ? (*event)["rt"].get<double>() : -1;
}

TEST(StartupScenario, FirstRunCreatesTheSaveFileAndOpensTheMenu) {
  TempFolder data;
  auto run = RunGame(data, {{"seconds", 5}, {"resources", kLogsOn}});
  ASSERT_EQ(run.exit_status, 0) << run.stderr_text;

  ASSERT_TRUE(std::filesystem::exists(data.File("SavedGame.json")));
  Json save = SaveFile(data);
  std::string digest = save["hashOfSaveData"].get<std::string>();
  EXPECT_EQ(digest.size(), 64u);
  // npos here means no character falls outside the set, so an uppercase digit would fail too.
  EXPECT_EQ(digest.find_first_not_of("0123456789abcdef"), std::string::npos) << digest;
  EXPECT_EQ(save["Coins"], 0);
  // The splash pads the hunter list to the settings' total (3), only the first unlocked.
  ASSERT_EQ(save["PlayersData"].size(), 3u);
  EXPECT_EQ(save["PlayersData"][0]["isUnlocked"], true);
  EXPECT_EQ(save["PlayersData"][2]["isUnlocked"], false);

  EXPECT_TRUE(run.HasLog("info", "Quennet: Game save file successfully created at: " + data.File("SavedGame.json")));
  ASSERT_FALSE(run.Events("save").empty());
  EXPECT_EQ(run.Events("save")[0]["path"], data.File("SavedGame.json"));
  EXPECT_EQ((std::vector<std::string>{"SplashScreen", "MainMenu"}), run.Scenes());
}

TEST(StartupScenario, HandEditedCoinsResetProgressWithTheWarning) {
  TempFolder data;
  ASSERT_EQ(RunGame(data, {{"seconds", 1}, {"save", {{"Coins", 500}, {"Level", 4}}}}).exit_status, 0);
  Json save = SaveFile(data);
  // Shows that the first run kept the 500, so the 0 found later can only come from the second run.
  ASSERT_EQ(save["Coins"], 500);
  // hashOfSaveData is left as the first run wrote it, for 500 coins, so it no longer belongs to
  // the contents.
  save["Coins"] = 99999;
  WriteFile(data.File("SavedGame.json"), save.dump(4));

  auto run = RunGame(data, {{"seconds", 1}});
  ASSERT_EQ(run.exit_status, 0) << run.stderr_text;
  EXPECT_TRUE(run.HasLog("warning", "Save file modification detected, Resetting your progress !"));
  Json after = SaveFile(data);
  EXPECT_EQ(after["Coins"], 0);
  // Level was 4 and was not edited: its return to 1 shows that the whole progress is reset, not
  // just the changed field.
  EXPECT_EQ(after["Level"], 1);
  EXPECT_EQ(after["Tutorial"], true);
}

TEST(StartupScenario, HandEditedMusicVolumeSurvives) {
  TempFolder data;
  ASSERT_EQ(RunGame(data, {{"seconds", 1}, {"save", {{"Coins", 120}}}}).exit_status, 0);
  Json save = SaveFile(data);
  // The stored hash is left alone here as well, yet this edit must pass without a warning.
  save["MusicVolume"] = 0.25;
  WriteFile(data.File("SavedGame.json"), save.dump(4));

  auto run = RunGame(data, {{"seconds", 1}});
  ASSERT_EQ(run.exit_status, 0) << run.stderr_text;
  EXPECT_FALSE(run.HasLog("warning", "Save file modification detected"));
  Json after = SaveFile(data);
  EXPECT_FLOAT_EQ(after["MusicVolume"].get<float>(), 0.25f);
  // The 120 coins would be 0 after a reset, so they prove the rest of the save was kept.
  EXPECT_EQ(after["Coins"], 120);
}

TEST(StartupScenario, SaveFileThatIsNotJsonIsKeptAsideAndReplaced) {
  TempFolder data;
  auto run = RunGame(data, {{"seconds", 1}, {"save_text", "{ this is not json"}});
  ASSERT_EQ(run.exit_status, 0) << run.stderr_text;
  EXPECT_TRUE(run.HasLog("warning", "Save file modification detected, Resetting your progress !"));
  // The rejected text must survive unchanged under the new name, while SavedGame.json holds a
  // fresh save.
  EXPECT_EQ(ReadFile(data.File("SavedGame.json.bad-1")), "{ this is not json");
  EXPECT_EQ(SaveFile(data)["Coins"], 0);
}

TEST(StartupScenario, SplashWaitsThreeSecondsOfRealTimeEvenAtTimeScaleZero) {
  // At scale 0 game time stands still, so a splash that waited in game time would never end and
  // SceneTime would give -1.
  for (double scale : {1.0, 0.0}) {
    SCOPED_TRACE(scale);
    TempFolder data;
    auto run = RunGame(data, {{"seconds", 6}, {"steps", {{{"at", 0}, {"timescale", scale}}}}});
    ASSERT_EQ(run.exit_status, 0) << run.stderr_text;
    double menu = SceneTime(run, "MainMenu");
    // Three seconds of real time, then the cover's fade-out.
    EXPECT_GE(menu, 3.0);
    EXPECT_LT(menu, 4.5);
  }
}

TEST(StartupScenario, LoadingScreenActivatesItsTarget) {
  TempFolder data;
  auto run =
      RunGame(data, {{"seconds", 10},
                     {"start_scene", "LoadingScreen"},
                     {"facade", {{"NextSceneToLoad", "LevelSelection"}}},
                     {"steps", {{{"at", 0.5}, {"probe", "LoadingBar"}}, {{"at", 0.5}, {"probe", "LoadingIcon"}}}}});
  ASSERT_EQ(run.exit_status, 0) << run.stderr_text;
  // LevelSelection comes from NextSceneToLoad in the facade; the exact list also rules out a
  // detour through another scene.
  EXPECT_EQ((std::vector<std::string>{"LoadingScreen", "LevelSelection"}), run.Scenes());
  // At least the delay (3 s) plus the bar plus the 1-second hold.
  EXPECT_GE(SceneTime(run, "LevelSelection"), 4.0);
  auto probes = run.Events("probe");
  ASSERT_EQ(probes.size(), 2u);
  // Both probes are due at 0.5, so they are told apart by their order in the steps: the bar first,
  // then the icon.
  EXPECT_TRUE(probes[0]["active"]);
  EXPECT_FALSE(probes[1]["active"]);
}

TEST(StartupScenario, TraceToStandardOutputShowsSplashSaveAndNextScene) {
  TempFolder data;
  std::string out = data.File("stdout.jsonl");
  auto run = RunGameArgs({"--headless", "--seconds", "5", "--trace", "-", "--data-dir", data.path()}, out);
  ASSERT_EQ(run.exit_status, 0) << run.stderr_text;
  EXPECT_EQ((std::vector<std::string>{"SplashScreen", "MainMenu"}), run.Scenes());
  EXPECT_FALSE(run.Events("save").empty());
}

// The whole trace, line by line, with the data folder's name (the one thing two runs may differ by)
// replaced.
std::vector<std::string> TraceLines(const RunResult& run, const TempFolder& data) {
  std::vector<std::string> lines;
  for (auto& event : run.trace) {
    std::string line = event.dump();
    // The search resumes at the replaced spot, so a line naming the folder several times is fully
    // cleaned. It ends because the replacement does not contain the path.
    for (size_t at = line.find(data.path()); at != std::string::npos; at = line.find(data.path(), at)) {
      line.replace(at, data.path().size(), "<data>");
    }
    lines.push_back(line);
  }
  return lines;
}

TEST(StartupScenario, SameScenarioAndSeedGiveTheSameTraceAndAnotherSeedAnother) {
  // The hunting scene draws its bird task from the seeded generator as it starts.
  Json scenario =
      WithoutServers({{"seconds", 2},
                      {"start_scene", "GamePlay"},
                      {"steps", {{{"at", 0.5}, {"probe", "TheGameManager"}}, {{"at", 1.5}, {"snapshot", true}}}}});
  auto run = [&](uint64_t seed) {
    // A new folder for each run keeps one run's save from reaching the next; the differing paths
    // are what TraceLines evens out.
    TempFolder data;
    auto result = RunGame(data, scenario, {"--seed", std::to_string(seed)});
    // EXPECT rather than ASSERT, since a fatal assertion returns without a value and cannot be
    // used in a lambda that returns one.
    EXPECT_EQ(result.exit_status, 0) << result.stderr_text;
    EXPECT_FALSE(result.Events("snapshot").empty());
    return TraceLines(result, data);
  };
  auto first = run(7);
  EXPECT_EQ(first, run(7));
  int differing = 0;
  // Each comparison adds 0 or 1 over the eight seeds 8 to 15. A single seed may happen to draw the
  // same as seed 7, so one difference is enough.
  for (uint64_t seed = 8; seed < 16; ++seed) differing += run(seed) != first;
  EXPECT_GT(differing, 0);
}

}  // namespace
}  // namespace scenario_test
