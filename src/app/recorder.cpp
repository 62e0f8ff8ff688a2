/*
 * Collects input events, frame times and window sizes while the game runs and writes them out as a
 * scenario. The constructor puts the starting conditions in a header, then installs a frame hook
 * and an input observer that both add to one State. Recording joins the header with what was
 * collected, and Write saves it, called from the frame hook at intervals and a last time from the
 * destructor.
 */
#include "app/recorder.h"

#include <fmt/format.h>

#include "app/input_steps.h"
#include "app/scenario.h"
#include "engine/core/bounded_json.h"
#include "engine/core/debug.h"
#include "engine/core/files.h"
#include "engine/core/player_prefs.h"
#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "services/save/qnt_save_system.h"

namespace hunt::app {
namespace {

using Json = nlohmann::ordered_json;

// Real seconds between writes of the file while recording.
constexpr double kFlushInterval = 5;

// The preferences file's members a scenario's "prefs" can set again.
Json PrefsOnDisk() {
  // A file that is missing, malformed or not an object gives an empty result, so recording starts
  // all the same.
  auto text = engine::files::ReadAll(engine::PlayerPrefs::FilePath());
  if (!text) return Json::object();
  std::string error;
  auto prefs = engine::json::ParseBounded(*text, error);
  if (!prefs || !prefs->is_object()) return Json::object();
  Json kept = Json::object();
  for (auto& [key, value] : prefs->items()) {
    // Other JSON types are dropped, because a scenario's prefs are applied as integers, floats or
    // strings.
    if (value.is_string() || value.is_number()) kept[key] = value;
  }
  return kept;
}

}  // namespace

struct Recorder::State {
  std::string path;
  Json header = Json::object();
  std::vector<double> frame_times;
  Json steps = Json::array();
  double last_real = 0;
  double last_write = 0;
  int64_t last_frame = 0;
  int width = 0, height = 0;
  int hook = 0;
  bool write_failed = false;

  void Step(int64_t frame, std::string_view action, Json argument) {
    Json step = {{"frame", frame}};
    step[std::string(action)] = std::move(argument);
    steps.push_back(std::move(step));
  }

  // Moves within a frame come to one: the last position, the motion summed.
  bool MergeMove(int64_t frame, const engine::InputEvent& event) {
    if (steps.empty()) return false;
    Json& last = steps.back();
    // Only the last step is a candidate. A key press between two moves therefore starts a new move
    // step, which keeps the order of events within the frame.
    if (last["frame"] != frame || !last.contains("pointer_move")) return false;
    Json& move = last["pointer_move"];
    move["x"] = event.position.x;
    move["y"] = event.position.y;
    // With motions of 3 and then 4 in one frame, the step ends up holding 7.
    move["dx"] = move["dx"].get<float>() + event.value.x;
    move["dy"] = move["dy"].get<float>() + event.value.y;
    return true;
  }

  void OnEvent(const engine::InputEvent& event) {
    int64_t frame = engine::Time::frameCount();
    if (event.kind == engine::InputEventKind::PointerMove && MergeMove(frame, event)) return;
    Step(frame, engine::ToString(event.kind), StepArgumentOf(event));
  }

  void OnFrame(Recorder& recorder) {
    int64_t frame = engine::Time::frameCount();
    double real = engine::Time::realtimeAsDouble();
    // While last_frame is 0 there is no earlier time to measure from. After that, frames at 1.00,
    // 1.02 and 1.05 seconds add 0.02 and 0.03.
    if (last_frame > 0) frame_times.push_back(real - last_real);
    last_frame = frame;
    last_real = real;
    // The stored size starts at 0 by 0, so the first frame records the real one without a special
    // case.
    if (engine::Screen::width() != width || engine::Screen::height() != height) {
      width = engine::Screen::width();
      height = engine::Screen::height();
      Step(frame, "screen_size", {{"width", width}, {"height", height}});
    }
    if (real - last_write >= kFlushInterval) {
      // Set before the write, so a failed write is not tried again on the next frame but a full
      // interval later.
      last_write = real;
      recorder.Write();
    }
  }
};

Recorder::Recorder(std::string path, const std::string& start_scene, const Scenario& scenario)
    : state_(std::make_unique<State>()) {
  state_->path = std::move(path);
  Json& header = state_->header;
  header["start_scene"] = start_scene;
  if (!scenario.resources.empty()) header["resources"] = scenario.resources;
  if (!scenario.facade.empty()) header["facade"] = scenario.facade;
  if (auto save = engine::files::ReadAll(QNT_SaveSystem::GetSavePath())) header["save_text"] = *save;
  Json prefs = PrefsOnDisk();
  // Laid over the values from the file, so the scenario wins where both have a key: 1 on disk and
  // 0 in the scenario is recorded as 0.
  for (auto& [key, value] : scenario.prefs.items()) prefs[key] = value;
  if (!prefs.empty()) header["prefs"] = std::move(prefs);
  // Counts the first interval from here, not from the clock's zero.
  state_->last_write = engine::Time::realtimeAsDouble();
  // The hook keeps this Recorder's address and the observer below keeps the State's, so neither
  // may move or go away while they are installed.
  state_->hook = engine::World::Get().AddHook(engine::World::Phase::Input, [this] { state_->OnFrame(*this); });
  engine::Input::SetObserver([state = state_.get()](const engine::InputEvent& event) { state->OnEvent(event); });
}

// Both callbacks are taken out first, since they point into objects about to be freed. The world
// must still exist at this point.
Recorder::~Recorder() {
  engine::Input::SetObserver(nullptr);
  engine::World::Get().RemoveHook(state_->hook);
  Write();
}

Json Recorder::Recording() const {
  Json recording = state_->header;
  double seconds = 0;
  // Summed in the order the replay's clock adds them, so the replay ends on the last frame.
  for (double time : state_->frame_times) seconds += time;
  // A run of one frame still needs a positive length.
  recording["seconds"] = seconds > 0 ? seconds : 1.0 / 60;
  recording["frame_times"] = state_->frame_times;
  recording["steps"] = state_->steps;
  return recording;
}

bool Recorder::Write() {
  Json recording = Recording();
  // One step a line, so a recording reads (and diffs) as a list of what happened.
  std::string text = "{\n";
  bool first = true;
  for (auto& [key, value] : recording.items()) {
    if (!first) text += ",\n";
    first = false;
    text += fmt::format("\"{}\": ", key);
    // Every other member goes on one line. An empty step list also takes this way and comes out as
    // [].
    if (key != "steps" || value.empty()) {
      text += value.dump();
      continue;
    }
    text += "[\n";
    for (size_t i = 0; i < value.size(); ++i)
      text += fmt::format("  {}{}\n", value[i].dump(), i + 1 < value.size() ? "," : "");
    text += "]";
  }
  text += "\n}\n";
  // The result tests true on failure, so the branch is the error path.
  if (auto failure = engine::files::WriteAtomic(state_->path, text)) {
    // Once is enough: the next write says nothing new.
    if (!state_->write_failed) {
      engine::Debug::LogError(fmt::format("Recording: cannot write {}: {}", state_->path, failure.message()));
    }
    state_->write_failed = true;
    return false;
  }
  // A write that works clears the flag, so a later failure is logged again.
  state_->write_failed = false;
  return true;
}

}  // namespace hunt::app
