#include "app/runner.h"

#include <csignal>
#include <cstdlib>
#include <optional>

#include <fmt/format.h>

#include "app/autoplay/player_bot.h"
#include "app/back_keys.h"
#include "app/facade_setup.h"
#include "app/recorder.h"
#include "app/resource_report.h"
#include "app/scenario_actions.h"
#include "content/content.h"
#include "engine/core/application.h"
#include "engine/core/clock.h"
#include "engine/core/data_folder.h"
#include "engine/core/debug.h"
#include "engine/core/files.h"
#include "engine/core/player_prefs.h"
#include "engine/core/quality_settings.h"
#include "engine/core/random.h"
#include "engine/core/resources.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/core/trace.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/web/server_addresses.h"
#include "engine/web/web_request.h"
#include "services/save/qnt_save_system.h"
#include "services/save/save_data.h"

namespace hunt::app {
namespace {

using Json = nlohmann::ordered_json;

int BadInput(const std::string& message) {
  fmt::print(stderr, "huntgame: {}\n", message);
  return kExitBadInput;
}

// Writes the scenario's save file before the game starts: a valid record with its digest, or the
// exact text given (to test tampering).
bool PrepareSave(const Scenario& scenario, std::string& error) {
  std::string path = QNT_SaveSystem::GetSavePath();
  if (scenario.save_text) {
    if (auto failure = engine::files::WriteAtomic(path, *scenario.save_text)) {
      error = fmt::format("cannot write {}: {}", path, failure.message());
      return false;
    }
    return true;
  }
  if (!scenario.save) return true;
  SaveData::SetInstance(std::make_unique<SaveData>());
  std::string problem;
  bool ok = SaveData::Instance()->OverlayJson(*scenario.save, problem);
  if (!ok) {
    error = fmt::format("\"save\": {}", problem);
  } else if (!QNT_SaveSystem::SaveProgress()) {
    error = fmt::format("cannot write {}", path);
    ok = false;
  }
  // The game loads the file itself, as on a device.
  SaveData::ResetInstance();
  return ok;
}

// The values were range-checked when the scenario was read.
void PreparePrefs(const Scenario& scenario) {
  for (auto& [key, value] : scenario.prefs.items()) {
    if (value.is_number_integer()) {
      engine::PlayerPrefs::SetInt(key, value.get<int>());
    } else if (value.is_number()) {
      engine::PlayerPrefs::SetFloat(key, value.get<float>());
    } else {
      engine::PlayerPrefs::SetString(key, value.get<std::string>());
    }
  }
}

// Set by SIGTERM or SIGINT; the frame loop ends the run at the end of the frame.
volatile std::sig_atomic_t stop_signal = 0;

extern "C" void RequestStop(int signal) { stop_signal = signal; }

// Handlers for the run's length: a stopped run still writes its trace out, and a closed
// standard output is a write error rather than the end of the process.
class StopSignals {
 public:
  StopSignals() {
    stop_signal = 0;
    struct sigaction action {};
    action.sa_handler = RequestStop;
    // A second signal ends the process at once, for a frame that never ends.
    action.sa_flags = SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, &previous_term_);
    sigaction(SIGINT, &action, &previous_int_);
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGPIPE, &ignore, &previous_pipe_);
  }
  ~StopSignals() {
    sigaction(SIGTERM, &previous_term_, nullptr);
    sigaction(SIGINT, &previous_int_, nullptr);
    sigaction(SIGPIPE, &previous_pipe_, nullptr);
  }
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;

 private:
  struct sigaction previous_term_ {
  }, previous_int_{}, previous_pipe_{};
};

constexpr double kAutoplaySeconds = 3600;

// A recording's steps go by frame, a written scenario's by real time.
bool StepIsDue(const ScenarioStep& step) {
  if (step.frame) return engine::Time::frameCount() >= *step.frame;
  return step.at <= engine::Time::realtimeAsDouble() + 1e-9;
}

}  // namespace

struct RunSession::State {
  State(const RunOptions& run_options, const Scenario& run_scenario) : options(run_options), scenario(run_scenario) {}
  const RunOptions& options;
  const Scenario& scenario;
  StopSignals signals;
  std::optional<engine::DataFolderLock> lock;
  std::string start_scene;
  size_t next_step = 0;
  int hook = -1;
  std::optional<Recorder> recorder;
  int input_hook = -1;
  int back_hook = -1;
  std::optional<autoplay::PlayerBot> bot;
  int bot_hook = -1;
  std::optional<ResourceReport> resources;
};

RunSession::RunSession(const RunOptions& options, const Scenario& scenario)
    : state_(std::make_unique<State>(options, scenario)) {}

RunSession::~RunSession() = default;

