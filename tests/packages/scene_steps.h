#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/debug.h"
#include "engine/core/world.h"

namespace package_test {

// A fresh world on a virtual clock stepped at 60 frames per second, with the warnings and errors
// logged kept; the first frame (which has no delta) has run.
class SceneSteps : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60;

  void SetUp() override {
    engine::World::Get().Reset();
    engine::World::Get().SetClock(&clock_);
    log_handle_ = engine::Debug::AddListener([this](engine::LogLevel level, std::string_view text) {
      if (level != engine::LogLevel::Info) logged.emplace_back(text);
    });
    Frame();
  }
  void TearDown() override {
    engine::Debug::RemoveListener(log_handle_);
    engine::World::Get().Reset();
    engine::World::Get().SetClock(nullptr);
  }

  void Frame() {
    clock_.Advance(kFrame);
    engine::World::Get().Step();
  }
  void RunFor(double seconds) {
    int frames = static_cast<int>(seconds / kFrame + 0.5);
    for (int i = 0; i < frames; ++i) Frame();
  }
  bool Logged(const std::string& text) const {
    for (const auto& line : logged) {
      if (line.find(text) != std::string::npos) return true;
    }
    return false;
  }

  std::vector<std::string> logged;

 private:
  engine::VirtualClock clock_;
  int log_handle_ = 0;
};

}  // namespace package_test
