#include "app/runner.h"

#include <cstdio>
#include <iostream>

#include <fmt/format.h>

#include "app/facade_setup.h"
#include "app/object_report.h"
#include "content/content.h"
#include "engine/core/application.h"
#include "engine/core/clock.h"
#include "engine/core/debug.h"
#include "engine/core/files.h"
#include "engine/core/game_object.h"
#include "engine/core/player_prefs.h"
#include "engine/core/random.h"
#include "engine/core/resources.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/core/trace.h"
#include "engine/core/world.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/pointer.h"
#include "engine/ui/slider.h"
#include "services/save/qnt_save_system.h"
#include "services/save/save_data.h"

namespace hunt::app {
namespace {

using Json = nlohmann::ordered_json;

int BadInput(const std::string& message) {
  std::fprintf(stderr, "huntgame: %s\n", message.c_str());
  return kExitBadInput;
}

// Writes the scenario's save file before the game starts: a valid record with its digest, or the
// exact text given (to test tampering).
bool PrepareSave(const Scenario& scenario, std::string& error) {
  std::string path = engine::files::Join(engine::Application::persistentDataPath(), "SavedGame.json");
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

std::string PathArgument(const ScenarioStep& step) {
  return step.argument.is_string() ? step.argument.get<std::string>()
                                   : step.argument.value("path", std::string());
}

void Click(const std::string& path) {
  engine::GameObject* target = FindObject(path, Lookup::ActiveFirst);
  auto result = target ? engine::Click(target) : engine::ClickResult::NotFound;
  engine::Trace::Emit("click", {{"path", path}, {"result", engine::ToString(result)}});
}

void Probe(const std::string& path) {
  engine::GameObject* target = FindObject(path, Lookup::Any);
  Json fields = {{"path", path}, {"found", target != nullptr}};
  fields["active"] = target ? target->activeInHierarchy() : false;
  fields["components"] = target ? ReportComponents(*target) : Json::object();
  engine::Trace::Emit("probe", std::move(fields));
}

void SetSlider(const ScenarioStep& step) {
  auto path = PathArgument(step);
  auto* target = engine::GameObject::Find(path);
  auto* slider = target ? target->GetComponent<engine::Slider>() : nullptr;
  if (!slider) {
    engine::Debug::LogWarning(fmt::format("Scenario: no active slider at \"{}\".", path));
    return;
  }
  slider->SetValue(step.argument["value"].get<float>());
}

void SetDropdown(const ScenarioStep& step) {
  auto path = PathArgument(step);
  auto* target = engine::GameObject::Find(path);
  auto* dropdown = target ? target->GetComponent<engine::Dropdown>() : nullptr;
  if (!dropdown) {
    engine::Debug::LogWarning(fmt::format("Scenario: no active drop-down at \"{}\".", path));
    return;
  }
  const Json& value = step.argument["value"];
  if (value.is_number_integer()) {
    dropdown->SetValue(value.get<int>());
    return;
  }
  auto& options = dropdown->options;
  for (size_t i = 0; i < options.size(); ++i) {
    if (value.is_string() && options[i] == value.get<std::string>()) {
      dropdown->SetValue(static_cast<int>(i));
      return;
    }
  }
  engine::Debug::LogWarning(fmt::format("Scenario: drop-down \"{}\" has no option {}.", path, value.dump()));
}

void RunStep(const ScenarioStep& step) {
  const std::string& action = step.action;
  if (action == "click") {
    Click(step.argument.get<std::string>());
  } else if (action == "probe") {
    Probe(step.argument.get<std::string>());
  } else if (action == "snapshot") {
    if (step.argument.get<bool>()) engine::Trace::Emit("snapshot", {{"objects", SnapshotObjects()}});
  } else if (action == "slider") {
    SetSlider(step);
  } else if (action == "dropdown") {
    SetDropdown(step);
  } else if (action == "timescale") {
    engine::Time::SetTimeScale(step.argument.get<float>());
  } else if (action == "quit") {
    if (step.argument.get<bool>()) engine::Application::Quit();
  } else {
    // Keys, axes, touch controls, dialogs and screenshots need devices this build does not have.
    engine::Debug::LogWarning(fmt::format("Scenario: \"{}\" has nothing to drive in this build.", action));
  }
}

}  // namespace

int RunHeadless(const RunOptions& options, const Scenario& scenario) {
  engine::Application::SetHeadless(true);
  engine::Application::SetEditor(options.editor);
  if (options.data_dir) engine::Application::SetPersistentDataPath(*options.data_dir);
  engine::Random::InitState(options.seed);
  for (auto& [path, members] : scenario.resources.items()) engine::Resources::SetOverride(path, members);
  content::RegisterContent();

  std::string start = options.start_scene.value_or(scenario.start_scene.value_or("SplashScreen"));
  if (!engine::SceneManager::IsRegistered(start)) {
    return BadInput(fmt::format("unknown start scene \"{}\"", start));
  }
  if (options.frame_rate <= 0 || options.frame_rate > 1000) {
    return BadInput("--frame-rate must be between 0 and 1000");
  }
  std::string error;
  if (!PrepareSave(scenario, error)) return BadInput(error);
  PreparePrefs(scenario);
  if (options.trace_file && !engine::Trace::Open(*options.trace_file)) {
    return BadInput(fmt::format("cannot open the trace file {}", *options.trace_file));
  }
  if (!ApplyFacade(scenario.facade, error)) {
    engine::Trace::Close();
    return BadInput(fmt::format("\"facade\": {}", error));
  }

  engine::VirtualClock clock;
  auto& world = engine::World::Get();
  world.SetClock(&clock);
  size_t next_step = 0;
  int hook = world.AddHook(engine::World::Phase::Input, [&] {
    while (next_step < scenario.steps.size() &&
           scenario.steps[next_step].at <= engine::Time::realtimeAsDouble() + 1e-9) {
      RunStep(scenario.steps[next_step++]);
    }
  });

  engine::SceneManager::LoadSceneNow(start);
  double seconds = options.seconds.value_or(scenario.seconds.value_or(10.0));
  double period = 1.0 / options.frame_rate;
  while (!engine::Application::quitRequested()) {
    world.Step();
    if (engine::Time::realtimeAsDouble() + 1e-9 >= seconds) break;
    clock.Advance(period);
  }
  world.RemoveHook(hook);
  engine::Trace::Close();
  // Ends what is still running (routines waiting past the end of the run) before the process exits.
  world.Reset();
  world.SetClock(nullptr);
  return kExitOk;
}

}  // namespace hunt::app
