#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/clock.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace engine::audio_test {

// A fresh world on a virtual clock with frames of 0.1 s, the silent backend, and log lines kept.
class AudioFixture : public ::testing::Test {
 protected:
  static constexpr double kFrame = 0.1;

  void SetUp() override {
    World::Get().Reset();
    World::Get().SetClock(&clock_);
    listener_ = Debug::AddListener([this](LogLevel level, std::string_view text) {
      if (level != LogLevel::Info) warnings_.emplace_back(text);
    });
    World::Get().Step();  // a fresh clock's first frame has no duration
  }
  void TearDown() override {
    Debug::RemoveListener(listener_);
    World::Get().Reset();
    World::Get().SetClock(nullptr);
  }

  void Frames(int count, double seconds = kFrame) {
    for (int i = 0; i < count; ++i) {
      clock_.Advance(seconds);
      World::Get().Step();
    }
  }

  // A silent clip of `seconds` (made of samples, as a decoded file would be).
  static std::shared_ptr<AudioClip> Clip(const std::string& name, double seconds) {
    return AudioClip::FromSamples(name, std::vector<float>(static_cast<size_t>(seconds * 8000), 0.0f), 8000);
  }

  AudioSource* Source(const std::string& name = "Speaker") {
    return GameObject::Create(name)->AddComponent<AudioSource>();
  }

  bool Warned(const std::string& text) const {
    for (auto& line : warnings_) {
      if (line.find(text) != std::string::npos) return true;
    }
    return false;
  }

  VirtualClock clock_;
  std::vector<std::string> warnings_;

 private:
  int listener_ = 0;
};

}  // namespace engine::audio_test
