#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/clock.h"
#include "engine/core/debug.h"
#include "engine/core/world.h"
#include "flow/trace_capture.h"
#include "foundation/log_capture.h"
#include "support/temp_folder.h"

namespace native_services::test {

// A fresh headless run on a virtual clock with a temporary data folder, its trace and log lines
// kept. NextRun() ends the run and starts another on the same folder, as a restart would.
class NativeServicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Application::SetPersistentDataPath(data.path());
    engine::Application::SetHeadless(true);
    NextRun();
  }

  void TearDown() override {
    engine::World::Get().Reset();
    engine::Application::SetHeadless(false);
  }

  void NextRun() {
    engine::World::Get().Reset();
    engine::World::Get().SetClock(&clock);
    Frame();
  }

  void Frame() {
    clock.Advance(1.0 / 60);
    engine::World::Get().Step();
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
  }

  bool Logged(engine::LogLevel level, const std::string& text) const {
    for (auto& line : logs) {
      if (line.level == level && line.text.find(text) != std::string::npos) return true;
    }
    return false;
  }

  hunt::testing::LogCapture log;
  std::vector<hunt::testing::LogCapture::Line>& logs = log.lines;
  test_support::TempFolder data;
  engine::VirtualClock clock;
  test_support::TraceCapture trace;
};

}  // namespace native_services::test
