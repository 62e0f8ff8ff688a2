#pragma once

// A fresh persistent data folder and a fresh live save record per test, with kit logs switched on
// and every log line collected.

#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/application.h"
#include "engine/core/file_faults.h"
#include "engine/core/files.h"
#include "engine/core/instance_registry.h"
#include "foundation/log_capture.h"
#include "foundation/shared_utils.h"
#include "services/save/qnt_save_system.h"
#include "services/save/save_data.h"
#include "support/temp_folder.h"

namespace hunt::testing {

using Json = nlohmann::ordered_json;
inline constexpr const char* kResetWarning = "Save file modification detected, Resetting your progress !";

class SaveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Application::SetPersistentDataPath(data_.path());
    SaveData::SetInstance(std::make_unique<SaveData>());
    SharedUtils::EnableLogs = true;
  }
  void TearDown() override {
    engine::files::faults::Clear();
    engine::ResetRegisteredInstances();
  }

  static SaveData& Record() { return *SaveData::Instance(); }
  std::string SavePath() const { return data_ / "SavedGame.json"; }
  std::string FileText() const { return engine::files::ReadAll(SavePath()).value_or("<missing>"); }
  void WriteFile(const std::string& text) const { ASSERT_FALSE(engine::files::WriteAtomic(SavePath(), text)); }
  std::string CreatedLine() const { return "Quennet: Game save file successfully created at: " + SavePath(); }
  std::string LoadedLine() const { return "Quennet: Game save file successfully loaded from: " + SavePath(); }
  Json FileJson() const { return Json::parse(FileText()); }
  // The file as a player with a text editor would leave it.
  void EditFile(const std::string& member, const Json& value) const {
    Json json = FileJson();
    json[member] = value;
    WriteFile(json.dump(4));
  }
  bool FileVerifies() const {
    SaveData read;
    std::string problem;
    if (!read.OverlayJson(FileJson(), problem)) return false;
    return QNT_SaveSystem::HashGenerator(read.SaveObjectCreator().ToJson().dump(4)) == read.hashOfSaveData;
  }

  // What a restart does: a fresh record, then the load.
  static void Restart() {
    SaveData::SetInstance(std::make_unique<SaveData>());
    QNT_SaveSystem::LoadProgress();
  }

  test_support::TempFolder data_;
  LogCapture log_;
};

}  // namespace hunt::testing
