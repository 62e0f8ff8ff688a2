#pragma once

#include "app/run_options.h"
#include "app/scenario.h"

namespace hunt::app {

// Exit statuses of a run. The game's own failures never change the status of a run that
// completed; only a run that could not start, or whose trace was lost, does. A run ended by
// SIGTERM or SIGINT ends its frame, writes its trace out and exits with 128 + the signal number.
enum ExitStatus : int { kExitOk = 0, kExitStartFailed = 1, kExitBadInput = 2, kExitTraceLost = 3 };

// Runs the game headless on the virtual clock: prepares the data folder from the scenario,
// opens its start scene, plays its steps at their real times and traces what happens.
int RunHeadless(const RunOptions& options, const Scenario& scenario);

}  // namespace hunt::app
