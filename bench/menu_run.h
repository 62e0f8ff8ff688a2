#pragma once

// A headless run for the menu benchmarks: a data folder of its own in memory where there is one,
// a virtual clock, the content registered and the splash's run-long objects (sound controller,
// settings panel, store) left behind, as a player's run has them. Undone when it goes.

#include <filesystem>
#include <string>

#include "content/content.h"
#include "engine/core/application.h"
#include "engine/core/clock.h"
#include "engine/core/debug.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "flow/game_manager.h"
#include "services/save/save_data.h"

class MenuBenchRun {
 public:
  explicit MenuBenchRun(const std::string& name) : folder_(Folder(name)) {
    std::filesystem::create_directories(folder_);
    engine::Application::SetPersistentDataPath(folder_.string());
    engine::Application::SetHeadless(true);
    engine::Debug::SetEchoToStderr(false);
    auto& world = engine::World::Get();
    world.Reset();
    world.SetClock(&clock_);
    hunt::content::RegisterContent();
    hunt::GameManager::Instance();
    // The splash's clock never reaches the hand-over here.
    engine::SceneManager::LoadSceneNow("SplashScreen");
    world.Step();
  }
  ~MenuBenchRun() {
    auto& world = engine::World::Get();
    world.Reset();
    world.SetClock(nullptr);
    hunt::GameManager::DropInstance();
    hunt::SaveData::ResetInstance();
    engine::Application::SetHeadless(false);
    std::error_code error;
    std::filesystem::remove_all(folder_, error);
  }
  MenuBenchRun(const MenuBenchRun&) = delete;
  MenuBenchRun& operator=(const MenuBenchRun&) = delete;

  engine::VirtualClock& clock() { return clock_; }

 private:
  static std::filesystem::path Folder(const std::string& name) {
    std::filesystem::path shm("/dev/shm");
    std::error_code error;
    auto base = std::filesystem::is_directory(shm, error) ? shm : std::filesystem::temp_directory_path();
    return base / ("huntgame-bench-" + name);
  }

  std::filesystem::path folder_;
  engine::VirtualClock clock_;
};
