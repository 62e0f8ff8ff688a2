// The input layer driven as a player would: the back keys on each screen, the device steps'
// checks, and a recorded run that replays to the same trace.

#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "app/scenario.h"
#include "scenarios/harness.h"
#include "scenarios/menu_scenario.h"

namespace scenario_test {
namespace {

// Scenarios are built here as lists of timed or frame-numbered device steps, then either run in
// the game or handed straight to the scenario parser. Runs are judged by their trace: the clicks,
// the scenes loaded and the probes. The recording tests close the circle, as the file a run writes
// with --record is parsed as a scenario and, in one of them, played again. Steps given in seconds
// come back from a recording placed by frame, which is what lets the replay be compared event by
// event.
Json FrameStep(int frame, const std::string& action, Json argument) {
  return {{"frame", frame}, {action, std::move(argument)}};
}

// A press and its release a tenth of a second later.
void AddPress(Json& steps, double at, const std::string& key) {
  steps.push_back(Step(at, "key_down", key));
  steps.push_back(Step(at + 0.1, "key_up", key));
}

// Each case is a scenario with the exact clicks and scenes its trace must show, run in a data
// folder of its own so that nothing saved by one case reaches the next.
TEST(InputScenario, EscapeAndTheControllersBackButtonsCloseWhatIsOpenThenGoBack) {
  struct Case {
    const char* name;
    Json scenario;
    std::vector<std::string> clicks;
    std::vector<std::string> scenes;
  };
  // Key number i goes down at 1 + i seconds and the run ends a second after the last one: two keys
  // are pressed at 1 s and 2 s in a run of 3 s.
  auto menu = [](std::vector<std::string> keys) {
    Json steps = Json::array();
    for (size_t i = 0; i < keys.size(); ++i) AddPress(steps, 1.0 + static_cast<double>(i), keys[i]);
    return Json{{"seconds", 1.0 + static_cast<double>(keys.size())}, {"start_scene", "MainMenu"}, {"steps", steps}};
  };
  Json selection = menu({"escape"});
  selection["start_scene"] = "LevelSelection";
  // With one key the run would end at 2 s; the extra second leaves time for the menu to load after
  // the escape at 1 s.
  selection["seconds"] = 3;
  Json gameplay = {
      {"seconds", 4},
      {"start_scene", "GamePlay"},
      {"facade", {{"SessionStartScene", "LevelSelection"}, {"CurrentLevel", 1}, {"CurrentGameMode", "LevelMode"}}},
      {"resources", {{"Content/GamePlay/Controller", {{"EnableBriefing", false}, {"EnableSurvivalBriefing", false}}}}},
      {"steps", Json::array()}};
  AddPress(gameplay["steps"], 2, "escape");
  AddPress(gameplay["steps"], 3, "controller start");
  const std::vector<Case> cases = {
      {"main menu: the exit question, then staying",
       menu({"escape", "controller b"}),
       {"OpenExitScreen ok", "CloseExitScreen ok"},
       {"MainMenu"}},
      {"level selection: back to the menu", selection, {"BackButton ok"}, {"LevelSelection", "MainMenu"}},
      {"gameplay: pause, then resume", gameplay, {"PauseGame ok", "ResumeGame ok"}, {"GamePlay"}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder data;
    RunResult run = RunGame(data, c.scenario);
    ASSERT_EQ(run.exit_status, 0) << run.stderr_text;
    EXPECT_EQ(run.Clicks(), c.clicks);
    auto scenes = run.Scenes();
    // Keeps at most one scene more than expected, so an unexpected load still fails the comparison
    // but a long list is cut short. The minimum keeps resize from padding a short list with empty
    // names.
    scenes.resize(std::min(scenes.size(), c.scenes.size() + 1));
    EXPECT_EQ(scenes, c.scenes);
  }
}

TEST(InputScenario, TheControllerSelectsAnOpenDialogsButtonFirstAndPressesIt) {
  Json steps = Json::array();
  AddPress(steps, 1, "controller b");
  // Once the exit question covers the menu, the D-pad's first move lands on its buttons.
  AddPress(steps, 4, "controller dpad left");
  AddPress(steps, 4.5, "controller a");
  TempFolder data;
  RunResult run = RunGame(data, {{"seconds", 5}, {"start_scene", "MainMenu"}, {"steps", steps}});
  ASSERT_EQ(run.exit_status, 0) << run.stderr_text;
  // The second click carries the button's full path, where closing with the back button gives just
  // "CloseExitScreen ok". The match therefore shows that the selected button was pressed.
  EXPECT_EQ(run.Clicks(), (std::vector<std::string>{"OpenExitScreen ok", "Canvas/ExitScreen/Box/CloseExitScreen ok"}));
}

TEST(InputScenario, DeviceStepsWithBadNamesOrValuesAreRefusedWhenTheScenarioIsRead) {
  struct Case {
    Json step;
    std::string error;
  };
  // Each case holds a single step, hence steps[0] in every message. Several values sit just past a
  // limit, such as button 3, finger 64 and frame 0, so widening a range in the parser shows up
  // here.
  const std::vector<Case> cases = {
      {Step(1, "key_down", "jump"), "steps[0]: \"key_down\" names no key or controller button: \"jump\""},
      {Step(1, "key_up", 3), "steps[0]: \"key_up\" expects a key or controller button name"},
      {Step(1, "axis", {{"Throttle", 1}}), "steps[0]: \"axis\" names no axis: \"Throttle\""},
      {Step(1, "axis", {{"Mouse X", "fast"}}),
       "steps[0]: \"axis\" axis \"Mouse X\" is not a number within float range"},
      {Step(1, "touch_down", ""), "steps[0]: \"touch_down\" expects a non-empty string"},
      {Step(1, "touch_axis", {{"name", "Move Joystick"}, {"x", 1}}),
       "steps[0]: \"touch_axis\" expects {\"name\": string, \"x\": number, \"y\": number}"},
      {Step(1, "pointer_down", {{"x", 1}, {"y", 1}, {"button", 3}}),
       "steps[0]: \"pointer_down\" expects {\"x\": number, \"y\": number, \"button\": 0, 1 or 2}"},
      {Step(1, "finger_up", {{"id", 64}, {"x", 1}, {"y", 1}}),
       "steps[0]: \"finger_up\" expects {\"id\": 0..63, \"x\": number, \"y\": number}"},
      {Step(1, "stick", {{"name", "left"}, {"x", 1.5}, {"y", 0}}),
       "steps[0]: \"stick\" expects {\"name\": \"left\" or \"right\", \"x\": -1..1, \"y\": -1..1}"},
      {Step(1, "screen_size", {{"width", 10}, {"height", 720}}),
       "steps[0]: \"screen_size\" expects {\"width\": 64..16384, \"height\": 64..16384}"},
      {FrameStep(0, "key_down", "w"), "steps[0]: \"frame\" must be a whole frame number, 1 or more"},
      {{{"at", 1}, {"frame", 3}, {"key_down", "w"}}, "steps[0]: has both \"at\" and \"frame\""},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.step.dump());
    std::string error;
    // The parser is called directly on the text, without starting the game; a refusal is an empty
    // result with the reason in error.
    auto parsed = hunt::app::ParseScenario(Json{{"steps", {c.step}}}.dump(), error);
    EXPECT_FALSE(parsed);
    EXPECT_EQ(error, c.error);
  }
  std::string error;
  EXPECT_FALSE(hunt::app::ParseScenario(R"({"frame_times": [0.1, -1]})", error));
  EXPECT_EQ(error, "\"frame_times\" holds -1; each must be 0 to 60 seconds");
  auto fine = hunt::app::ParseScenario(
      R"({"frame_times": [0.5], "steps": [{"frame": 2, "key_down": "controller a"}, {"at": 0, "axis": {"Mouse X": 0.5}}]})",
      error);
  ASSERT_TRUE(fine) << error;
  // The frame step is written first and must stay first, although the other step is due at 0 s.
  EXPECT_EQ(fine->steps[0].frame, 2);
  EXPECT_EQ(fine->frame_times, std::vector<double>{0.5});
}

TEST(InputScenario, FrameStepsRunInTheirFrameAndFrameTimesSetTheClock) {
  TempFolder data;
  Json scenario = {
      {"start_scene", "MainMenu"},
      {"seconds", 1},
      {"frame_times", {0.5, 0.25}},
      {"steps", {FrameStep(2, "probe", "Canvas"), FrameStep(3, "probe", "Canvas"), FrameStep(4, "probe", "Canvas")}}};
  RunResult run = RunGame(data, scenario);
  ASSERT_EQ(run.exit_status, 0) << run.stderr_text;
  auto probes = run.Events("probe");
  ASSERT_EQ(probes.size(), 3u);
  std::vector<std::pair<int, double>> frames;
  // The first entry is the step from frame 1 to frame 2, so frame 2 is at 0.5 s and frame 3 at 0.5
  // + 0.25 = 0.75 s. Both values are exact in binary, which is why the doubles can be compared for
  // equality.
  for (auto& probe : probes) frames.push_back({probe["f"].get<int>(), probe["rt"].get<double>()});
  // Past the list the fixed period of 60 frames a second goes on.
  EXPECT_EQ(frames, (std::vector<std::pair<int, double>>{{2, 0.5}, {3, 0.75}, {4, 0.75 + 1.0 / 60}}));
}

// What a replay must give again: every event but its real time, with the data folder's name
// (which differs between the two runs) taken out.
std::vector<std::string> Comparable(const RunResult& run, const TempFolder& data) {
  std::vector<std::string> lines;
  // Works on a copy of each event, so the run's own trace keeps its members. Json here keeps
  // members in the order they were written, so two lines match only when that order matches too.
  for (Json event : run.trace) {
    event.erase("rt");
    std::string line = event.dump();
    for (size_t at; (at = line.find(data.path())) != std::string::npos;) line.replace(at, data.path().size(), "DATA");
    lines.push_back(line);
  }
  return lines;
}

TEST(InputScenario, ARecordedRunReplaysToTheSameTrace) {
  // The player's session: from the splash into the menu at a window size of its own, the
  // notification question answered with the controller (the button it selects first), taps at window pixels
  // over the menu's bottom panel (whatever they reach), the controller's way to a button, the back
  // key, a look around, touch controls.
  Json steps = {Step(0.5, "screen_size", {{"width", 1280}, {"height", 720}})};
  AddPress(steps, 4, "controller dpad down");
  AddPress(steps, 4.5, "controller a");
  double at = kMenuShown;
  // Four rows of 16 taps, 64 in all, take 6.4 s. Each release comes 0.05 s after its press, before
  // the next tap begins, and the loop leaves `at` at the end of the taps for the steps that
  // follow.
  for (int y = 560; y < 720; y += 40) {
    for (int x = 40; x < 1280; x += 80, at += 0.1) {
      steps.push_back(Step(at, "pointer_move", {{"x", x}, {"y", y}, {"dx", 3}, {"dy", -1}}));
      steps.push_back(Step(at, "pointer_down", {{"x", x}, {"y", y}}));
      steps.push_back(Step(at + 0.05, "pointer_up", {{"x", x}, {"y", y}}));
    }
  }
  AddPress(steps, at + 1, "escape");
  AddPress(steps, at + 2, "controller dpad right");
  AddPress(steps, at + 2.5, "controller a");
  steps.push_back(Step(at + 3, "axis", {{"Horizontal", 0.5}}));
  steps.push_back(Step(at + 3, "touch_down", "Sprint"));
  steps.push_back(Step(at + 3, "wheel", 1));
  // The last steps are at 3 s past the taps, so two more seconds are recorded after them.
  Json session = WithoutServers({{"seconds", at + 5}, {"steps", steps}});

  // The recording is kept outside both data folders, and the replay gets a fresh folder as the
  // first run did; progress saved by the first run would change what the second one does.
  TempFolder recording_folder;
  std::string recording_file = recording_folder / "recording.json";
  TempFolder played;
  RunResult original = RunGame(played, session, {"--record", recording_file});
  ASSERT_EQ(original.exit_status, 0) << original.stderr_text;
  // The question was answered and the taps reached the menu's buttons.
  auto clicks = original.Clicks();
  // Without these checks two runs in which nothing was clicked would also compare equal. The list
  // must be known to hold something before front() is read.
  ASSERT_FALSE(clicks.empty());
  EXPECT_TRUE(clicks.front().starts_with("AlertDialog/Window/Button")) << clicks.front();
  EXPECT_TRUE(std::any_of(clicks.begin(), clicks.end(), [](const std::string& click) {
    return click.starts_with("Canvas/BottomPanel/");
  })) << testing::PrintToString(clicks);

  std::string error;
  auto recording = hunt::app::ParseScenario(ReadFile(recording_file), error);
  ASSERT_TRUE(recording) << error;
  // One time step between each two frames, the headless period here; every step placed by frame.
  EXPECT_GE(recording->frame_times.size() + 1, original.trace.back()["f"].get<size_t>());
  for (double time : recording->frame_times) ASSERT_NEAR(time, 1.0 / 60, 1e-9);
  for (auto& step : recording->steps) EXPECT_TRUE(step.frame) << step.action;
  EXPECT_EQ(recording->steps.front().action, "screen_size");

  TempFolder replayed;
  // The recording is itself a scenario and is passed back as it was written, with no arguments
  // added.
  RunResult replay = RunGame(replayed, Json::parse(ReadFile(recording_file)));
  ASSERT_EQ(replay.exit_status, 0) << replay.stderr_text;
  EXPECT_EQ(Comparable(replay, replayed), Comparable(original, played));
}

TEST(InputScenario, ARecordingIsWrittenAsItGoesSoARunThatDiesKeepsIt) {
  TempFolder data;
  std::string recording = data.File("recording.json");
  WriteFile(data.File("long.json"), Json{{"start_scene", "MainMenu"}, {"steps", {Step(1, "key_down", "w")}}}.dump());
  // The run is far too long to end by itself, so the kill below is what stops it.
  pid_t game = StartGame({"--headless", "--data-dir", data.path(), "--scenario", data.File("long.json"), "--seconds",
                          "1e8", "--record", recording},
                         "/dev/null", data.File("stderr.txt"));
  // Polls for up to 20000 waits of a millisecond, then goes on regardless; if the file never
  // appeared, the parse below fails instead of the test hanging.
  for (int wait = 0; wait < 20000 && !std::filesystem::exists(recording); ++wait) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  kill(game, SIGKILL);
  // This also waits for the process to be gone, so the file can no longer change when it is read.
  // The status proves that the signal ended the run.
  EXPECT_EQ(WaitGame(game, std::chrono::seconds(60)), 128 + SIGKILL);
  // Whole, as it was last written: the start and the key press are in it.
  std::string error;
  auto kept = hunt::app::ParseScenario(ReadFile(recording), error);
  ASSERT_TRUE(kept) << error;
  EXPECT_EQ(kept->start_scene, "MainMenu");
  ASSERT_EQ(kept->steps.size(), 2u);
  EXPECT_EQ(kept->steps[1].action, "key_down");
  // Frame 1 is at 0 s, so at 60 frames a second the key press at 1 s falls in frame 61, with 60
  // time steps before it.
  EXPECT_EQ(kept->steps[1].frame, 61);
  EXPECT_GE(kept->frame_times.size(), 60u);
}

TEST(InputScenario, ARecordingThatCannotBeWrittenIsLoggedOnceAndTheRunGoesOn) {
  TempFolder data;
  RunResult run = RunGame(data, {{"seconds", 12}, {"start_scene", "MainMenu"}},
                          {"--record", data.File("no/such/folder/recording.json")});
  EXPECT_EQ(run.exit_status, 0);
  int lines = 0;
  // Adds 1 for each log line with this beginning; a log event without text counts as an empty
  // string. The path that follows in the message is not compared.
  for (auto& log : run.Events("log")) lines += log.value("text", "").starts_with("Recording: cannot write");
  EXPECT_EQ(lines, 1);
}

}  // namespace
}  // namespace scenario_test
