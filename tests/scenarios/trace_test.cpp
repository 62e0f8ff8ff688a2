// The trace itself: its envelope (game time, real time, frame), the runner's own events, and a
// trace that is never silently lost (a full device, a run stopped by a signal).

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>

#include "scenarios/harness.h"

namespace scenario_test {
namespace {

constexpr double kFrameRate = 50;

double Rt(const Json& event) { return event["rt"].get<double>(); }
double T(const Json& event) { return event["t"].get<double>(); }

TEST(TraceEnvelope, RealTimeFollowsTheFrameAndGameTimeFollowsTheTimeScale) {
  Json steps = Json::array();
  for (int k = 0; k < 10; ++k) steps.push_back({{"at", k / kFrameRate}, {"probe", "Frame"}});
  steps.push_back({{"at", 1.0}, {"timescale", 0.5}});
  steps.push_back({{"at", 3.0}, {"probe", "Late"}});
  TempFolder data;
  auto run = RunGame(data, {{"seconds", 4}, {"steps", steps}}, {"--frame-rate", "50"});
  ASSERT_EQ(run.exit_status, 0) << run.stderr_text;

  // One probe a frame: the frame count moves by one each time.
  auto frames = run.Events("probe");
  ASSERT_EQ(frames.size(), 11u);
  for (int k = 1; k < 10; ++k) EXPECT_EQ(frames[k]["f"].get<int>(), frames[k - 1]["f"].get<int>() + 1) << k;
  // Real time is the frame's place on the virtual clock, for every event: frame 1 runs at 0, after
  // the start scene loaded (frame 0).
  for (auto& event : run.trace) {
    int frame = event["f"].get<int>();
    EXPECT_NEAR(Rt(event), std::max(frame - 1, 0) / kFrameRate, 1e-9) << event.dump();
  }

  auto scale = run.Events("timescale");
  ASSERT_EQ(scale.size(), 1u);
  EXPECT_EQ(scale[0]["value"], 0.5);
  EXPECT_NEAR(Rt(scale[0]), 1.0, 1e-9);
  // Game time keeps pace with real time until the step, then runs at half speed.
  for (int k = 0; k < 10; ++k) EXPECT_NEAR(T(frames[k]), Rt(frames[k]), 1e-9) << k;
  const Json& late = frames[10];
  EXPECT_NEAR(Rt(late), 3.0, 1e-9);
  EXPECT_NEAR(T(late), 1.0 + 0.5 * 2.0, 1.0 / kFrameRate);
}

TEST(TraceEnvelope, PrefsAndQuitAreTracedAndQuitEndsTheRun) {
  TempFolder data;
  auto run = RunGame(data, {{"seconds", 10},
                            {"prefs", {{"Language", "fr"}, {"Runs", 3}}},
                            {"steps", {{{"at", 2.0}, {"quit", true}}, {{"at", 2.5}, {"probe", "Never"}}}}});
  ASSERT_EQ(run.exit_status, 0) << run.stderr_text;
  const Json* language = run.Find("prefs", "key", "Language");
  ASSERT_NE(language, nullptr);
  EXPECT_EQ((*language)["value"], "fr");
  const Json* runs = run.Find("prefs", "key", "Runs");
  ASSERT_NE(runs, nullptr);
  EXPECT_EQ((*runs)["value"], 3);

  ASSERT_EQ(run.Events("quit").size(), 1u);
  const Json& last = run.trace.back();
  EXPECT_EQ(last["ev"], "quit");
  EXPECT_NEAR(Rt(last), 2.0, 1e-9);
  EXPECT_TRUE(run.Events("probe").empty());
}

TEST(TraceReliability, TraceThatCannotBeWrittenFailsTheRun) {
  TempFolder data;
  auto run = RunGameArgs({"--headless", "--data-dir", data.path(), "--seconds", "2", "--trace", "/dev/full"},
                         data.File("out.txt"));
  EXPECT_EQ(run.exit_status, 3);
  EXPECT_NE(run.stderr_text.find("cannot write the trace: /dev/full: No space left on device"), std::string::npos)
      << run.stderr_text;

  auto folder = RunGameArgs({"--headless", "--data-dir", data.path(), "--trace", data.path()}, data.File("out.txt"));
  EXPECT_EQ(folder.exit_status, 2);
  EXPECT_NE(folder.stderr_text.find("cannot open the trace file"), std::string::npos) << folder.stderr_text;
}

TEST(TraceReliability, StopSignalEndsTheRunWithTheTraceWrittenOut) {
  for (int signal : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(signal);
    TempFolder data;
    std::string trace = data.File("trace.jsonl");
    pid_t pid = StartEndlessRun(data, trace, data.File("stderr.txt"));
    kill(pid, signal);
    ASSERT_EQ(WaitGame(pid, std::chrono::seconds(30)), 128 + signal) << ReadFile(data.File("stderr.txt"));

    std::string text = ReadFile(trace);
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.back(), '\n');
    auto events = ReadTrace(trace);  // every line whole
    ASSERT_GE(events.size(), 3u);
    EXPECT_EQ(events.back()["ev"], "quit");
    const Json& log = events[events.size() - 2];
    EXPECT_EQ(log["ev"], "log");
    EXPECT_EQ(log["text"], signal == SIGTERM ? "Run stopped by SIGTERM." : "Run stopped by SIGINT.");
    // It stopped where the signal found it, not at the end of its hundred million seconds.
    EXPECT_LT(Rt(events.back()), 1e8);
  }
}

}  // namespace
}  // namespace scenario_test
