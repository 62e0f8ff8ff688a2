#pragma once

// A fresh persistent data folder and a fresh live save record per test, with kit logs switched on
// and every log line collected.

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/application.h"
#include "engine/core/files.h"
#include "engine/core/instance_registry.h"
#include "foundation/log_capture.h"
#include "foundation/shared_utils.h"
#include "support/temp_folder.h"
#include "services/save/qnt_save_system.h"
#include "services/save/save_data.h"

namespace hunt::testing {

class SaveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Application::SetPersistentDataPath(data_.path());
    SaveData::SetInstance(std::make_unique<SaveData>());
    SharedUtils::EnableLogs = true;
  }
  void TearDown() override { engine::ResetRegisteredInstances(); }

  static SaveData& Record() { return *SaveData::Instance(); }
  std::string SavePath() const { return data_ / "SavedGame.json"; }
  std::string FileText() const { return engine::files::ReadAll(SavePath()).value_or("<missing>"); }
  void WriteFile(const std::string& text) const { ASSERT_FALSE(engine::files::WriteAtomic(SavePath(), text)); }

  // What a restart does: a fresh record, then the load.
  static void Restart() {
    SaveData::SetInstance(std::make_unique<SaveData>());
    QNT_SaveSystem::LoadProgress();
  }

  test_support::TempFolder data_;
  LogCapture log_;
};

}  // namespace hunt::testing
