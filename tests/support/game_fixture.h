#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/clock.h"
#include "engine/core/debug.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "flow/game_manager.h"
#include "foundation/shared_utils.h"
#include "services/save/save_data.h"
#include "support/temp_folder.h"

namespace test_support {

// A fresh run for every test: empty world, new facade, no save record, default settings, a
// temporary data folder, and a virtual clock stepped at 60 frames per second. Log lines are kept.
class GameFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Application::SetPersistentDataPath(data_dir);
    engine::Application::SetEditor(false);
    ResetRun();
    log_handle_ = engine::Debug::AddListener([this](engine::LogLevel level, std::string_view text) {
      logs.push_back({level, std::string(text)});
    });
  }

  void TearDown() override {
    engine::Debug::RemoveListener(log_handle_);
    ResetRun();
  }

  // The world's reset clears every registered run-long instance (facade, save record, settings,
  // identity, preferences, resource overrides, static events).
  void ResetRun() {
    auto& world = engine::World::Get();
    world.Reset();
    world.SetClock(&clock);
  }

  // Runs frames of 1/60 s until `seconds` of real time have passed.
  void RunFor(double seconds, double frame = 1.0 / 60) {
    double until = engine::Time::realtimeAsDouble() + seconds;
    while (engine::Time::realtimeAsDouble() + 1e-9 < until) Frame(frame);
  }
  void Frame(double seconds = 1.0 / 60) {
    clock.Advance(seconds);
    engine::World::Get().Step();
  }

  bool Logged(engine::LogLevel level, const std::string& text) const {
    for (auto& line : logs) {
      if (line.level == level && line.text.find(text) != std::string::npos) return true;
    }
    return false;
  }
  int CountLogged(const std::string& text) const {
    int count = 0;
    for (auto& line : logs) count += line.text.find(text) != std::string::npos;
    return count;
  }

  struct Line {
    engine::LogLevel level;
    std::string text;
  };
  std::vector<Line> logs;
  test_support::TempFolder data_folder;
  std::string data_dir = data_folder.path();
  engine::VirtualClock clock;

 private:
  int log_handle_ = 0;
};

}  // namespace test_support
