#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/application.h"
#include "engine/core/clock.h"
#include "engine/core/world.h"
#include "engine/web/web_request.h"
#include "flow/trace_capture.h"
#include "foundation/log_capture.h"
#include "support/temp_folder.h"

namespace analytics_sdk::test {

// A fresh run on a virtual clock with a temporary data folder, its trace and log lines kept.
// NextRun() ends the run and starts another on the same folder, as a restart would. Frames wait
// for the network as the headless runner's do.
class AnalyticsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Application::SetPersistentDataPath(data.path());
    engine::WebRequest::SetNetworkWait(1.0 / 60);
    NextRun();
  }
  void TearDown() override {
    engine::World::Get().Reset();
    engine::WebRequest::SetNetworkWait(0);
  }

  void NextRun() {
    engine::World::Get().Reset();
    engine::World::Get().SetClock(&clock);
  }
  void Frame() {
    clock.Advance(1.0 / 60);
    engine::World::Get().Step();
  }
  void RunFor(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) Frame();
  }

  std::string QueuePath() const { return data.path() + "/AnalyticsQueue.json"; }

  hunt::testing::LogCapture log;
  test_support::TempFolder data;
  engine::VirtualClock clock;
  test_support::TraceCapture trace;
};

}  // namespace analytics_sdk::test
