#pragma once

#include <optional>
#include <string>

#include "app/run_options.h"
#include "app/scenario.h"

namespace hunt::app {

// Runs the game in a window on the real clock: the SDL2 + OpenGL window (--width, --height,
// --fullscreen), every frame's UI drawn, sound on the audio device, the scenario's steps at their
// real times, screenshots (--screenshot-at and the scenario's steps). Without `seconds` from the
// options or the scenario it runs until the player closes the window. Returns the exit status, or
// nullopt, with the reason in `no_window`, when no window can be opened here (then nothing of
// the run has started, and the caller may run headless instead).
std::optional<int> RunInWindow(const RunOptions& options, const Scenario& scenario, std::string& no_window);

}  // namespace hunt::app
