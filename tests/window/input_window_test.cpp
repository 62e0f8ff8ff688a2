// The player's devices in a real window: a mouse click and the Escape key (xdotool), a finger's
// tap (SDL touch events) and a game controller's press (SDL's virtual joystick) each reach the
// same button, and the session recorded with --record replays headless to the same scenes,
// clicks and saves.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include <fmt/format.h>

#include "window/window_run.h"

namespace window_test {
namespace {

constexpr const char* kClose = "Canvas/ExitScreen/Box/CloseExitScreen";

Json Step(double at, const std::string& action, Json argument) { return {{"at", at}, {action, std::move(argument)}}; }

// The exit question's "Stay" button at the window's size, from a headless run's snapshot with
// the question open.
PixelRect StayButton() {
  TempFolder data;
  Json scenario = {{"seconds", 4},
                   {"start_scene", "MainMenu"},
                   {"steps", {Step(1, "key_down", "escape"), Step(3.5, "snapshot", true)}}};
  auto run = RunHeadless(data, scenario);
  auto rect = LayoutRect(LastSnapshot(run), kClose, kWidth, kHeight);
  if (!rect) throw std::runtime_error("no exit question in the snapshot");
  return *rect;
}

int CountClicks(const std::vector<Json>& trace, const std::string& path) {
  int count = 0;
  for (auto& event : trace) count += event.value("ev", "") == "click" && event.value("path", "") == path;
  return count;
}

// Waits (up to a minute) until the running game's trace holds `count` clicks on `path`.
bool WaitForClicks(const TempFolder& data, const std::string& path, int count) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (std::chrono::steady_clock::now() < deadline) {
    try {
      if (CountClicks(scenario_test::ReadTrace(data.File("trace.jsonl")), path) >= count) return true;
    } catch (const std::exception&) {
      // A line half written; read again.
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return false;
}

// What a replay must give again: the scenes, clicks and saves, in order, with their frames.
std::vector<std::string> ScenesClicksAndSaves(const std::vector<Json>& trace, const TempFolder& data) {
  std::vector<std::string> lines;
  for (Json event : trace) {
    std::string kind = event.value("ev", "");
    if (kind != "scene" && kind != "click" && kind != "save") continue;
    event.erase("t");
    event.erase("rt");
    if (kind == "save") event["path"] = event["path"].get<std::string>().substr(data.path().size());
    lines.push_back(event.dump());
  }
  return lines;
}

TEST(InputWindow, AClickATapAndAControllerPressReachTheSameButtonAndTheRecordingReplaysHeadless) {
  SKIP_WITHOUT_DISPLAY();
  PixelRect stay = StayButton();
  // The controller opens the exit question (B), steps onto its buttons and presses "Stay";
  // opens it again for the finger's tap on "Stay"; the keyboard's Escape opens it for the mouse.
  std::string controller = "1:b,4:dpleft,4.5:a,5.5:b";
  std::string touch = fmt::format("8.5:{}:{}", stay.CentreX() / kWidth, stay.CentreY() / kHeight);
  setenv("HUNTGAME_TEST_CONTROLLER", controller.c_str(), 1);
  setenv("HUNTGAME_TEST_TOUCH", touch.c_str(), 1);
  TempFolder data;
  std::string recording = data.File("recording.json");
  pid_t game =
      StartInWindow(data, {{"seconds", 16}, {"start_scene", "MainMenu"}}, kWidth, kHeight, {"--record", recording});
  unsetenv("HUNTGAME_TEST_CONTROLLER");
  unsetenv("HUNTGAME_TEST_TOUCH");

  ASSERT_TRUE(WaitForClicks(data, kClose, 2));
  Xdotool(game, "key --window %1 Escape");
  ASSERT_TRUE(WaitForClicks(data, "OpenExitScreen", 3));
  std::this_thread::sleep_for(std::chrono::seconds(3));
  Xdotool(game, fmt::format("mousemove --window %1 {} {} click 1", static_cast<int>(stay.CentreX()),
                            static_cast<int>(stay.CentreY())));
  RunResult run = FinishInWindow(data, game);
  ASSERT_EQ(run.exit_status, 0) << run.stderr_text;

  // Three ways in, one button, each traced as a tap that went through.
  auto clicks = run.Events("click");
  std::vector<std::string> stays;
  for (auto& click : clicks) {
    if (click["path"] == kClose) stays.push_back(click["result"].get<std::string>());
  }
  EXPECT_EQ(stays, (std::vector<std::string>{"ok", "ok", "ok"})) << run.stderr_text;
  EXPECT_EQ(CountClicks(run.trace, "OpenExitScreen"), 3);

  TempFolder replayed;
  RunResult replay = scenario_test::RunGame(replayed, Json::parse(scenario_test::ReadFile(recording)));
  ASSERT_EQ(replay.exit_status, 0) << replay.stderr_text;
  EXPECT_EQ(ScenesClicksAndSaves(replay.trace, replayed), ScenesClicksAndSaves(run.trace, data));
}

}  // namespace
}  // namespace window_test
