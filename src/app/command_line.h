#pragma once

#include <optional>

#include "app/run_options.h"

namespace hunt::app {

// Reads the command line into `options`. Returns the exit status when the run must not go on:
// help asked for (0), or an unknown option or a value out of range (kExitBadInput, with a message
// on standard error naming the option and the range).
std::optional<int> ParseCommandLine(int argc, char** argv, RunOptions& options);

}  // namespace hunt::app