std::optional<int> RunSession::Start() {
  const RunOptions& options = state_->options;
  const Scenario& scenario = state_->scenario;
  engine::Application::SetEditor(options.editor);
  std::string error;
  // Never fall back to the player's own folder for a folder that cannot be used.
  if (options.data_dir && !engine::Application::SetPersistentDataPath(*options.data_dir, error)) {
    return BadInput(fmt::format("--data-dir: {}", error));
  }
  const std::string& folder = engine::Application::persistentDataPath();
  state_->lock = engine::DataFolderLock::Acquire(folder, error);
  if (!state_->lock) return BadInput(error);
  // Under the lock no other game's write is in flight, so what is left is from a run that died.
  engine::files::SweepTemporaryFiles(folder);
  // One base for every maker's server: the option, else the environment (a bad one is only
  // logged there: the shell's setting must not stop the game), else Config/Servers.
  if (options.server) {
    if (!engine::ServerAddresses::SetOverride(*options.server)) {
      return BadInput("--server: expected an http:// or https:// address without spaces");
    }
  } else if (const char* server = std::getenv("HUNTGAME_SERVER"); server && *server) {
    if (!engine::ServerAddresses::SetOverride(server)) {
      engine::Debug::LogWarning("HUNTGAME_SERVER is not an http:// or https:// address; using Config/Servers.");
    }
  }
  engine::Random::InitState(options.seed);
  for (auto& [path, members] : scenario.resources.items()) engine::Resources::SetOverride(path, members);
  content::RegisterContent();

  state_->start_scene = options.start_scene.value_or(scenario.start_scene.value_or("SplashScreen"));
  if (!engine::SceneManager::IsRegistered(state_->start_scene)) {
    return BadInput(fmt::format("unknown start scene \"{}\"", state_->start_scene));
  }
  if (!PrepareSave(scenario, error)) return BadInput(error);
  if (options.trace_file && !engine::Trace::Open(*options.trace_file)) {
    return BadInput(fmt::format("cannot open the trace file {}", *options.trace_file));
  }
  PreparePrefs(scenario);
  // The splash applies the stored graphics quality; a run started past it takes the save's here.
  if (state_->start_scene != "SplashScreen" && scenario.save && scenario.save->contains("GraphicsQuality")) {
    engine::QualitySettings::SetQualityLevel((*scenario.save)["GraphicsQuality"].get<int>());
  }
  if (!ApplyFacade(scenario.facade, error)) {
    engine::Trace::Close();
    return BadInput(fmt::format("\"facade\": {}", error));
  }
  return std::nullopt;
}

void RunSession::Begin(engine::Clock& clock) {
  auto& world = engine::World::Get();
  world.SetClock(&clock);
  state_->hook = world.AddHook(engine::World::Phase::Input, [state = state_.get()] {
    auto& steps = state->scenario.steps;
    while (state->next_step < steps.size() && StepIsDue(steps[state->next_step])) {
      const ScenarioStep& step = steps[state->next_step++];
      FindScenarioAction(step.action)->run(step.argument);
    }
  });
  if (state_->options.record_file) {
    state_->recorder.emplace(*state_->options.record_file, state_->start_scene, state_->scenario);
  }
  // The bot gives its input beside the steps, before it is dispatched.
  if (state_->options.autoplay) {
    state_->bot.emplace();
    state_->bot_hook = world.AddHook(engine::World::Phase::Input, [state = state_.get()] { state->bot->Tick(); });
  }
  // Input events from the steps above (and a window's devices) take effect here, then the back keys.
  state_->input_hook = world.AddHook(engine::World::Phase::Input, &engine::Input::DispatchPending);
  state_->back_hook = AddBackKeysHook();
  engine::SceneManager::LoadSceneNow(state_->start_scene);
  if (state_->options.report_resources) {
    state_->resources.emplace();
    state_->resources->Start();
  }
}

bool RunSession::Running() const { return !engine::Application::quitRequested() && !stop_signal; }

bool RunSession::FrameDone(double seconds) {
  engine::Application::ReapOpeners();
  if (state_->resources) state_->resources->AfterFrame();
  // A lost trace makes the rest of the run worthless.
  if (!engine::Trace::Flush()) return false;
  return engine::Time::realtimeAsDouble() + 1e-9 < seconds;
}

int RunSession::Finish() {
  auto& world = engine::World::Get();
  int stopped_by = stop_signal;
  if (stopped_by) {
    engine::Debug::Log(fmt::format("Run stopped by {}.", stopped_by == SIGINT ? "SIGINT" : "SIGTERM"));
    engine::Application::Quit();
  }
  world.RemoveHook(state_->back_hook);
  world.RemoveHook(state_->input_hook);
  world.RemoveHook(state_->hook);
  if (state_->bot_hook >= 0) world.RemoveHook(state_->bot_hook);
  state_->bot.reset();
  state_->recorder.reset();
  if (state_->resources) state_->resources->End();
  engine::Trace::Close();
  // Ends what is still running (routines waiting past the end of the run) before the process exits.
  world.Reset();
  world.SetClock(nullptr);
  if (auto& lost = engine::Trace::WriteError()) {
    fmt::print(stderr, "huntgame: cannot write the trace: {}\n", *lost);
    return kExitTraceLost;
  }
  return stopped_by ? 128 + stopped_by : kExitOk;
}

int RunHeadless(const RunOptions& options, const Scenario& scenario) {
  engine::Application::SetHeadless(true);
  RunSession session(options, scenario);
  if (auto status = session.Start()) return *status;

  engine::VirtualClock clock;
  session.Begin(clock);
  if (options.screenshot_file) {
    engine::Debug::LogWarning("--screenshot-at: a headless run has no window to take a screenshot of.");
  }
  // The bot is left to play for an hour unless told otherwise.
  double seconds = options.seconds.value_or(scenario.seconds.value_or(options.autoplay ? kAutoplaySeconds : 10.0));
  double period = 1.0 / options.frame_rate;
  // A frame with a request in flight waits for the network up to one frame of real time.
  engine::WebRequest::SetNetworkWait(period);
  auto& world = engine::World::Get();
  size_t next_frame_time = 0;
  while (session.Running()) {
    engine::Input::BeginFrame();
    world.Step();
    if (!session.FrameDone(seconds)) break;
    // A recording replays at the frame times it was made at.
    clock.Advance(next_frame_time < scenario.frame_times.size() ? scenario.frame_times[next_frame_time++] : period);
  }
  return session.Finish();
}

}  // namespace hunt::app
