#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/clock.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/player_prefs.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "support/temp_folder.h"

namespace engine::testing_core {

struct LogLine {
  LogLevel level;
  std::string text;
};

// A fresh world on a virtual clock stepped at 60 Hz, with every log line captured.
class CoreFixture : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60.0;

  void SetUp() override {
    World::Get().Reset();
    SceneManager::Reset();
    World::Get().SetClock(&clock_);
    listener_ = Debug::AddListener([this](LogLevel level, std::string_view text) {
      logs_.push_back({level, std::string(text)});
    });
  }

  void TearDown() override {
    World::Get().Reset();
    SceneManager::Reset();
    World::Get().SetClock(nullptr);
    Debug::RemoveListener(listener_);
  }

  // One frame of `seconds` real time (the first frame after a reset has a zero delta).
  void Frame(double seconds = kFrame) {
    clock_.Advance(seconds);
    World::Get().Step();
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
  }
  // Frames until game time reaches `seconds` (at most ten thousand frames).
  void RunUntilGameTime(double seconds) {
    for (int i = 0; i < 10000 && Time::timeAsDouble() < seconds; ++i) Frame();
  }

  int CountLogs(LogLevel level, std::string_view containing) const {
    int count = 0;
    for (auto& line : logs_) {
      if (line.level == level && line.text.find(containing) != std::string::npos) ++count;
    }
    return count;
  }

  VirtualClock clock_;
  std::vector<LogLine> logs_;

 private:
  int listener_ = 0;
};

// A fixture with its own empty persistent data folder, removed afterwards.
class DataFolderFixture : public CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    Application::SetPersistentDataPath(folder_.string());
    PlayerPrefs::Unload();
  }

  void TearDown() override {
    PlayerPrefs::Unload();
    CoreFixture::TearDown();
  }

  std::vector<std::string> FolderEntries(const std::filesystem::path& folder) const {
    std::vector<std::string> names;
    for (auto& entry : std::filesystem::directory_iterator(folder)) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  test_support::TempFolder temp_;
  std::filesystem::path folder_ = temp_.path();
};

}  // namespace engine::testing_core
