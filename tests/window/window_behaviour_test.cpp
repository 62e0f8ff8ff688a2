// The window itself: its size from the options, a resize and F11 while it runs, and screenshots
// from --screenshot-at and from scenario steps, good and failing.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <fmt/format.h>

#include "window/screen_checks.h"
#include "window/window_run.h"

namespace window_test {
namespace {

// The step's screenshot fails at 0.5 s, before the one from the option is due at 1 s, so the later
// PNG and the exit status 0 show that the run survived the failure.
TEST(Window, ScreenshotAtWritesTheWindowAtItsSizeAndAFailedScreenshotIsLoggedAndTheRunGoesOn) {
  SKIP_WITHOUT_DISPLAY();
  TempFolder data;
  std::string file = ShotPath(data, "screenshot-at.png");
  // Nothing creates the folder "missing", so the file cannot be opened for writing.
  std::string nowhere = data.File("missing/shot.png");
  Json scenario = {{"seconds", 1.5}, {"steps", {Step(0.5, "screenshot", nowhere), Step(1, "snapshot", true)}}};
  auto run = RunInWindow(data, scenario, 800, 600, {"--screenshot-at", "1", file});
  ASSERT_EQ(run.exit_status, 0) << run.stderr_text;

  auto shots = run.Events("screenshot");
  // Two screenshots were asked for and one event is expected: the failed one shows up in the error
  // log instead of the trace.
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_EQ(shots[0]["file"], file);
  EXPECT_GE(shots[0]["rt"].get<double>(), 1.0);
  EXPECT_TRUE(run.HasLog("error", fmt::format("Screenshot {} not written", nowhere)));
  EXPECT_FALSE(std::filesystem::exists(nowhere));

  Screen splash(file, LastSnapshot(run), 800, 600);
  ASSERT_TRUE(splash.loaded());
  EXPECT_EQ(splash.png().width(), 800);
  EXPECT_EQ(splash.png().height(), 600);
  splash.ExpectDrawn("BrandLogo");
}

TEST(Window, AGivenFrameRateStepsTheClockOneFramePeriodAFrameWhateverTheDrawingTakes) {
  SKIP_WITHOUT_DISPLAY();
  TempFolder data;
  Json steps = Json::array();
  // The probes are half a second apart, which is 12.5 frames at 25 a second. The middle one has to
  // land on a whole frame, so only the distance from first to last is checked as an exact count.
  for (double at : {0.5, 1.0, 1.5}) steps.push_back(Step(at, "probe", "Main Camera"));
  auto run = RunInWindow(data, {{"seconds", 2}, {"steps", steps}}, 640, 360, {"--frame-rate", "25"});
  ASSERT_EQ(run.exit_status, 0) << run.stderr_text;
  auto probes = run.Events("probe");
  ASSERT_EQ(probes.size(), 3u);
  // Measured from the first probe, so whatever frame and time the run had reached by then cancels
  // out.
  auto frames_since_first = [&](const Json& probe) { return probe["f"].get<double>() - probes[0]["f"].get<double>(); };
  auto seconds_since_first = [&](const Json& probe) {
    return probe["rt"].get<double>() - probes[0]["rt"].get<double>();
  };
  // Real time moves by the frames over the rate, exactly, as in a headless run.
  for (const auto& probe : probes) EXPECT_NEAR(seconds_since_first(probe), frames_since_first(probe) / 25, 1e-9);
  // From 0.5 s to 1.5 s is one second, hence 25 frames at the given rate.
  EXPECT_EQ(frames_since_first(probes[2]), 25);
}

// Until the run's trace (written out every frame) holds `text`, for at most a minute.
void WaitForTraceLine(const TempFolder& data, const std::string& text) {
  // 6000 waits of 10 ms make the minute. The trace is searched as plain text, not parsed, so a
  // last line that is only half written does no harm.
  for (int wait = 0; wait < 6000; ++wait) {
    if (scenario_test::ReadFile(data.File("trace.jsonl")).find(text) != std::string::npos) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // Does not end the test: the caller goes on to its next step and may fail there too.
  ADD_FAILURE() << "the trace never showed " << text;
}

TEST(Window, FollowsAResizeAndF11TogglesFullScreen) {
  SKIP_WITHOUT_DISPLAY();
  TempFolder data;
  auto shot = [&](const std::string& name) { return ShotPath(data, "resize-" + name); };
  // The steps leave 1.5 s for each outside action: the resize has to take effect between 1 s and
  // 2.5 s, F11 between 2.5 s and 4 s. The only snapshot is taken with the resized screenshot, so
  // LastSnapshot gives the layout for 900 x 500.
  Json scenario = {{"seconds", 4.5},
                   {"steps",
                    {Step(1, "screenshot", shot("asked.png")), Step(2.5, "screenshot", shot("resized.png")),
                     Step(2.5, "snapshot", true), Step(4, "screenshot", shot("full.png"))}}};
  pid_t game = StartInWindow(data, scenario, 640, 480);
  // The trace line is the signal that the first screenshot is done. A resize sent earlier could
  // change the size that asked.png is meant to show.
  WaitForTraceLine(data, shot("asked.png"));
  Xdotool(game, "windowsize %@ 900 500");
  WaitForTraceLine(data, shot("resized.png"));
  // Keys go to the focused window, as a player's would.
  Xdotool(game, "windowfocus --sync %@ key F11");
  ASSERT_EQ(scenario_test::WaitGame(game, std::chrono::seconds(60)), 0)
      << scenario_test::ReadFile(data.File("stderr.txt"));
  // Only the trace is filled in, for Events and LastSnapshot; the exit status was already checked
  // above.
  RunResult run;
  run.trace = scenario_test::ReadTrace(data.File("trace.jsonl"));
  ASSERT_EQ(run.Events("screenshot").size(), 3u);

  EXPECT_EQ(Png(shot("asked.png")).width(), 640);
  EXPECT_EQ(Png(shot("asked.png")).height(), 480);
  Screen resized(shot("resized.png"), LastSnapshot(run), 900, 500);
  EXPECT_EQ(resized.png().width(), 900);
  EXPECT_EQ(resized.png().height(), 500);
  // Laid out again for the new size, not stretched from the old one.
  resized.ExpectDrawn("BrandLogo");
  // The whole X screen scripts/test starts.
  Png full(shot("full.png"));
  EXPECT_EQ(full.width(), 1920);
  EXPECT_EQ(full.height(), 1080);
}

TEST(Window, OpensFullScreenFromTheOptionOrThePlayersDesktopSettings) {
  SKIP_WITHOUT_DISPLAY();
  struct Case {
    const char* name;
    std::vector<std::string> args;
    bool settings_fullscreen;
  };
  // Each case turns on just one of the two switches, so a full-screen picture can be put down to
  // that switch. Both ask for 800 x 600, which the expected size must override.
  for (const Case& c : {Case{"option", {"--fullscreen"}, false}, Case{"settings", {}, true}}) {
    // A new folder for each case, so that neither settings nor trace carry over from the one
    // before.
    TempFolder data;
    Json settings = {{"MouseSensitivity", 1.0},
                     {"InvertLook", false},
                     {"FieldOfView", 60.0},
                     {"Fullscreen", c.settings_fullscreen},
                     {"FrameRateCap", 0}};
    scenario_test::WriteFile(data.File("DesktopSettings.json"), settings.dump());
    // The case's name keeps the two PNGs apart when ShotPath puts them in one kept folder.
    std::string file = ShotPath(data, std::string("fullscreen-") + c.name + ".png");
    auto run = RunInWindow(data, {{"seconds", 1}, {"steps", {Step(0.5, "screenshot", file)}}}, 800, 600, c.args);
    ASSERT_EQ(run.exit_status, 0) << c.name << run.stderr_text;
    Png shot(file);
    // The whole X screen scripts/test starts.
    EXPECT_EQ(shot.width(), 1920) << c.name;
    EXPECT_EQ(shot.height(), 1080) << c.name;
  }
}

}  // namespace
}  // namespace window_test
