// The hunting scene's countdown, outcome and rewards, driven the way a QA engineer plays it:
// a headless run that starts in GamePlay with a chosen facade state.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/files.h"
#include "scenarios/menu_scenario.h"
#include "support/trace_calls.h"

namespace scenario_test {
namespace {

// Briefings off, so play starts at once; level mode entered from the level selection.
Json GameplayScenario(double seconds, Json steps, Json facade = Json::object(), Json resources = Json::object()) {
  // The briefing switches are the base and a test's own resources are laid over them, so a test
  // that sets some other member of the controller still starts without briefings.
  Json merged = {{"Content/GamePlay/Controller", {{"EnableBriefing", false}, {"EnableSurvivalBriefing", false}}}};
  for (auto& [path, members] : resources.items()) {
    // The merge goes one level deep. A path not yet in the map is created here, while a member
    // that is itself an object or array, such as Objectives, is replaced whole and not merged with
    // an earlier value.
    for (auto& [key, value] : members.items()) merged[path][key] = value;
  }
  Json start = {{"SessionStartScene", "LevelSelection"}, {"CurrentLevel", 1}, {"CurrentGameMode", "LevelMode"}};
  // A key given by the test replaces only its own default: {"CurrentLevel", 99} still starts in
  // LevelMode from LevelSelection.
  for (auto& [key, value] : facade.items()) start[key] = value;
  return {{"seconds", seconds},
          {"start_scene", "GamePlay"},
          {"facade", start},
          {"resources", merged},
          {"steps", std::move(steps)}};
}

// Returns a reference into the probe, and at() throws if the component is missing. Many tests pass
// a temporary from Probes(run, ...).at(0), so the result has to be used within the same expression
// or copied, as "auto controller = ..." does. Binding it to a reference would leave it dangling.
const Json& Component(const Json& probe, const std::string& type) { return probe.at("components").at(type); }

using test_support::CallsInOrder;
using test_support::CountCalls;

std::vector<std::string> Calls(const RunResult& run) { return test_support::CallLines(run.trace); }

void ExpectClicksOk(const RunResult& run, size_t count) {
  // The count is checked as well as the results, because a click that left no event would
  // otherwise go unnoticed in the loop.
  auto clicks = run.Events("click");
  EXPECT_EQ(clicks.size(), count);
  for (auto& click : clicks) EXPECT_EQ(click["result"], "ok") << click.dump();
}

// Every save the run reports is the file on disk, and none was written after `before` seconds.
void ExpectSavesMatchTheFile(const RunResult& run, const TempFolder& data, double before) {
  auto saves = run.Events("save");
  // Stops this helper before saves.back() is reached on an empty list. An ASSERT returns only from
  // the function it stands in, so the calling test carries on with its remaining checks.
  ASSERT_FALSE(saves.empty());
  for (auto& save : saves) {
    EXPECT_EQ(save["path"], data.File("SavedGame.json"));
    // A test that passes the time of its first click thereby shows that nothing from that click
    // onwards was saved. The bound is strict.
    EXPECT_LT(save["rt"].get<double>(), before) << save.dump();
  }
  // Only the last save can be compared with the disk, since all of them went to the same path and
  // an earlier one may have held other content.
  EXPECT_EQ(saves.back()["sha256"], engine::files::Sha256Hex(ReadFile(data.File("SavedGame.json"))));
}

// Keeps trace order, so index 0 is the earliest probe of that path. The path must equal the one in
// the event exactly.
std::vector<Json> Probes(const RunResult& run, const std::string& path) {
  std::vector<Json> found;
  for (auto& p : run.Events("probe")) {
    if (p["path"] == path) found.push_back(p);
  }
  return found;
}

TEST(GameplayScenario, CountdownShowsMinutesAndSecondsAndTurnsRedInTheLastFifteen) {
  TempFolder data;
  // Level 1 runs 3:00; the first tick runs at once.
  auto run = RunGame(data, GameplayScenario(166, {Step(0.5, "probe", "TimerText"), Step(163.5, "probe", "TimerText"),
                                                  Step(165.5, "probe", "TimerText")}));
  ASSERT_EQ(run.exit_status, 0) << run.stderr_text;
  auto probes = Probes(run, "TimerText");
  ASSERT_EQ(probes.size(), 3u);
  // One second is taken off at second 0 and at each second after it. By 0.5 s that is one tick,
  // 180 - 1 = 179 or 02:59; by 163.5 s it is 164 ticks, leaving 16; by 165.5 s it is 166, leaving
  // 14. The last two probes therefore stand on either side of the colour change.
  EXPECT_EQ(Component(probes[0], "Text")["text"], "02:59");
  EXPECT_EQ(Component(probes[1], "Text")["text"], "00:16");
  EXPECT_NE(Component(probes[1], "Text")["color"], Json::array({1.0, 0.0, 0.0, 1.0}));
  EXPECT_EQ(Component(probes[2], "Text")["text"], "00:14");
  EXPECT_EQ(Component(probes[2], "Text")["color"], Json::array({1.0, 0.0, 0.0, 1.0}));
}

// With the first tick at second 0, the 180th comes at second 179, so the probes at 185 leave some
// six seconds for the failed panel to appear. LevelTime still being 0 then shows that level mode
// stops counting at zero, where survival goes on to -1.
TEST(GameplayScenario, RunningOutOfTimeInLevelModeLosesWithReasonZero) {
  TempFolder data;
  auto run = RunGame(data, GameplayScenario(186, {Step(185, "probe", "LevelFailed"), Step(185, "probe", "ReasonText"),
                                                  Step(185, "probe", "GameController")}));
  ASSERT_EQ(run.exit_status, 0) << run.stderr_text;
  EXPECT_TRUE(Probes(run, "LevelFailed").at(0)["active"]);
  EXPECT_EQ(Component(Probes(run, "ReasonText").at(0), "Text")["text"], "Time is up!");
  auto controller = Component(Probes(run, "GameController").at(0), "QNT_GameController");
  EXPECT_EQ(controller["LevelTime"], 0);
}

// Five seconds with a tick at second 0 reach zero at second 4, so the probe at 4.5 sees LevelTime
// 0 and one objective done. The next tick makes it -1, and the probes at 7.5 still find -1: the
// count does not run on to -2 or -3.
TEST(GameplayScenario, SurvivalCompletesAnObjectiveAtZeroThenShowsMinusOne) {
  TempFolder data;
  Json survival = {{"Minutes", 0},
                   {"Seconds", 5},
                   {"Objectives", {{{"Instruction", "Hold out"}}, {{"Instruction", "Hold out longer"}}}}};
  auto run = RunGame(data, GameplayScenario(8,
                                            {Step(4.5, "probe", "GameController"), Step(7.5, "probe", "TimerText"),
                                             Step(7.5, "probe", "GameController")},
                                            {{"CurrentGameMode", "SurvivalMode"}, {"SessionStartScene", "MainMenu"}},
                                            {{"Content/GamePlay/SurvivalLevel", survival}}));
  ASSERT_EQ(run.exit_status, 0) << run.stderr_text;
  auto at_zero = Component(Probes(run, "GameController").at(0), "QNT_GameController");
  EXPECT_EQ(at_zero["LevelTime"], 0);
  EXPECT_EQ(at_zero["CompletedObjectives"], 1);
  EXPECT_EQ(Component(Probes(run, "TimerText").at(0), "Text")["text"], "00:-01");
  EXPECT_EQ(Component(Probes(run, "GameController").at(1), "QNT_GameController")["LevelTime"], -1);
  EXPECT_FALSE(run.Find("probe", "path", "LevelFailed"));
}

TEST(GameplayScenario, PausedTicksChangeNothing) {
  TempFolder data;
  auto run = RunGame(data, GameplayScenario(30, {Step(2.5, "click", "PauseGame"), Step(2.6, "probe", "TimerText"),
                                                 Step(29, "probe", "TimerText"), Step(29, "probe", "PauseScreen")}));
  ASSERT_EQ(run.exit_status, 0) << run.stderr_text;
  ExpectClicksOk(run, 1);
  auto probes = Probes(run, "TimerText");
  // The probes are 26.4 seconds apart, the first just 0.1 s after the pause, so a countdown that
  // kept running would show a clearly different text.
  EXPECT_EQ(Component(probes[0], "Text")["text"], Component(probes[1], "Text")["text"]);
  EXPECT_TRUE(Probes(run, "PauseScreen").at(0)["active"]);
  // The button's sound has to come before the sounds are paused, and the time scale drops last.
  EXPECT_TRUE(CallsInOrder(Calls(run), {"sound play ButtonPress", "ad ShowAds PauseScreen", "ad ShowBanner MainMenu",
                                        "sound pause", "timescale 0.01"}));
}

// The click at 10.2 comes after eleven ticks, seconds 0 to 10, which leaves 169 of 180 seconds, or
// 93.9 %. Each test here that presses TaskComplete or GameLoose passes --editor.
TEST(GameplayScenario, WinPaysTheMatchingBracketAndOtherRewardsStayOutOfTheSave) {
  TempFolder data;
  // Won after 10 s of 180: 94 % left, the (70, 100) bracket pays 150 coins; the Other entry pays 3.
  auto run = RunGame(
      data,
      GameplayScenario(
          16, {Step(10.2, "click", "TaskComplete"), Step(15, "probe", "RewardsPanel"), Step(15, "snapshot", true)}, {},
          Json::object()),
      {"--editor"});
  ASSERT_EQ(run.exit_status, 0) << run.stderr_text;
  ExpectClicksOk(run, 1);
  EXPECT_TRUE(Probes(run, "RewardsPanel").at(0)["active"]);
  // The win wrote the file the run reports, with the coins in it.
  ExpectSavesMatchTheFile(run, data, 16);
  // Dates the last save at or after the winning click, so the coins found below cannot come from a
  // save made at the start of the run.
  EXPECT_GE(run.Events("save").back()["rt"].get<double>(), 10.2);
  Json save = SaveFile(data);
  // The folder was empty before the run, so 150 is the whole balance: the 3 of the Other reward
  // appear in the log but are not added to the coins.
  EXPECT_EQ(save["Coins"], 150);
  // The save stands before the ad calls, so the reward is stored before the result is reported or
  // an ad is asked for.
  EXPECT_TRUE(CallsInOrder(Calls(run), {"sound stop", "sound play LevelComplete", "save", "ad LevelCompletedEvent 1",
                                        "ad ShowAds LevelComplete", "timescale 0.01"}));
  // This run also serves as the check that the trace carries these kinds of event. Further kinds
  // are allowed.
  std::set<std::string> kinds;
  for (auto& event : run.trace) kinds.insert(event["ev"].get<std::string>());
  for (const char* kind : {"scene", "save", "click", "sound", "ad", "timescale", "probe", "snapshot", "log"}) {
    EXPECT_TRUE(kinds.count(kind)) << kind;
  }
  EXPECT_TRUE(run.HasLog("info", "Reward # 0-> 150 Coins"));
  EXPECT_TRUE(run.HasLog("info", "Reward # 1-> 3 Other"));
  const Json* complete = nullptr;
  // Events returns copies and the pointer above will point into this one, so it has to remain a
  // named variable until the last check on it.
  auto snapshots = run.Events("snapshot");
  ASSERT_EQ(snapshots.size(), 1u);
  for (auto& object : snapshots[0]["objects"]) {
    // The leading slash demands a whole object name, so one that merely ends in the same letters
    // does not match.
    if (object["path"].get<std::string>().ends_with("/LevelComplete")) complete = &object;
  }
  ASSERT_NE(complete, nullptr);
  EXPECT_TRUE((*complete)["active"]);
}

// The run starts in level 1, and setting PlayableLevels to 1 makes that the last one. Both panels
// are probed at the same moment to show that one appears instead of the other.
TEST(GameplayScenario, WinningTheLastPlayableLevelShowsGameComplete) {
  TempFolder data;
  auto run = RunGame(
      data,
      GameplayScenario(
          8, {Step(1, "click", "TaskComplete"), Step(7, "probe", "GameComplete"), Step(7, "probe", "LevelComplete")},
          {}, {{"Varnel/Quennet/QNTSettings", {{"PlayableLevels", 1}}}}),
      {"--editor"});
  ASSERT_EQ(run.exit_status, 0) << run.stderr_text;
  EXPECT_TRUE(Probes(run, "GameComplete").at(0)["active"]);
  EXPECT_FALSE(Probes(run, "LevelComplete").at(0)["active"]);
}

TEST(GameplayScenario, PressingNextTwiceStartsOneSceneChange) {
  TempFolder data;
  // Both presses land in one frame, before the fader's cover can catch the second: only the
  // controller's own guard keeps it from leaving twice.
  auto run =
      RunGame(data,
              GameplayScenario(
                  9, {Step(1, "click", "TaskComplete"), Step(6, "click", "Canvas/LevelComplete/LoadNextLevel"),
                      Step(6, "click", "Canvas/LevelComplete/LoadNextLevel"), Step(8.5, "probe", "Fader (Landscape)")}),
              {"--editor"});
  ASSERT_EQ(run.exit_status, 0) << run.stderr_text;
  // TaskComplete and both presses of the next button. The second press must report ok too, which
  // shows that it reached the button and was not stopped on the way.
  ExpectClicksOk(run, 3);
  auto scenes = run.Scenes();
  // The starting scene and a single change. The assertion also guards the index below.
  ASSERT_EQ(scenes.size(), 2u) << run.stderr_text;
  EXPECT_EQ(scenes[1], "LoadingScreen");
  auto calls = Calls(run);
  // One sound and one reset of the time scale for two presses: the second press had no effect at
  // all, not merely no second scene change.
  EXPECT_EQ(CountCalls(calls, "sound play ButtonPress"), 1);
  EXPECT_EQ(CountCalls(calls, "timescale 1.00"), 1);
  // The cover is clear again once the loading screen shows.
  auto cover = Component(Probes(run, "Fader (Landscape)").at(0), "CanvasGroup");
  EXPECT_EQ(cover["alpha"], 0.0);
  EXPECT_EQ(cover["blocksRaycasts"], false);
}

TEST(GameplayScenario, ALostLevelStaysLostThroughPauseResumeAndALaterReport) {
  TempFolder data;
  // Paused, resumed and an objective reported inside the loss delay (before the failed panel
  // covers the test buttons): still a loss.
  auto run = RunGame(data,
                     GameplayScenario(12, {Step(1, "click", "GameLoose"), Step(1.2, "click", "PauseGame"),
                                           Step(1.4, "click", "Canvas/PauseScreen/ResumeGame"),
                                           Step(1.6, "click", "TaskComplete"), Step(11, "probe", "GameController"),
                                           Step(11, "probe", "LevelFailed"), Step(11, "probe", "RewardsPanel")}),
                     {"--editor"});
  ASSERT_EQ(run.exit_status, 0) << run.stderr_text;
  ExpectClicksOk(run, 4);
  auto controller = Component(Probes(run, "GameController").at(0), "QNT_GameController");
  // The late report is still counted as a completed objective; what it must not do is turn the
  // loss into a win.
  EXPECT_EQ(controller["CompletedObjectives"], 1);
  EXPECT_TRUE(Probes(run, "LevelFailed").at(0)["active"]);
  EXPECT_FALSE(Probes(run, "RewardsPanel").at(0)["active"]);
  // The report ran the loss path again, a second failed sound and result sequence; nothing of a
  // win was asked for, paid or written.
  auto calls = Calls(run);
  EXPECT_TRUE(CallsInOrder(calls, {"sound play LevelFailed", "sound pause", "sound resume", "sound play LevelFailed",
                                   "ad LevelFailedEvent 1", "ad LevelFailedEvent 1", "ad ShowAds LevelFailed",
                                   "ad ShowAds LevelFailed", "timescale 0.01"}));
  EXPECT_EQ(CountCalls(calls, "sound play LevelFailed"), 2);
  for (const char* win : {"sound play LevelComplete", "ad LevelCompletedEvent 1", "ad ShowAds LevelComplete"}) {
    EXPECT_EQ(CountCalls(calls, win), 0) << win;
  }
  // HasLog searches for part of a message, so this prefix covers a reward of any index, amount or
  // kind.
  EXPECT_FALSE(run.HasLog("info", "Reward # "));
  // The bound is the time of the GameLoose click, so whatever was saved dates from before the
  // loss, and the coins are still those of a new player.
  ExpectSavesMatchTheFile(run, data, 1);
  EXPECT_EQ(SaveFile(data)["Coins"], 0);
}

// The click itself succeeds, and the report it makes is then refused with an error. The checks
// below look for each trace of a win separately: panels, sound, ad event and a save after the
// click at second 1.
TEST(GameplayScenario, ALevelThatDoesNotExistCannotBeWon) {
  TempFolder data;
  auto run = RunGame(
      data,
      GameplayScenario(
          8, {Step(1, "click", "TaskComplete"), Step(7, "probe", "LevelComplete"), Step(7, "probe", "GameComplete")},
          {{"CurrentLevel", 99}}),
      {"--editor"});
  ASSERT_EQ(run.exit_status, 0) << run.stderr_text;
  ExpectClicksOk(run, 1);
  EXPECT_TRUE(run.HasLog("error", "Level->99 has not been set up; the objective report is ignored."));
  EXPECT_FALSE(Probes(run, "LevelComplete").at(0)["active"]);
  EXPECT_FALSE(Probes(run, "GameComplete").at(0)["active"]);
  auto calls = Calls(run);
  EXPECT_EQ(CountCalls(calls, "sound play LevelComplete"), 0);
  EXPECT_EQ(CountCalls(calls, "ad LevelCompletedEvent 99"), 0);
  ExpectSavesMatchTheFile(run, data, 1);
}

}  // namespace
}  // namespace scenario_test
