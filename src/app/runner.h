#pragma once

#include <memory>
#include <optional>

#include "app/run_options.h"
#include "app/scenario.h"
#include "engine/core/clock.h"

namespace hunt::app {

// Exit statuses of a run. The game's own failures never change the status of a run that
// completed; only a run that could not start, or whose trace was lost, does. A run ended by
// SIGTERM or SIGINT ends its frame, writes its trace out and exits with 128 + the signal number.
enum ExitStatus : int { kExitOk = 0, kExitStartFailed = 1, kExitBadInput = 2, kExitTraceLost = 3 };

// Runs the game headless on the virtual clock: prepares the data folder from the scenario,
// opens its start scene, plays its steps at their real times and traces what happens.
int RunHeadless(const RunOptions& options, const Scenario& scenario);

// What every run shares, headless or in the window: the start-up before the first frame, the
// scenario's steps, the end of each frame and the end of the run. The frame loop and its clock
// are the caller's:
//
//   RunSession session(options, scenario);
//   if (auto status = session.Start()) return *status;
//   session.Begin(clock);
//   while (session.Running()) { World::Get().Step(); if (!session.FrameDone(seconds)) break; ... }
//   return session.Finish();
class RunSession {
 public:
  // Installs the stop signals (SIGTERM, SIGINT, SIGPIPE ignored) for the session's life.
  RunSession(const RunOptions& options, const Scenario& scenario);
  ~RunSession();

  // Prepares everything before the first frame: the data folder (locked for the session's life,
  // swept), the seed, resource overrides, content, save, trace, preferences and facade. Returns
  // the exit status, with the problem printed, when the run cannot start.
  std::optional<int> Start();
  // Puts real time on `clock` (kept until Finish), the scenario's steps on the frame's input
  // phase, and opens the start scene.
  void Begin(engine::Clock& clock);
  // False once the game asked to quit or a stop signal came.
  bool Running() const;
  // After each frame: collects ended openers and writes the trace out. False when the run should
  // end: the trace was lost or `seconds` of real time have passed.
  bool FrameDone(double seconds);
  // Ends the run: traces a stop by signal, closes the trace, resets the world. Returns the exit status.
  int Finish();

  RunSession(const RunSession&) = delete;
  RunSession& operator=(const RunSession&) = delete;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace hunt::app
