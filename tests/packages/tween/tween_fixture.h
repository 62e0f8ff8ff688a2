#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/canvas_group.h"
#include "packages/tween/tweens.h"

namespace tween::test {

// A fresh world and tween clock on a virtual clock stepped at 60 frames per second. The first
// frame (which has no delta) has run, so a tween made in a test starts with the next Frame().
class TweenTest : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60;

  void SetUp() override {
    Tweens::Reset();
    engine::World::Get().Reset();
    engine::World::Get().SetClock(&clock_);
    log_handle_ = engine::Debug::AddListener([this](engine::LogLevel level, std::string_view text) {
      if (level == engine::LogLevel::Error) errors.emplace_back(text);
    });
    Frame();
  }

  void TearDown() override {
    engine::Debug::RemoveListener(log_handle_);
    Tweens::Reset();
    engine::World::Get().Reset();
    engine::World::Get().SetClock(nullptr);
  }

  void Frame() {
    clock_.Advance(kFrame);
    engine::World::Get().Step();
  }
  // Frames covering `seconds` of real time.
  void RunFor(double seconds) {
    int frames = static_cast<int>(seconds / kFrame + 0.5);
    for (int i = 0; i < frames; ++i) Frame();
  }

  std::vector<std::string> errors;

 private:
  engine::VirtualClock clock_;
  int log_handle_ = 0;
};

// A canvas group on a fresh root object: what most UI tweens act on.
inline engine::CanvasGroup* MakeGroup(const char* name = "Panel") {
  return engine::GameObject::Create(name)->AddComponent<engine::CanvasGroup>();
}

}  // namespace tween::test
