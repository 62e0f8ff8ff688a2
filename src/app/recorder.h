#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace hunt::app {

struct Scenario;

// `--record FILE`: writes what the player does as a scenario whose headless replay goes the same
// way. Kept at the level of the engine's input state: every input event as it is dispatched, as
// a step of the frame it took effect in; every frame's real time step ("frame_times"); the window
// size whenever it changes (so pointer positions land where they did); and, to start from the
// same place, the save file and preferences as they were, the start scene and the scenario's own
// settings (resources, facade). The file is written atomically every few seconds of real time,
// so a crash keeps most of it, and when the recorder stops.
class Recorder {
 public:
  // Starts at once: call after the save and preferences are in place, before the first frame
  // and before the input dispatch hook is added (a frame's size change then precedes its events).
  Recorder(std::string path, const std::string& start_scene, const Scenario& scenario);
  // Stops and writes the file.
  ~Recorder();
  Recorder(const Recorder&) = delete;
  Recorder& operator=(const Recorder&) = delete;

  // Writes the recording so far; false (and a log line) when the file could not be written.
  bool Write();

  // The scenario recorded so far.
  nlohmann::ordered_json Recording() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace hunt::app
